// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The matrix as a document: which file it is tied to (the one last opened or saved), whether it
// differs from what that file holds, and the questions before a change would be lost (closing the
// window, the session ending, opening another file) or before a save would replace what another
// program wrote. The title names the file and carries Qt's modified mark while the matrix differs
// from it; before any file the window keeps its own title. A matrix never tied to a file asks
// nothing.

#include "blocktext.h"

#include <QObject>
#include <QString>

#include <functional>

class FileAccess;
class QSessionManager;
class QWidget;
class SheetHistory;

class Document : public QObject {
    Q_OBJECT

public:
    // finishEditing closes an open cell editor as Enter would, before anything is read or asked.
    Document(QWidget *window, SheetHistory *history, std::function<void()> finishEditing);

    FileAccess *Files() const { return files; }

    // Ctrl+O: asks about unsaved changes, then for the file, and opens it as one step.
    void OpenAsked();
    // A dropped file: asks about unsaved changes, then opens it as one step.
    void Open(const QString &path);
    // The file named at start, as part of the start: no question, no step to take back.
    void OpenAtStart(const QString &path);
    // Saves to the file tied to (asking first when another program wrote it since), or under a
    // name asked for when askName or there is none; true once the file holds the matrix.
    bool Save(bool askName);
    // Whether the window may close now: asks when the matrix differs from its file; false when
    // the user cancels or the save chosen fails.
    bool MayClose();
    // The session ends: asks as closing does when the session manager lets the program ask, and
    // cancels the end when the user cancels.
    void AnswerSessionEnd(QSessionManager &manager);

    // Whether the matrix differs from the file it is tied to; false when it is tied to none.
    bool Differs() const;
    // The matrix changed (a command, undo, redo, typing): the mark follows.
    void MatrixChanged();

signals:
    // A file's cells became the matrix.
    void Opened();

private:
    bool MayLoseChanges();
    void Load(const QString &path);
    void ShowTie();

    QWidget *window;
    SheetHistory *history;
    FileAccess *files;
    std::function<void()> finishEditing;
    Block saved;             // the matrix as its file holds it
    bool lossAgreed = false; // at the session's end, for the windows Qt then closes
};
