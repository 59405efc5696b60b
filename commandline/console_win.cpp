// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "console.h"

#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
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
    // Bytes as they are: a file's CR LF read as the file holds it, and the report written with
    // the same LF line ends as on every other system.
    for (std::FILE *stream : {stdin, stdout, stderr})
        if (_fileno(stream) >= 0)
            _setmode(_fileno(stream), _O_BINARY);
}
