// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include "filebytes.h"
#include "tabletext.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

// The matrix's files as the window meets them: Qt's file dialogs in the folder last used, the bytes
// read (never blocking, only from a regular file) for the core to check and written whole or not
// at all, a file dropped on a widget, and a message box naming the file and the reason for
// whatever was refused or failed. It remembers the file last opened or saved, which "Save" writes
// again: its path, the form it was read or written in, and its stamp then.
class FileAccess : public QObject {
    Q_OBJECT

public:
    explicit FileAccess(QWidget *window);

    // A path chosen in the dialog, or empty when the dialog was cancelled. Saving offers each
    // form of a table; form receives the one chosen for the path.
    QString AskOpenPath();
    QString AskSavePath(TableForm *form = nullptr);

    // The file's cells; a file that cannot be read or does not fit is refused with a message and
    // gives nothing.
    std::optional<Block> Read(const QString &path);
    // Writes the matrix's cells in the form (none: the one the name calls for), replacing the
    // file only once all of them are written; a failure leaves the old file as it was and is shown.
    bool Write(const QString &path, const Worksheet &sheet, std::optional<TableForm> form = std::nullopt);

    // The file last read or written, empty before the first.
    QString CurrentPath() const { return currentPath; }
    // The form it was read or written in: what "Save" writes it in again.
    TableForm CurrentForm() const { return currentForm; }
    // Its stamp when it was last read or written here.
    std::optional<FileStamp> CurrentStamp() const { return currentStamp; }
    // Whether another program has written or replaced it since.
    bool ChangedSince() const;
    // What became of a file no longer there: gone from its folder, or its folder gone too (deleted,
    // renamed or moved away).
    enum class Absence { None, File, Folder };
    Absence Gone() const;
    // Makes the file the current one again, as it was read or written then (undoing an open, a
    // matrix restored); an empty path for none.
    void TieTo(const QString &path, TableForm form, std::optional<FileStamp> stamp);

    // The form of a ".csv" where the user's locale writes numbers.
    static TableForm LocaleCsvForm();

    // Files dropped on the widget from a file manager come out of FileDropped.
    void AcceptDrops(QWidget *target);

signals:
    void FileDropped(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString AskPath(bool saving, TableForm *form);
    void Remember(const QString &path, TableForm form, std::optional<FileStamp> stamp);

    QWidget *window;
    QWidget *dropTarget = nullptr;
    QString currentPath;
    TableForm currentForm = TableForm::CommaCsv;
    std::optional<FileStamp> currentStamp;
    QString folder;
};
