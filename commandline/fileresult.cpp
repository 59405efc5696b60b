// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "fileresult.h"

#include "commandlinetexts.h"
#include "systempath.h"
#include "texts.h"

#include <QDir>

#include <utility>

namespace {

// The name in a message, written as the window writes it.
QString ShownName(const QString &name)
{
    return name == QLatin1String("-") ? CommandLineTexts::StandardInput() : QDir::toNativeSeparators(name);
}

// The core's reading of a named file's bytes as a table: the one place the command line (and so
// the printed page of --pdf) calls it. The name is the reader's to use.
TableTextReading ReadFileTable([[maybe_unused]] const QString &name, const FileBytes &bytes)
{
    return ReadTableText(bytes.bytes);
}

} // namespace

QString ResultMessage(const FileResult &result)
{
    if (result.status == FileResult::Status::IncorrectData)
        return Texts::IncorrectData();
    if (result.status != FileResult::Status::Refused)
        return {};
    return Texts::FileRefusal(ShownName(result.name), result.problem, result.size, result.reading);
}

const std::string &BadCellText(const FileResult &result)
{
    const CellPlace place = result.answer.stoppedAt.cell;
    return result.sheet.StringGrid1.Cell(place.col, place.row);
}

FileResult ProcessFileBytes(const QString &name, FileBytes bytes, std::string_view decimalSeparator)
{
    FileResult result;
    ProcessFileBytes(result, name, std::move(bytes), decimalSeparator);
    return result;
}

void ProcessFileBytes(FileResult &result, const QString &name, FileBytes bytes, std::string_view decimalSeparator)
{
    result.status = FileResult::Status::Refused;
    result.name = NameAsShown(name); // the file was read by its own bytes; the report shows them
    result.reading = {};
    result.problem = bytes.problem;
    result.size = bytes.size;
    result.answer = {};
    if (bytes.problem == FileProblem::TooLarge)
        result.reading.refusal = TableTextReading::Refusal::TooLarge;
    else if (bytes.problem != FileProblem::None)
        result.reading.refusal = TableTextReading::Refusal::Unreadable;
    else
        result.reading = ReadFileTable(name, bytes);
    if (result.reading.refusal != TableTextReading::Refusal::None)
        return;
    OpenMatrixBlock(result.sheet, result.reading.block);
    result.reading.block = {};
    result.answer = ProcessMatrix(result.sheet, decimalSeparator);
    result.status =
        result.answer.outcome == Outcome::Done ? FileResult::Status::Processed : FileResult::Status::IncorrectData;
}
