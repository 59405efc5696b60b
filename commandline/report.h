// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// One file through the core, as the window opens and processes it, and the report of it in one
// of three forms: text for people (a block a file, the means with the user's decimal separator,
// as the window shows them), CSV for spreadsheets and JSON for scripts (one header or array, one
// record a file, numbers with a point whatever the locale). Records are written as they come and
// the output is flushed in large pieces, so memory stays the same for any number of files.

#include "filebytes.h"
#include "request.h"
#include "tabletext.h"
#include "worksheet.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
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

// The bytes of a named file ("-": of in), up to one byte past the largest matrix file.
FileBytes ReadNamedFile(const QString &name, std::FILE *in);

// Opens the bytes as the matrix of a fresh worksheet and processes it, as the window would.
FileResult ProcessFileBytes(const QString &name, FileBytes bytes, std::string_view decimalSeparator);
// The same into a result that held another file's: opening sets every cell and both counts, and
// processing every result within them, so the worksheet's cells are not allocated again for each
// file. Results of the file before stay where this one has none (a bad cell, a refusal), where a
// report never reads them.
void ProcessFileBytes(FileResult &result, const QString &name, FileBytes bytes, std::string_view decimalSeparator);

// What the window would say of the file: "Некорректные данные!", why it was refused, or nothing.
QString ResultMessage(const FileResult &result);

class Report {
public:
    Report(ReportFormat format, std::FILE *out);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // The separator the means are processed with: the user's for text, a point otherwise.
    std::string_view DecimalSeparator() const { return decimalSeparator; }
    void Add(const FileResult &result);
    // Ends the report (the JSON array) and writes what is left; false when any of it could not be
    // written (a full disk, a closed stream).
    bool Finish();

private:
    void AddText(const FileResult &result);
    void AddCsv(const FileResult &result);
    void AddJson(const FileResult &result);
    void Flush();

    ReportFormat format;
    std::FILE *out;
    std::string decimalSeparator;
    std::string buffer;
    int records = 0;
    bool finished = false;
    // The window's labels, worded once for all files.
    std::string rowCountLabel, columnCountLabel, meansLabel, maxLabel, minLabel;
};
