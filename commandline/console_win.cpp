// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "console.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// A stream the shell redirected to a file or a pipe is kept; one with nothing behind it goes to
// the console.
void ReopenOnConsole(DWORD handle, std::FILE *stream, const char *device, const char *mode)
{
    const HANDLE current = GetStdHandle(handle);
    if (_fileno(stream) >= 0 && current != nullptr && current != INVALID_HANDLE_VALUE)
        return;
    if (std::freopen(device, mode, stream))
        std::setvbuf(stream, nullptr, stream == stdin ? _IOFBF : _IONBF, 0);
}

} // namespace

void AttachToStartingConsole()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        ReopenOnConsole(STD_OUTPUT_HANDLE, stdout, "CONOUT$", "w");
        ReopenOnConsole(STD_ERROR_HANDLE, stderr, "CONOUT$", "w");
        ReopenOnConsole(STD_INPUT_HANDLE, stdin, "CONIN$", "r");
        SetConsoleOutputCP(CP_UTF8); // the program writes UTF-8
    }
    if (_fileno(stdin) >= 0)
        _setmode(_fileno(stdin), _O_BINARY); // a file's bytes as they are, CR LF and all
}
