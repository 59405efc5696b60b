// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "matrixfile.h"

#include "messagebox.h"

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
    // The size is checked before front(), which an empty list doesn't allow. Two files at once, or
    // a web link, give an empty path just like a drag without URLs, so callers need only one test.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile();
}

} // namespace

// The window is both the QObject parent, which deletes this object with itself, and the parent of
// the dialogs and message boxes.
MatrixFile::MatrixFile(QWidget *window) : QObject(window), window(window) {}

QString MatrixFile::AskOpenPath() { return AskPath(false); }

QString MatrixFile::AskSavePath() { return AskPath(true); }

// Returns an empty path when the user cancels. It leaves currentPath alone: a chosen path becomes
// the current one only after Read or Write has succeeded with it.
QString MatrixFile::AskPath(bool saving)
{
    QFileDialog dialog(window, saving ? tr("Сохранить как") : tr("Открыть"), folder);
    dialog.setNameFilters({tr("Таблицы (*.csv *.tsv *.txt)"), tr("Все файлы (*)")});
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("csv")); // a bare name is saved as a table too
        if (!currentPath.isEmpty())
            dialog.selectFile(currentPath);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Kept as soon as the dialog is accepted, so the next dialog opens here even if the chosen
    // file then can't be read or written.
    folder = dialog.directory().absolutePath();
    return dialog.selectedFiles().front();
}

// Every refusal ends in one message at the bottom and an empty result, so the caller has nothing
// left to report. Only a successful read changes the remembered path.
std::optional<Block> MatrixFile::Read(const QString &path)
{
    QFile file(path);
    QByteArray bytes;
    MatrixFileReading reading;
    // A file past the limit is refused whole; a byte past it is enough to know.
    if (file.open(QIODevice::ReadOnly) && !QFileInfo(path).isDir())
        bytes = file.read(qint64(MaxMatrixFileBytes) + 1);
    // Checked before parsing, so that bytes from a read that broke off are never taken for a whole
    // table.
    if (!file.isOpen() || QFileInfo(path).isDir() || file.error() != QFileDevice::NoError)
        reading.refusal = MatrixFileReading::Refusal::Unreadable;
    else
        reading = ReadMatrixFile(std::string_view(bytes.constData(), std::size_t(bytes.size())));

    const QString name = QDir::toNativeSeparators(path);
    QString refusal;
    switch (reading.refusal) {
    case MatrixFileReading::Refusal::None:
        Remember(path);
        // The block is a member of a local, which a plain return would copy rather than move.
        return std::move(reading.block);
    case MatrixFileReading::Refusal::Unreadable:
        refusal = tr("Не удалось прочитать файл «%1»: %2.")
                      .arg(name, QFileInfo(path).isDir() ? tr("это папка") : file.errorString());
        break;
    case MatrixFileReading::Refusal::TooLarge:
        // The larger number is shown because size() can be less than what was read: a pipe reports
        // 0 though bytes did arrive.
        refusal = tr("Файл «%1» больше 64 КиБ (в нём %2 байт), его нельзя открыть.")
                      .arg(name)
                      .arg(std::max(file.size(), qint64(bytes.size())));
        break;
    case MatrixFileReading::Refusal::NulByte:
        refusal = tr("Файл «%1» не текстовый: в нём есть нулевые байты.").arg(name);
        break;
    case MatrixFileReading::Refusal::NotUtf8:
        refusal = tr("Файл «%1» не текст в кодировке UTF-8 или UTF-16, его нельзя прочитать.").arg(name);
        break;
    case MatrixFileReading::Refusal::NoCell:
        refusal = tr("В файле «%1» нет ни одной ячейки.").arg(name);
        break;
    case MatrixFileReading::Refusal::TooManyCells:
        refusal = tr("Таблица из файла «%1» (строк: %2, столбцов: %3) не помещается в матрицу 10 x 10.")
                      .arg(name)
                      .arg(reading.rows)
                      .arg(reading.cols);
        break;
    }
    ShowMessage(window, refusal);
    return std::nullopt;
}

// QSaveFile collects the bytes in a temporary file and puts it in place of the old one only at
// commit. Every return before that leaves the old file as it was.
bool MatrixFile::Write(const QString &path, const Worksheet &sheet)
{
    const std::string bytes = MatrixFileBytes(sheet, SeparatorForFileName(QFileInfo(path).fileName().toStdString()));
    QSaveFile file(path);
    // Unbuffered: Qt (6.4, 5.15) does not see a write that fails in the flush at commit, and then
    // replaces the old file with a cut or empty one, as when the disk fills up.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // With 100 bytes of which the first call takes 60, the second starts at offset 60 and asks for
    // 40. A result of 0 or -1 clears written and ends the loop; an empty text skips it and still
    // commits.
    for (qint64 done = 0; written && done < qint64(bytes.size());) {
        const qint64 now = file.write(bytes.data() + done, qint64(bytes.size()) - done);
        written = now > 0;
        done += now; // a short write is retried, and the next one tells why it stopped
    }
    const QString reason = file.errorString(); // commit and cancel forget it
    if (!written || !file.commit()) {
        // If written still holds, commit was what failed and the file has the fresh error;
        // otherwise the text saved above is the cause.
        ShowMessage(window, tr("Не удалось сохранить файл «%1»: %2.")
                                .arg(QDir::toNativeSeparators(path), written ? file.errorString() : reason));
        return false;
    }
    Remember(path);
    return true;
}

// Absolute paths stay right if the working directory changes later: "data/t.csv" opened in /work
// gives /work/data/t.csv and the folder /work/data.
void MatrixFile::Remember(const QString &path)
{
    currentPath = QFileInfo(path).absoluteFilePath();
    folder = QFileInfo(currentPath).absolutePath();
}

// One target at a time: after a second call, the events of the earlier widget pass through the
// filter untouched.
void MatrixFile::AcceptDrops(QWidget *target)
{
    dropTarget = target;
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

// Returning true keeps a drag event from the target's own handlers, so the answer given here
// stands.
bool MatrixFile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != dropTarget)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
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
