// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "fileaccess.h"

#include "messagebox.h"
#include "texts.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QSaveFile>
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

} // namespace

FileAccess::FileAccess(QWidget *window) : QObject(window), window(window) {}

QString FileAccess::AskOpenPath() { return AskPath(false); }

QString FileAccess::AskSavePath() { return AskPath(true); }

QString FileAccess::AskPath(bool saving)
{
    QFileDialog dialog(window, saving ? Texts::SaveDialogTitle() : Texts::OpenDialogTitle(), folder);
    dialog.setNameFilters({Texts::TableFilesFilter(), Texts::AllFilesFilter()});
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
#if !defined(Q_OS_WIN)
        // A bare name is saved as a table too. Not in Windows' own dialog: it appends the suffix
        // to every name whose extension the system does not know, "m.tsv" too.
        dialog.setDefaultSuffix(QStringLiteral("csv"));
#endif
        if (!currentPath.isEmpty())
            dialog.selectFile(currentPath);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        folder = dialog.directory().absolutePath(); // where the user looked
        return {};
    }
    const QString path = dialog.selectedFiles().front();
    folder = QFileInfo(path).absolutePath(); // a typed path may lead elsewhere than the dialog shows
    return path;
}

std::optional<Block> FileAccess::Read(const QString &path)
{
    const bool isFolder = QFileInfo(path).isDir(); // opens on some systems, and reads as nothing
    QFile file(path);
    QByteArray bytes;
    // A file past the limit is refused whole; a byte past it is enough to know.
    if (!isFolder && file.open(QIODevice::ReadOnly))
        bytes = file.read(qint64(MaxTableTextBytes) + 1);
    TableTextReading reading;
    if (isFolder || !file.isOpen() || file.error() != QFileDevice::NoError)
        reading.refusal = TableTextReading::Refusal::Unreadable;
    else
        reading = ReadTableText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (reading.refusal == TableTextReading::Refusal::None) {
        Remember(path);
        return std::move(reading.block);
    }
    ShowMessage(window,
                Texts::FileRefusal(QDir::toNativeSeparators(path), reading, std::max(file.size(), qint64(bytes.size())),
                                   isFolder ? QString() : file.errorString()));
    return std::nullopt;
}

bool FileAccess::Write(const QString &path, const Worksheet &sheet)
{
    const std::string bytes = TableTextBytes(sheet, SeparatorForFileName(QFileInfo(path).fileName().toStdString()));
    QSaveFile file(path);
    // Unbuffered: Qt (6.4, 5.15) does not see a write that fails in the flush at commit, and then
    // replaces the old file with a cut or empty one, as when the disk fills up.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; written && done < qint64(bytes.size());) {
        const qint64 now = file.write(bytes.data() + done, qint64(bytes.size()) - done);
        written = now > 0;
        done += now; // a short write is retried, and the next one tells why it stopped
    }
    const QString reason = file.errorString(); // commit and cancel forget it
    if (!written || !file.commit()) {
        ShowMessage(window, Texts::SaveFailure(QDir::toNativeSeparators(path), written ? file.errorString() : reason));
        return false;
    }
    Remember(path);
    return true;
}

void FileAccess::Remember(const QString &path)
{
    currentPath = QFileInfo(path).absoluteFilePath();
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
