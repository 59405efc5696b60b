// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// `rectarrays --pdf OUT.pdf FILE`: the printed page of a matrix file, written with no window. The
// file is read and processed as the command line reads and processes it.

// Creates the GUI application a page is painted with (offscreen: no display is needed), writes the
// page and gives the exit code: 0 written, 1 written with the bad entry instead of results, or not
// written for a refused file, 2 a usage error or a PDF that could not be written.
int RunPdfCommand(int argc, char *argv[]);
