// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// `rectarrays --pdf OUT.pdf FILE`: the printed page of a matrix file, written with no window. The
// file is read and processed as the command line reads and processes it.

#include "worksheet.h"

#include <QString>
#include <QTextStream>

// The command line's PDF: sheet has been read from fileName and processed with the answer given.
// Writes the page at the default size; a matrix that could not be processed gets its bad entry on
// the page and in err. Returns the exit status: 0 written, 1 written with the bad entry, 2 not
// written (err says why). Needs a QGuiApplication (the offscreen platform will do).
int WritePdfForCommandLine(const QString &pdfPath, const Worksheet &sheet, const CommandAnswer &processing,
                           const QString &fileName, QTextStream &err);

// Creates the GUI application a page is painted with (offscreen: no display is needed), writes the
// page and gives the exit code: 0 written, 1 written with the bad entry instead of results, or not
// written for a refused file, 2 a usage error or a PDF that could not be written.
int RunPdfCommand(int argc, char *argv[]);
