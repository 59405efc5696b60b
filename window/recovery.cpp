// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "recovery.h"

#include "document.h"
#include "messagebox.h"
#include "systempath.h"
#include "texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

#include <atomic>
#include <string>
#include <utility>

namespace {

// Writes a window's matrix to disk while it is being changed, and at start goes through the copies
// that other windows left. A change starts a timer; when it fires, the keeper claims a file name
// and its lock if it has none yet, takes the copy on its own thread and hands the bytes to a
// one-thread pool. The lock and the path are set and dropped together, so a held lock means that
// path names this window's copy. Code that removes or replaces a copy first waits for the pool,
// then deletes the file while its lock is still held.
const QString CopySuffix = QStringLiteral(".copy");

// The lock that tells whether the copy's window lives; only a dead process's lock is stale.
std::unique_ptr<QLockFile> LockOf(const QString &copyPath)
{
    // copyPath must end in CopySuffix: "12-345-1.copy" gives "12-345-1.lock".
    auto lock = std::make_unique<QLockFile>(copyPath.chopped(CopySuffix.size()) + QStringLiteral(".lock"));
    // By default QLockFile also counts a lock as stale after 30 seconds, far less than a window
    // may stay open; 0 turns that test by age off.
    lock->setStaleLockTime(0);
    return lock;
}

FileProblem LockProblem(const QLockFile &lock)
{
    return lock.error() == QLockFile::PermissionError ? FileProblem::NoPermission : FileProblem::Other;
}

} // namespace

RecoveryKeeper::RecoveryKeeper(QWidget *form, std::function<RecoveryCopy()> takeCopy)
    : QObject(form), window(form), take(std::move(takeCopy))
{
    delay.setSingleShot(true);
    delay.setInterval(WriteDelayMs);
    connect(&delay, &QTimer::timeout, this, &RecoveryKeeper::Write);
    writer.setMaxThreadCount(1);
}

// Members go in reverse order, so lock would be released before writer's own destructor waited.
// Waiting here keeps the copy locked until its last write has ended.
RecoveryKeeper::~RecoveryKeeper() { writer.waitForDone(); }

QString RecoveryKeeper::Folder()
{
    // Not the application's name, which follows the executable's: a renamed program finds its copies.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/rectarrays/recovery");
}

// Changes at 0, 100 and 250 ms share one write at about 300 ms; one at 310 ms starts the next
// delay.
void RecoveryKeeper::Changed()
{
    if (!delay.isActive()) // not moved on by each keystroke: typing is kept while it goes on
        delay.start();
}

void RecoveryKeeper::Discard()
{
    // The timer stops first so that no new write starts; the wait then keeps a running one from
    // putting the file back after its removal.
    delay.stop();
    writer.waitForDone();
    if (!lock)
        return;
    QFile::remove(path);
    lock.reset(); // unlocks, and removes the lock file
    path.clear();
}

void RecoveryKeeper::Adopt(std::unique_ptr<QLockFile> held, const QString &copyPath)
{
    // A running write still aims at the old path, so it must end before that file goes. A pending
    // timer may stay: Write reads path when it fires and so writes to the adopted copy.
    writer.waitForDone();
    if (lock)
        QFile::remove(path);
    lock = std::move(held);
    path = copyPath;
}

