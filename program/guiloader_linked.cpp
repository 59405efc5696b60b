// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// A program with its GUI modes linked in (a static Qt: the Windows build).
#include "guimodes.h"

int RunGuiMode(GuiMode mode, int argc, char *argv[])
{
    return mode == GuiMode::Window ? RectarraysRunWindow(argc, argv) : RectarraysRunPdf(argc, argv);
}
