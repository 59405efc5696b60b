// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include "worksheet.h"

class QString;
class QWidget;

// Prints the worksheet as it stands, with the file's name (empty when there is none), through Qt's
// print dialog: on a printer, or into a PDF file. A printer or file that fails gets a message.
void PrintMatrix(QWidget *window, const Worksheet &sheet, const QString &fileName);
