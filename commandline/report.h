// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The report of processed files in one of three forms: text for people (a block a file, the means
// with the user's decimal separator, as the window shows them), CSV for spreadsheets and JSON for
// scripts (one header or array, one record a file, numbers with a point whatever the locale; both
// made from the one table of fields in reportfields.h). Records are written as they come and the
// output is flushed in large pieces, so memory stays the same for any number of files.

#include "blocktext.h"
#include "fileresult.h"
#include "reportfields.h"
#include "request.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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
    FieldValue value;           // a field's, kept for its storage's sake
    Block csvRecord = Block(1); // one row, its cells' storage kept from record to record
    // The window's labels, worded once for all files.
    std::string rowCountLabel, columnCountLabel, meansLabel, maxLabel, minLabel;
};
