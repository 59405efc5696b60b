// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "fileaccess.h"

#include "localenumbers.h"
#include "messagebox.h"
#include "systempath.h"
#include "texts.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The one local file a drag carries, or empty.
QString DraggedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile();
}

// "*.csv" and the like: a form's names as a dialog's filter shows them.
QString SuffixPatterns(const TableFormat &format)
{
    QStringList patterns;
    for (const std::string_view suffix : format.suffixes)
        patterns << QStringLiteral("*.") + QString::fromUtf8(suffix.data(), int(suffix.size()));
    return patterns.join(' ');
}

} // namespace

FileAccess::FileAccess(QWidget *form) : QObject(form), window(form) {}

QString FileAccess::AskOpenPath() { return AskPath(false, nullptr); }

QString FileAccess::AskSavePath(TableForm *form) { return AskPath(true, form); }

TableForm FileAccess::LocaleCsvForm() { return CsvFormForDecimalPoint(LocaleDecimalSeparator()); }

QString FileAccess::AskPath(bool saving, TableForm *form)
{
    QFileDialog dialog(window, saving ? Texts::SaveDialogTitle() : Texts::OpenDialogTitle(), folder);
    QStringList filters;
    std::vector<TableForm> filterForms; // the form of each filter, by its place
    for (const TableFormat &format : TableFormats()) {
        filters << Texts::FormFilter(format.form, SuffixPatterns(format));
        filterForms.push_back(format.form);
    }
    const auto formOfFilter = [&filters, &filterForms](const QString &filter) -> std::optional<TableForm> {
        const auto at = filters.indexOf(filter);
        return at < 0 ? std::nullopt : std::optional(filterForms[std::size_t(at)]);
    };
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(filters + QStringList{Texts::AllFilesFilter()});
        // The form of the file last opened or saved; a new one in the form the locale's spreadsheets
        // expect.
        const TableForm current = currentPath.isEmpty() ? LocaleCsvForm() : currentForm;
        dialog.selectNameFilter(
            filters[int(std::find(filterForms.begin(), filterForms.end(), current) - filterForms.begin())]);
#if !defined(Q_OS_WIN)
        // A bare name is saved as a table too. Not in Windows' own dialog: it appends the suffix
        // to every name whose extension the system does not know, "m.tsv" too.
        const auto suffixFor = [formOfFilter](const QString &filter) {
            const std::string_view suffix =
                FormatOf(formOfFilter(filter).value_or(TableForm::CommaCsv)).suffixes.front();
            return QString::fromUtf8(suffix.data(), int(suffix.size()));
        };
        dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
        connect(&dialog, &QFileDialog::filterSelected, &dialog,
                [&dialog, suffixFor](const QString &filter) { dialog.setDefaultSuffix(suffixFor(filter)); });
#endif
        if (!currentPath.isEmpty())
            dialog.selectFile(currentPath);
    } else {
        QStringList patterns;
        for (const TableFormat &format : TableFormats())
            for (const QString &pattern : SuffixPatterns(format).split(' '))
                if (!patterns.contains(pattern))
                    patterns << pattern;
        dialog.setNameFilters({Texts::TableFilesFilter(patterns.join(' ')), Texts::AllFilesFilter()});
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        folder = dialog.directory().absolutePath(); // where the user looked
        return {};
    }
    const QString path = dialog.selectedFiles().front();
    folder = QFileInfo(path).absolutePath(); // a typed path may lead elsewhere than the dialog shows
    if (form) {
        // The form its filter names when the name fits it (a ".csv" under another filter in the
        // locale's form); any name no form claims with tabs.
        const TableForm csv = LocaleCsvForm();
        *form = FormForFileName(QFileInfo(path).fileName().toStdString(),
                                formOfFilter(dialog.selectedNameFilter()).value_or(csv), csv);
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
        // A file whose content does not show its form keeps the one its name calls for.
        const TableForm csv = LocaleCsvForm();
        const TableForm form =
            reading.form ? *reading.form : FormForFileName(QFileInfo(path).fileName().toStdString(), csv, csv);
        Remember(path, form, file.stamp);
        return std::move(reading.block);
    }
    ShowMessage(window, Texts::FileRefusal(QDir::toNativeSeparators(path), file.problem, file.size, reading));
    return std::nullopt;
}

bool FileAccess::Write(const QString &path, const Worksheet &sheet, std::optional<TableForm> form)
{
    if (!form)
        form = FormForFileName(QFileInfo(path).fileName().toStdString(), TableForm::CommaCsv);
    const FileWriting written = WriteFileBytes(SystemPath(path), TableBytes(sheet, *form));
    if (written.problem != FileProblem::None) {
        ShowMessage(window, Texts::SaveFailure(QDir::toNativeSeparators(path), written.problem));
        return false;
    }
    Remember(path, *form, written.stamp);
    return true;
}

bool FileAccess::ChangedSince() const
{
    return !currentPath.isEmpty() && StampOf(SystemPath(currentPath)) != currentStamp;
}

FileAccess::Absence FileAccess::Gone() const
{
    if (currentPath.isEmpty() || StampOf(SystemPath(currentPath)))
        return Absence::None;
    return StampOf(SystemPath(QFileInfo(currentPath).absolutePath())) ? Absence::File : Absence::Folder;
}

void FileAccess::TieTo(const QString &path, TableForm form, std::optional<FileStamp> stamp)
{
    if (path.isEmpty()) {
        currentPath.clear();
        currentForm = TableForm::CommaCsv;
        currentStamp.reset();
        return;
    }
    Remember(path, form, stamp);
}

void FileAccess::Remember(const QString &path, TableForm form, std::optional<FileStamp> stamp)
{
    currentPath = QFileInfo(path).absoluteFilePath();
    currentForm = form;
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
