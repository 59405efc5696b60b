// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The recovery copy of a window's matrix, so that a window that dies loses nothing: after each
// change the window keeps a copy (the cells, the file it is tied to and what that file held) in
// the user's data folder, written by the core's writer on a thread of its own, at most
// WriteDelayMs after the change; a lock file held while the window lives tells a living window's
// copy from a dead one's. A window that ends without a loss removes its copy. At the next start
// each dead window's copy is offered.

#include "recoverycopy.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>

class Document;
class QLockFile;
class QWidget;

class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    // Coalesces the changes of this long into one write.
    static constexpr int WriteDelayMs = 300;

    // take gives the copy as the window shows it now.
    RecoveryKeeper(QWidget *window, std::function<RecoveryCopy()> take);
    // Waits for a write under way. The copy stays: a window that did not close left it.
    ~RecoveryKeeper() override;

    // Where the copies are kept: "rectarrays/recovery" in the user's local data folder.
    static QString Folder();

    // What the window shows changed: the copy follows soon.
    void Changed();
    // The window ends without a loss: its copy goes.
    void Discard();
    // Keeps the copy restored from in place of a new one, under its lock.
    void Adopt(std::unique_ptr<QLockFile> lock, const QString &path);

private:
    void Write();
    bool Claim();
    void SayFailure(FileProblem problem);

    QWidget *window;
    std::function<RecoveryCopy()> take;
    QTimer delay;
    QThreadPool writer; // one thread: the writes land in order
    std::unique_ptr<QLockFile> lock;
    QString path;
    bool failureSaid = false;
};

// At start, before the window shows: offers each copy a dead window left, newest first, until
// one is restored into the document or kept for later; refuses in words what is no readable
// copy. Then the document keeps its own copy. True when a copy was restored.
bool OfferRecoveryCopies(QWidget *window, Document *document);
