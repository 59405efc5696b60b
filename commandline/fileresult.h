// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// One file through the core, as the window opens and processes it: the command line's report and
// its printed page (--pdf) both start from this result.

#include "filebytes.h"
#include "tabletext.h"
#include "worksheet.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

struct FileResult {
    enum class Status { Processed, IncorrectData, Refused };
    Status status = Status::Refused;
    QString name;                            // as the user named it; "-" for standard input
    TableTextReading reading;                // why it was refused, and the table's size (its cells are not kept)
    FileProblem problem = FileProblem::None; // Unreadable: why
    std::optional<std::uint64_t> size;       // the bytes it holds, when the system could tell
    Worksheet sheet;                         // as processing left it
    CommandAnswer answer;
};

// Opens the bytes as the matrix of a fresh worksheet and processes it, as the window would.
FileResult ProcessFileBytes(const QString &name, FileBytes bytes, std::string_view decimalSeparator);
// The same into a result that held another file's: opening sets every cell and both counts, and
// processing every result within them, so the worksheet's cells are not allocated again for each
// file. Results of the file before stay where this one has none (a bad cell, a refusal), where a
// report never reads them.
void ProcessFileBytes(FileResult &result, const QString &name, FileBytes bytes, std::string_view decimalSeparator);

// What the window would say of the file: "Некорректные данные!", why it was refused, or nothing.
QString ResultMessage(const FileResult &result);

// The text of the entry processing stopped at (IncorrectData).
const std::string &BadCellText(const FileResult &result);
