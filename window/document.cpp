// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "document.h"

#include "fileaccess.h"
#include "messagebox.h"
#include "sheethistory.h"
#include "tabletext.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <optional>
#include <utility>

Document::Document(QWidget *window, SheetHistory *history, std::function<void()> finishEditing)
    : QObject(window), window(window), history(history), files(new FileAccess(window)),
      finishEditing(std::move(finishEditing))
{
    connect(history, &SheetHistory::ChangesShown, this, &Document::MatrixChanged);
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
    Load(path);
    history->Restart();
}

void Document::Load(const QString &path)
{
    finishEditing();
    const std::optional<Block> block = files->Read(path); // a refused file has been shown
    if (!block)
        return;
    // The count boxes show the file's size, whatever was typed into them.
    history->Perform([&block](Worksheet &sheet) { OpenMatrixBlock(sheet, *block); }, CountBoxes);
    saved = FileBlock(history->Sheet());
    ShowTie();
    emit Opened();
}

bool Document::Save(bool askName)
{
    finishEditing();
    history->RecordCellEdit();
    QString path = files->CurrentPath();
    char separator = files->CurrentSeparator(); // Ctrl+S keeps the file's form
    if (askName || path.isEmpty()) {
        path = files->AskSavePath(&separator);
        if (path.isEmpty())
            return false;
    } else if (files->ChangedSince() && !AskToGoOn(window, Texts::ChangedOnDiskQuestion(QDir::toNativeSeparators(path)),
                                                   Texts::ReplaceAnswer())) {
        return false;
    }
    if (!files->Write(path, history->Sheet(), separator)) // a failure has been shown and changed nothing
        return false;
    saved = FileBlock(history->Sheet());
    ShowTie();
    return true;
}

bool Document::MayClose() { return lossAgreed || MayLoseChanges(); }

void Document::AnswerSessionEnd(QSessionManager &manager)
{
#if QT_CONFIG(sessionmanager)
    if (!Differs() || !manager.allowsInteraction())
        return;
    if (MayClose()) {
        lossAgreed = true; // the window may be closed next: it is not asked twice
        manager.release();
    } else {
        manager.cancel();
    }
#else
    Q_UNUSED(manager);
#endif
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
        return Save(false);
    case LossAnswer::Discard:
        return true;
    case LossAnswer::Cancel:
        break;
    }
    return false;
}

bool Document::Differs() const { return !files->CurrentPath().isEmpty() && FileBlock(history->Sheet()) != saved; }

void Document::MatrixChanged()
{
    lossAgreed = false;
    if (!window->windowFilePath().isEmpty()) // the title has its mark's place once it names a file
        window->setWindowModified(Differs());
}

void Document::ShowTie()
{
    const QString path = files->CurrentPath();
    window->setWindowFilePath(path);
    window->setWindowTitle(Texts::DocumentTitle(QFileInfo(path).fileName()));
    window->setWindowModified(Differs());
}
