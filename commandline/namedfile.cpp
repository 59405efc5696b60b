// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "namedfile.h"

#include "systempath.h"
#include "tabletext.h"

#include <algorithm>
#include <array>

// Hands a path to ReadFileBytes and drains the given stream itself for "-", both under the same
// limit.
FileBytes ReadNamedFile(const QString &name, std::FILE *in)
{
    constexpr std::size_t limit = MaxTableTextBytes + 1; // a byte past the limit is enough to refuse
    if (name != QLatin1String("-"))
        return ReadFileBytes(SystemPath(name), limit);
    FileBytes file;
    std::array<char, 16384> chunk{};
    while (file.bytes.size() < limit) {
        const std::size_t got = std::fread(chunk.data(), 1, std::min(chunk.size(), limit - file.bytes.size()), in);
        file.bytes.append(chunk.data(), got);
        if (got == 0)
            break;
    }
    // fread returns 0 at the end and on an error alike; ferror tells them apart, and on an error
    // the chunks already read are dropped too.
    if (std::ferror(in)) {
        file.problem = FileProblem::Other;
        file.bytes.clear();
    }
    return file;
}
