// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include "tabletext.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

// The matrix's files as the window meets them: Qt's file dialogs in the folder last used, the bytes
// read for the core to check and written whole or not at all (QSaveFile), a file dropped on a
// widget, and a message box naming the file and the reason for whatever was refused or failed.
// It remembers the file last opened or saved, which "Save" writes again.
class FileAccess : public QObject {
    Q_OBJECT

public:
    explicit FileAccess(QWidget *window);

    // A path chosen in the dialog, or empty when the dialog was cancelled.
    QString AskOpenPath();
    QString AskSavePath();

    // The file's cells; a file that cannot be read or does not fit is refused with a message and
    // gives nothing.
    std::optional<Block> Read(const QString &path);
    // Writes the matrix's cells, replacing the file only once all of them are written; a failure
    // leaves the old file as it was and is shown.
    bool Write(const QString &path, const Worksheet &sheet);

    // The file last read or written, empty before the first.
    QString CurrentPath() const { return currentPath; }

    // Files dropped on the widget from a file manager come out of FileDropped.
    void AcceptDrops(QWidget *target);

signals:
    void FileDropped(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString AskPath(bool saving);
    void Remember(const QString &path);

    QWidget *window;
    QWidget *dropTarget = nullptr;
    QString currentPath;
    QString folder;
};
