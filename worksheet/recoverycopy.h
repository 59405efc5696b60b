// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// A window's recovery copy: the matrix as it shows it and the file it is tied to, kept so that a
// window that dies (killed, crashed, the power gone) loses nothing. A small versioned text, every
// cell's and the file name's bytes after their length, so that any text survives as it is; the
// reader refuses anything else whole, by the kind of the refusal.

#include "blocktext.h"
#include "filebytes.h"
#include "tableformats.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int RecoveryCopyVersion = 1;
// Far above a matrix of typed cells; a copy larger than this is no copy of ours.
inline constexpr std::size_t MaxRecoveryCopyBytes = 4 * 1024 * 1024;

struct RecoveryCopy {
    Block cells;                          // the matrix's data cells within its counts, 1 to 10 rows of 1 to 10
    std::string tiedFile;                 // the file's path in the system's bytes (UTF-8 on Windows); empty for none
    TableForm form = TableForm::CommaCsv; // what the file is saved in again
    std::optional<FileStamp> stamp;       // of the file when it was last read or written
    Block fileCells;                      // what the file held then, when there is a file
    bool operator==(const RecoveryCopy &) const = default;
};

std::string RecoveryCopyBytes(const RecoveryCopy &copy);

struct RecoveryCopyReading {
    enum class Refusal { None, TooLarge, NewerVersion, Unreadable };
    Refusal refusal = Refusal::None;
    RecoveryCopy copy; // when not refused
};

// Reads what RecoveryCopyBytes wrote, and nothing else: a copy cut short, with bytes after its
// end, counts out of range, a form no table has or a cell that is not UTF-8 is Unreadable.
RecoveryCopyReading ReadRecoveryCopy(std::string_view bytes);
