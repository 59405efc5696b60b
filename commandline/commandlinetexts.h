// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The words of the command line, through the translation layer with Russian source, as every
// other text of the program; the window's own words (labels, messages) come from Texts.

#include "cells.h"
#include "filebytes.h"

#include <QString>

namespace CommandLineTexts {

QString Help(const QString &program);
QString Version();
// Usage errors, each a line of its own; SeeHelp follows them.
QString UnknownOption(const QString &option);
QString MissingValue(const QString &option);
QString UnknownFormat(const QString &format);
QString NoFiles();
QString PdfNeedsTwoNames();
QString TwoRequests(const QString &first, const QString &second);
QString FormatWithoutProcess();
QString SeeHelp(const QString &program);
// The report could not be written to standard output.
QString ReportNotWritten();
// The help or the version could not be written to standard output.
QString OutputNotWritten();
// The name a report gives standard input.
QString StandardInput();
// "Некорректные данные! столбец 2, строка 3: «abc»".
QString BadCell(CellPlace place, const QString &text);

} // namespace CommandLineTexts
