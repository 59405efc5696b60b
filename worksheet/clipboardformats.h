// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// A block as the spreadsheets' own clipboard forms carry it beside the text: an RTF and an HTML
// table, SYLK and Gnumeric's XML, which spreadsheets paste into cells.

#include "blocktext.h"

#include <string>
#include <string_view>

// An RTF table in the spreadsheets' default font; non-ASCII as \uN? (UTF-16 units), "\", "{" and
// "}" escaped. RTF holds texts only.
std::string BlockRtf(const Block &block);

// The formats below carry the value of a cell that reads as a number (an integer as the worksheet
// reads it, or a decimal written with decimalSeparator, as the means are) in C form beside or in
// place of its text, so that a spreadsheet in any locale reads the same number.
// <html><body><table> with one <tr> a row and one <td> a cell, texts escaped; numbers carry
// LibreOffice's sdval and sdnum and Excel's x:num.
std::string BlockHtml(const Block &block, std::string_view decimalSeparator);
// SYLK records, which LibreOffice Calc pastes into cells: a number as its value, any other cell
// as its text.
std::string BlockSylk(const Block &block, std::string_view decimalSeparator);
// Gnumeric's own clipboard XML (application/x-gnumeric): a number as its value, any other cell as
// its text; control characters XML cannot hold, but tab, LF and CR, become U+FFFD.
std::string BlockGnumericXml(const Block &block, std::string_view decimalSeparator);
