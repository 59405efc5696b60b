// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "document.h"

#include "fileaccess.h"
#include "messagebox.h"
#include "recovery.h"
#include "sheethistory.h"
#include "systempath.h"
#include "tabletext.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QWidget>

#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <optional>
#include <utility>

// Keeps the history's sheet tied to a file and decides when the user must be asked before cells
// are lost. FileAccess remembers the current path, form and stamp; saved holds the cells of that
// file, and known holds the same for each path tied to so far. Differs compares the sheet with
// saved, which drives both the title's mark and the questions. When the history reports another
// tie, its state comes from known, without reading the disk. An open cell editor has to be
// finished before a question, a load or a save, or its text would be missed.
Document::Document(QWidget *form, SheetHistory *steps, std::function<void()> finishCellEditing)
    : QObject(form), window(form), history(steps), files(new FileAccess(form)),
      finishEditing(std::move(finishCellEditing))
{
    connect(history, &SheetHistory::ChangesShown, this, &Document::MatrixChanged);
    connect(history, &SheetHistory::TieShown, this, &Document::FollowTie);
#if QT_CONFIG(sessionmanager)
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5 would close the windows itself after the answer below, and ask a second time.
    QGuiApplication::setFallbackSessionManagementEnabled(false);
#endif
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Document::AnswerSessionEnd);
#endif
}

void Document::OpenAsked()
{
    if (!MayLoseChanges())
        return;
    const QString path = files->AskOpenPath();
    if (!path.isEmpty())
        Load(path);
}

void Document::Open(const QString &path)
{
    if (MayLoseChanges())
        Load(path);
}

void Document::OpenAtStart(const QString &path)
{
    if (restored) { // the restored matrix is asked about first, and the open can be taken back
        if (QFileInfo(path).absoluteFilePath() != files->CurrentPath()) // that file's changes are the restored
            Open(path);
        return;
    }
    Load(path);
    history->Restart();
}

// A refused file returns before the sheet or the tie is touched. Read has already made the new
// file current, so PerformOpen gets its absolute path. KnowCurrentFile comes last: until then
// saved holds the former file's cells, and Differs would compare the new sheet with the wrong
// file.
void Document::Load(const QString &path)
{
    finishEditing();
    const std::optional<Block> block = files->Read(path); // a refused file has been shown
    if (!block)
        return;
    // The count boxes show the file's size, whatever was typed into them.
    history->PerformOpen([&block](Worksheet &sheet) { OpenMatrixBlock(sheet, *block); }, CountBoxes,
                         files->CurrentPath());
    KnowCurrentFile();
}

bool Document::Save(bool askName)
{
    finishEditing();
    history->RecordCellEdit();
    QString path = files->CurrentPath();
    TableForm form = files->CurrentForm(); // Ctrl+S keeps the file's form
    if (askName || path.isEmpty()) {
        path = files->AskSavePath(&form);
        if (path.isEmpty())
            return false;
    } else if (const FileAccess::Absence gone = files->Gone(); gone != FileAccess::Absence::None) {
        // Tested before ChangedSince: a missing file has no stamp, which differs from a remembered
        // one, so it would be taken for a file another program had rewritten.
        if (!AskFileGone(gone, &path, &form))
            return false;
    } else if (files->ChangedSince() && !AskToGoOn(window, Texts::ChangedOnDiskQuestion(QDir::toNativeSeparators(path)),
                                                   Texts::ReplaceAnswer())) {
        return false;
    }
    if (!files->Write(path, history->Sheet(), form)) // a failure has been shown and changed nothing
        return false;
    // The tie is CurrentPath, not path: Write has made the name absolute, and known is keyed that
    // way. A tie kept as "m.csv" would not be found again by FollowTie.
    history->SetTie(files->CurrentPath());
    KnowCurrentFile();
    return true;
}

// With only the file gone, path and form stay as they came. With the folder gone both come from
// the dialog; cancelling it leaves path empty, which counts as a no.
bool Document::AskFileGone(FileAccess::Absence gone, QString *path, TableForm *form)
{
    const QString shown = QDir::toNativeSeparators(*path);
    if (gone == FileAccess::Absence::File) // written again where it was: no file is there to lose
        return AskToGoOn(window, Texts::FileGoneQuestion(shown), Texts::SaveAnswer(), DefaultAnswer::GoOn);
    if (!AskToGoOn(window, Texts::FolderGoneQuestion(shown), Texts::SaveAsCommand(), DefaultAnswer::GoOn))
        return false;
    *path = files->AskSavePath(form);
    return !path->isEmpty();
}

