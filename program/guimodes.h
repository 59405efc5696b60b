// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The modes that need Qt's GUI libraries: the window and the printed page of --pdf. On Linux they
// live in a module (librectarrays-gui.so) that main loads only when one of them is asked for, so
// that a command-line run starts as a Qt Core program; elsewhere they are linked in.

extern "C" {
// The window, with the file the arguments name, if any; the application's exit code.
int RectarraysRunWindow(int argc, char *argv[]);
// `rectarrays --pdf OUT.pdf FILE`; its exit code.
int RectarraysRunPdf(int argc, char *argv[]);
}

enum class GuiMode { Window, Pdf };

// Runs the mode, from the module where the program has one: an exit code, 1 when the module cannot
// be loaded (said on stderr).
int RunGuiMode(GuiMode mode, int argc, char *argv[]);
