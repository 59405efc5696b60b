// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// A program that saves a file through the core's writer and nothing else, for the tests that watch
// a save's system calls or kill it half-way: savefile PATH TIMES (0: until killed). The saves write
// two versions in turn, each a whole number of lines, so that a torn file shows.

#include "filebytes.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: savefile PATH TIMES\n");
        return 2;
    }
    const std::string versions[] = {std::string(4000, '1') + "\n", std::string(6000, '2') + "\n"};
    const long times = std::strtol(argv[2], nullptr, 10);
    for (long done = 0; times == 0 || done < times; ++done) {
        const FileWriting written = WriteFileBytes(argv[1], versions[done % 2]);
        if (written.problem != FileProblem::None) {
            std::fprintf(stderr, "savefile: the save failed (%d)\n", int(written.problem));
            return 1;
        }
    }
    return 0;
}