// Succeeds at once when a copy is already held. On failure lock and path stay unset, so the next
// write tries again.
bool RecoveryKeeper::Claim()
{
    if (lock)
        return true;
    const QString folder = Folder();
    if (!QDir().mkpath(folder)) {
        SayFailure(QFileInfo::exists(folder) ? FileProblem::Other : FileProblem::NoPermission);
        return false;
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    static std::atomic<unsigned> windows{0};
    // The counter keeps names apart when two windows of one process claim in the same millisecond:
    // they end in "-1" and "-2".
    const QString name = QStringLiteral("%1-%2-%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch())
                             .arg(++windows);
    const QString copyPath = folder + u'/' + name + CopySuffix;
    std::unique_ptr<QLockFile> claimed = LockOf(copyPath);
    if (!claimed->tryLock(0)) {
        SayFailure(LockProblem(*claimed));
        return false;
    }
    // Made private before the first write, which keeps the mode it finds.
    QFile copy(copyPath);
    // NewOnly never empties a file that is already there. A failure here does not undo the claim,
    // since the write itself reports its problem.
    if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    lock = std::move(claimed);
    path = copyPath;
    return true;
}

void RecoveryKeeper::Write()
{
    if (!Claim())
        return;
    // The captures are evaluated here, before the task starts, so the pool's thread works on its
    // own bytes and target and never reads the window or path.
    writer.start([this, bytes = RecoveryCopyBytes(take()), target = SystemPath(path)] {
        const FileProblem problem = WriteFileBytes(target, bytes).problem;
        if (problem != FileProblem::None)
            QMetaObject::invokeMethod(
                this, [this, problem] { SayFailure(problem); }, Qt::QueuedConnection);
    });
}

void RecoveryKeeper::SayFailure(FileProblem problem)
{
    // The flag is set before the message shows, so a second failure arriving meanwhile stays
    // silent too.
    if (std::exchange(failureSaid, true))
        return;
    ShowMessage(window, Texts::RecoveryCopyFailure(QDir::toNativeSeparators(Folder()), problem));
}

bool OfferRecoveryCopies(QWidget *window, Document *document)
{
    document->KeepRecoveryCopies();
    const QDir folder(RecoveryKeeper::Folder());
    if (!folder.exists()) // the start of every window that never died: one look, nothing more
        return false;
    const QFileInfoList copies = folder.entryInfoList({QStringLiteral("*") + CopySuffix},
                                                      QDir::AllEntries | QDir::System | QDir::Hidden, QDir::Time);
    for (const QFileInfo &entry : copies) {
        const QString copyPath = entry.filePath();
        // Held until this turn of the loop ends, so another window starting meanwhile skips the
        // copy being asked about.
        std::unique_ptr<QLockFile> lock = LockOf(copyPath);
        if (!lock->tryLock(0)) // its window is still running
            continue;
        const FileBytes file = ReadFileBytes(SystemPath(copyPath), MaxRecoveryCopyBytes);
        const RecoveryCopyReading reading =
            file.problem == FileProblem::None ? ReadRecoveryCopy(file.bytes) : RecoveryCopyReading{};
        if (file.problem != FileProblem::None || reading.refusal != RecoveryCopyReading::Refusal::None) {
            using Refusal = RecoveryCopyReading::Refusal;
            ShowMessage(window, Texts::RecoveryCopyRefusal(QDir::toNativeSeparators(copyPath), file.problem,
                                                           reading.refusal == Refusal::TooLarge,
                                                           reading.refusal == Refusal::NewerVersion));
            // The new name ends in ".copy.unreadable", which the listing's "*.copy" no longer
            // matches; the contents are kept.
            QDir().rename(copyPath, copyPath + QStringLiteral(".unreadable")); // said once
            continue;
        }
        const RecoveryCopy &copy = reading.copy;
        const QString when = QLocale(Texts::DateLocale()).toString(entry.lastModified(), QLocale::ShortFormat);
        const QString tied = QDir::toNativeSeparators(NameAsShown(NameFromBytes(copy.tiedFile)));
        switch (AskToRestore(window,
                             Texts::RecoveryQuestion(when, int(copy.cells.size()), int(copy.cells.front().size())),
                             Texts::RecoveryDetail(tied))) {
        case RecoveryAnswer::Restore:
            // The lock moves along with the copy, leaving no moment in which another window could
            // take it.
            document->Restore(copy, std::move(lock), copyPath);
            return true;
        case RecoveryAnswer::Remove:
            QFile::remove(copyPath);
            break;
        case RecoveryAnswer::Keep:
            // Ends the whole offer: older copies are not asked about either and wait for the next
            // start.
            return false;
        }
    }
    return false;
}
