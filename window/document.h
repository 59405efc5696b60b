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
#include "fileaccess.h"
#include "filebytes.h"
#include "recoverycopy.h"
#include "tabletext.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class FileAccess;
class QLockFile;
class RecoveryKeeper;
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
    // The file named at start, as part of the start: no question, no step to take back (after a
    // restored matrix, as a dropped file is opened).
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
    // The session's end asked about the matrix: true when it may go, and then the window closes
    // without asking again, unless the matrix changes first (the end may still be cancelled).
    bool AgreeToSessionEnd();

    // From now on a recovery copy follows every change (see recovery.h).
    void KeepRecoveryCopies();
    // The matrix, its file and what that file held, for the recovery copy.
    RecoveryCopy Copy() const;
    // Puts back what a dead window's copy holds as the start (nothing to take back), and keeps
    // that copy, under its lock, as this window's own.
    void Restore(const RecoveryCopy &copy, std::unique_ptr<QLockFile> lock, const QString &copyPath);

    // Whether the matrix differs from the file it is tied to; false when it is tied to none.
    bool Differs() const;
    // The matrix changed (a command, undo, redo, typing): the mark follows.
    void MatrixChanged();

private:
    // What a file held when it was last read or written here.
    struct Known {
        FileCells cells;
        TableForm form = TableForm::CommaCsv;
        std::optional<FileStamp> stamp;
    };

    bool MayLoseChanges();
    void Load(const QString &path);
    // The file just read or written is the tie, holding the matrix as it stands.
    void KnowCurrentFile();
    // Undo or redo of an open tied the matrix to another file, or to none.
    void FollowTie();
    void ShowTie();
    // Ctrl+S when the file is gone: whether to write it again where it was, or (its folder gone)
    // under a name asked for; false when the user cancels.
    bool AskFileGone(FileAccess::Absence gone, QString *path, TableForm *form);

    QWidget *window;
    SheetHistory *history;
    FileAccess *files;
    std::function<void()> finishEditing;
    QHash<QString, Known> known; // every file tied to so far, by its absolute path
    FileCells saved;             // the matrix as the file tied to holds it
    bool lossAgreed = false;     // at the session's end, for the windows Qt then closes
    bool restored = false;       // the matrix came from a recovery copy
    RecoveryKeeper *recovery = nullptr;
};
