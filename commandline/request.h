// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// What the program was asked to do by its arguments, before anything is done: main dispatches on
// the mode, so that a run from a shell never creates a window or a GUI platform.

#include <QString>
#include <QStringList>

enum class RunMode {
    Window,     // the window, with the file named, if any
    Process,    // process each file and report it
    Pdf,        // write the printed page of one file to a PDF
    Help,       // the usage text
    Version,    // the program's name and version
    UsageError, // arguments that make no sense: the reason is in usageError
};

enum class ReportFormat { Text, Csv, Json };

struct CommandLineRequest {
    RunMode mode = RunMode::Window;
    ReportFormat format = ReportFormat::Text;
    QStringList files;  // Window: the file to open; Process: every file, "-" for standard input
    QString pdfOutput;  // Pdf: the PDF to write; the matrix file is files.front()
    QString usageError; // UsageError: what is wrong, in the program's words
};
