// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "zipmemory.h"

#include <algorithm>
#include <cstring>

namespace {

// The opaque pointer is the only state: reading, writing and seeking share its one position.
ZipMemory &Memory(voidpf opaque) { return *static_cast<ZipMemory *>(opaque); }

// Path and mode are ignored, and at is not rewound; the non-null result tells minizip the open
// succeeded.
voidpf ZCALLBACK Open(voidpf opaque, const void *, int) { return opaque; }

uLong ZCALLBACK Read(voidpf opaque, voidpf, void *buffer, uLong size)
{
    ZipMemory &memory = Memory(opaque);
    // Testing the position first keeps the subtraction from wrapping; with 10 bytes and at 8, a
    // request for 5 gives 2.
    const std::size_t count =
        memory.at >= memory.read.size() ? 0 : std::min<std::size_t>(size, memory.read.size() - memory.at);
    if (count)
        std::memcpy(buffer, memory.read.data() + memory.at, count);
    memory.at += count;
    return uLong(count);
}

uLong ZCALLBACK Write(voidpf opaque, voidpf, const void *buffer, uLong size)
{
    ZipMemory &memory = Memory(opaque);
    // Grows only past the end, so a write after seeking back overwrites in place and keeps the
    // tail.
    if (memory.written.size() < memory.at + size)
        memory.written.resize(memory.at + size);
    std::memcpy(memory.written.data() + memory.at, buffer, size);
    memory.at += size;
    return size;
}

ZPOS64_T ZCALLBACK Tell(voidpf opaque, voidpf) { return Memory(opaque).at; }

long ZCALLBACK Seek(voidpf opaque, voidpf, ZPOS64_T offset, int origin)
{
    ZipMemory &memory = Memory(opaque);
    // An empty read view selects the written bytes as the stream.
    const std::size_t end = memory.read.empty() ? memory.written.size() : memory.read.size();
    const std::size_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? memory.at : end;
    // Subtracting avoids overflow in base + offset. Offsets are unsigned, so from the end only 0
    // passes.
    if (offset > end || base > end - offset) // never past the end: a reader's lie about an offset
        return -1;
    memory.at = base + std::size_t(offset);
    return 0;
}

int ZCALLBACK Close(voidpf, voidpf) { return 0; }
int ZCALLBACK Error(voidpf, voidpf) { return 0; }

} // namespace

zlib_filefunc64_def ZipMemoryFunctions(ZipMemory &memory)
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = Open;
    functions.zread_file = Read;
    functions.zwrite_file = Write;
    functions.ztell64_file = Tell;
    functions.zseek64_file = Seek;
    functions.zclose_file = Close;
    functions.zerror_file = Error;
    // Only the address is kept, so the memory must outlive the package handle and stay in place.
    functions.opaque = &memory;
    return functions;
}