bool Document::MayClose()
{
    if (!lossAgreed && !MayLoseChanges())
        return false;
    if (recovery) // nothing is lost: what was not saved, the user let go
        recovery->Discard();
    return true;
}

void Document::AnswerSessionEnd(QSessionManager &manager)
{
#if QT_CONFIG(sessionmanager)
    // Differs is tested first, so the session manager is not asked for a turn with the user when
    // there is no question. A turn once granted has to end in release or cancel.
    if (!Differs() || !manager.allowsInteraction())
        return;
    if (AgreeToSessionEnd())
        manager.release();
    else
        manager.cancel();
#else
    Q_UNUSED(manager);
#endif
}

bool Document::AgreeToSessionEnd()
{
    if (!MayClose())
        return false;
    lossAgreed = true; // the window may be closed next: it is not asked twice
    return true;
}

bool Document::MayLoseChanges()
{
    finishEditing();
    history->RecordCellEdit();
    if (!Differs())
        return true;
    switch (AskBeforeLoss(window, Texts::UnsavedChangesQuestion(QDir::toNativeSeparators(files->CurrentPath())),
                          Texts::UnsavedChangesDetail())) {
    case LossAnswer::Save:
        // A save that fails or is cancelled gives false, so the caller stops and the matrix stays.
        return Save(false);
    case LossAnswer::Discard:
        return true;
    case LossAnswer::Cancel:
        break;
    }
    return false;
}

// The comparison is with the cells kept in memory; what another program did to the file on disk is
// left to ChangedSince.
bool Document::Differs() const { return !files->CurrentPath().isEmpty() && !HoldsFileCells(history->Sheet(), saved); }

void Document::KeepRecoveryCopies()
{
    if (!recovery)
        recovery = new RecoveryKeeper(window, [this] { return Copy(); });
}

RecoveryCopy Document::Copy() const
{
    RecoveryCopy copy;
    copy.cells = FileBlock(history->Sheet());
    const QString path = files->CurrentPath();
    if (!path.isEmpty()) {
        copy.tiedFile = NameBytes(path);
        copy.form = files->CurrentForm();
        copy.stamp = files->CurrentStamp();
        // Cells count from 1: a file of 3 columns and 5 rows is copied as {1, 1, 3, 5}.
        copy.fileCells = CopyBlock(saved.grid, {1, 1, saved.cols, saved.rows});
    }
    return copy;
}

void Document::Restore(const RecoveryCopy &copy, std::unique_ptr<QLockFile> lock, const QString &copyPath)
{
    finishEditing();
    history->Perform([&copy](Worksheet &sheet) { OpenMatrixBlock(sheet, copy.cells); }, CountBoxes);
    history->Restart();
    const QString path = NameFromBytes(copy.tiedFile);
    if (!path.isEmpty()) {
        Worksheet held;
        OpenMatrixBlock(held, copy.fileCells);
        // Has to be in known before FollowTie looks the path up; otherwise saved would be empty
        // and the form and stamp lost.
        known.insert(path, {FileCellsOf(held), copy.form, copy.stamp});
    }
    history->SetTie(path);
    FollowTie();
    restored = true;
    KeepRecoveryCopies();
    recovery->Adopt(std::move(lock), copyPath);
}

void Document::MatrixChanged()
{
    lossAgreed = false;
    if (recovery)
        recovery->Changed();
    if (!window->windowFilePath().isEmpty()) // the title has its mark's place once it names a file
        window->setWindowModified(Differs());
}

void Document::KnowCurrentFile()
{
    saved = FileCellsOf(history->Sheet());
    // Replaces an earlier entry for the path, so an undo back to this file compares with what was
    // last read or written.
    known.insert(files->CurrentPath(), {saved, files->CurrentForm(), files->CurrentStamp()});
    ShowTie();
    if (recovery) // the tie changed
        recovery->Changed();
}

void Document::FollowTie()
{
    const QString path = history->Tie();
    // An empty or unknown path gives a default Known; for the empty one TieTo then clears the
    // current file. The stamp is the remembered one, so a later write by another program still
    // shows in ChangedSince.
    const Known file = known.value(path);
    files->TieTo(path, file.form, file.stamp);
    saved = file.cells;
    ShowTie();
    if (recovery)
        recovery->Changed();
}

void Document::ShowTie()
{
    const QString path = files->CurrentPath();
    window->setWindowFilePath(path);
    window->setWindowTitle(path.isEmpty() ? Texts::WindowTitle() : Texts::DocumentTitle(QFileInfo(path).fileName()));
    // Set after the title, whose placeholder Qt needs to show the mark.
    window->setWindowModified(Differs());
}
