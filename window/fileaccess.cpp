// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "fileaccess.h"

#include "messagebox.h"
#include "systempath.h"
#include "texts.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <string>

namespace {

// The one local file a drag carries, or empty.
QString DraggedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile();
}

bool IsCsvName(const QString &path) { return SeparatorForFileName(QFileInfo(path).fileName().toStdString()) != '\t'; }

} // namespace

FileAccess::FileAccess(QWidget *window) : QObject(window), window(window) {}

QString FileAccess::AskOpenPath() { return AskPath(false, nullptr); }

QString FileAccess::AskSavePath(char *separator) { return AskPath(true, separator); }

char FileAccess::LocaleCsvSeparator()
{
    return CsvSeparatorForDecimalPoint(QString(QLocale().decimalPoint()).toStdString()); // a QChar in Qt 5
}

QString FileAccess::AskPath(bool saving, char *separator)
{
    QFileDialog dialog(window, saving ? Texts::SaveDialogTitle() : Texts::OpenDialogTitle(), folder);
    const QString comma = Texts::CommaTableFilter(), semicolon = Texts::SemicolonTableFilter(),
                  tab = Texts::TabTableFilter();
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters({comma, semicolon, tab, Texts::AllFilesFilter()});
        // The form of the file last opened or saved; a new one in the form the locale's spreadsheets
        // expect.
        const char current = currentPath.isEmpty() ? LocaleCsvSeparator() : currentSeparator;
        dialog.selectNameFilter(current == '\t' ? tab : current == ';' ? semicolon : comma);
#if !defined(Q_OS_WIN)
        // A bare name is saved as a table too. Not in Windows' own dialog: it appends the suffix
        // to every name whose extension the system does not know, "m.tsv" too.
        const auto suffixFor = [tab](const QString &filter) {
            return filter == tab ? QStringLiteral("tsv") : QStringLiteral("csv");
        };
        dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
        connect(&dialog, &QFileDialog::filterSelected, &dialog,
                [&dialog, suffixFor](const QString &filter) { dialog.setDefaultSuffix(suffixFor(filter)); });
#endif
        if (!currentPath.isEmpty())
            dialog.selectFile(currentPath);
    } else {
        dialog.setNameFilters({Texts::TableFilesFilter(), Texts::AllFilesFilter()});
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        folder = dialog.directory().absolutePath(); // where the user looked
        return {};
    }
    const QString path = dialog.selectedFiles().front();
    folder = QFileInfo(path).absolutePath(); // a typed path may lead elsewhere than the dialog shows
    if (separator) {
        // A ".csv" in the form its filter names (or the locale's, under another filter); any other
        // name with tabs.
        const QString filter = dialog.selectedNameFilter();
        const char csv = filter == semicolon ? ';' : filter == comma ? ',' : LocaleCsvSeparator();
        *separator = IsCsvName(path) ? csv : '\t';
    }
    return path;
}

std::optional<Block> FileAccess::Read(const QString &path)
{
    // A file past the limit is refused whole, by its size or, when it grows while being read, by
    // the byte past the limit.
    const FileBytes file = ReadFileBytes(SystemPath(path), MaxTableTextBytes);
    TableTextReading reading;
    if (file.problem == FileProblem::None)
        reading = ReadTableText(file.bytes);
    if (file.problem == FileProblem::None && reading.refusal == TableTextReading::Refusal::None) {
        // A file that shows no separator keeps the one its name calls for.
        const char separator =
            reading.separator ? reading.separator : SeparatorForFileName(path.toStdString(), LocaleCsvSeparator());
        Remember(path, separator, file.stamp);
        return std::move(reading.block);
    }
    ShowMessage(window, Texts::FileRefusal(QDir::toNativeSeparators(path), file.problem, file.size, reading));
    return std::nullopt;
}

bool FileAccess::Write(const QString &path, const Worksheet &sheet, char separator)
{
    if (separator == 0)
        separator = SeparatorForFileName(QFileInfo(path).fileName().toStdString());
    const FileWriting written = WriteFileBytes(SystemPath(path), TableTextBytes(sheet, separator));
    if (written.problem != FileProblem::None) {
        ShowMessage(window, Texts::SaveFailure(QDir::toNativeSeparators(path), written.problem));
        return false;
    }
    Remember(path, separator, written.stamp);
    return true;
}

bool FileAccess::ChangedSince() const
{
    return !currentPath.isEmpty() && StampOf(SystemPath(currentPath)) != currentStamp;
}

void FileAccess::Remember(const QString &path, char separator, std::optional<FileStamp> stamp)
{
    currentPath = QFileInfo(path).absoluteFilePath();
    currentSeparator = separator;
    currentStamp = stamp;
    folder = QFileInfo(currentPath).absolutePath();
}

void FileAccess::AcceptDrops(QWidget *target)
{
    dropTarget = target;
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool FileAccess::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != dropTarget)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!DraggedFile(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = DraggedFile(drop->mimeData());
        if (path.isEmpty())
            return true;
        drop->acceptProposedAction();
        // Opened once the drop is over: a message box inside it would hold the file manager's drag.
        QTimer::singleShot(0, this, [this, path] { emit FileDropped(path); });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
