// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// minizip over bytes in memory: a package is read from the bytes of a file and written into a
// string, never through a file of its own.

#include <minizip/ioapi.h>

#include <cstddef>
#include <string>
#include <string_view>

struct ZipMemory {
    std::string written;   // when writing
    std::string_view read; // when reading
    std::size_t at = 0;
};

// The functions for unzOpen2_64 and zipOpen2_64; their opaque is the memory.
zlib_filefunc64_def ZipMemoryFunctions(ZipMemory &memory);
