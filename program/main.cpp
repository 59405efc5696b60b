// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "commandline.h"
#include "guimodes.h"

int main(int argc, char *argv[])
{
    // A run from a shell is answered before any GUI object exists, as a Qt Core program: it needs no
    // display and loads no GUI library.
    switch (CommandLineMode(argc, argv)) {
    case RunMode::Window:
        return RunGuiMode(GuiMode::Window, argc, argv);
    case RunMode::Pdf:
        return RunGuiMode(GuiMode::Pdf, argc, argv);
    default:
        return RunCommandLine(argc, argv);
    }
}
