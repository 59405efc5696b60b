// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "messagebox.h"

#include "texts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace {

class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    // Window-modal, so that a compositor keeps the box above its window and the box is the
    // window's own. While it is open, a click that activates the window hands the keyboard back to
    // the box (a compositor such as sway gives it to the window, which takes no input then). Once
    // it closes the window is activated again: some compositors and X servers leave no window with
    // the keyboard until a click.
    void Run()
    {
        setWindowModality(Qt::WindowModal);
        QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (owner)
            owner->installEventFilter(this);
        exec();
        if (owner) {
            owner->removeEventFilter(this);
            owner->activateWindow();
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && isVisible()) {
            QTimer::singleShot(0, this, [this] {
                if (!isVisible())
                    return;
                raise();
                activateWindow();
            });
        }
        return QMessageBox::eventFilter(watched, event);
    }

    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // sizes the box and centres it on its parent first
        // Shifts the box by the distance between the two centres: with the frame's centre at (500,
        // 400) and the screen's at (960, 540), it moves by (460, 140).
        if (const QScreen *shownOn = screen())
            move(pos() + shownOn->availableGeometry().center() - frameGeometry().center());
    }
};

} // namespace

// Cuts at the first point and keeps the case of the first letter only: "RectArrays.exe" gives
// "Rectarrays", and "My.App.exe" gives "My".
QString ApplicationTitle(const QString &executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    name = name.left(name.indexOf(u'.')); // no point: left(-1) keeps the whole name
    return name.left(1) + name.mid(1).toLower();
}

namespace {

QString BoxTitle() { return ApplicationTitle(QCoreApplication::applicationFilePath()); }

QPushButton *AddAnswer(QMessageBox &box, const QString &text, QMessageBox::ButtonRole role)
{
    QPushButton *button = box.addButton(text, role);
    button->setIcon(QIcon()); // the answer's words alone, whatever the style's habit
    return button;
}

} // namespace

LossAnswer AskBeforeLoss(QWidget *parent, const QString &question, const QString &detail)
{
    ScreenCentredBox box(QMessageBox::Warning, BoxTitle(), question, QMessageBox::NoButton, parent);
    box.setInformativeText(detail);
    QPushButton *save = AddAnswer(box, Texts::SaveAnswer(), QMessageBox::AcceptRole);
    QPushButton *discard = AddAnswer(box, Texts::DiscardAnswer(), QMessageBox::DestructiveRole);
    QPushButton *cancel = AddAnswer(box, Texts::CancelAnswer(), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.Run();
    if (box.clickedButton() == save)
        return LossAnswer::Save;
    return box.clickedButton() == discard ? LossAnswer::Discard : LossAnswer::Cancel;
}

RecoveryAnswer AskToRestore(QWidget *parent, const QString &question, const QString &detail)
{
    ScreenCentredBox box(QMessageBox::Question, BoxTitle(), question, QMessageBox::NoButton, parent);
    box.setInformativeText(detail);
    QPushButton *restore = AddAnswer(box, Texts::RestoreAnswer(), QMessageBox::AcceptRole);
    QPushButton *remove = AddAnswer(box, Texts::RemoveAnswer(), QMessageBox::DestructiveRole);
    // Esc and the title bar keep the copy: they need a button to stand for, which is not shown.
    QPushButton *keep = AddAnswer(box, Texts::CancelAnswer(), QMessageBox::RejectRole);
    keep->hide();
    box.setDefaultButton(restore);
    box.setEscapeButton(keep);
    box.exec(); // before the window is shown: there is no window to be modal to
    if (box.clickedButton() == restore)
        return RecoveryAnswer::Restore;
    return box.clickedButton() == remove ? RecoveryAnswer::Remove : RecoveryAnswer::Keep;
}

bool AskToGoOn(QWidget *parent, const QString &question, const QString &answer, DefaultAnswer byDefault)
{
    ScreenCentredBox box(QMessageBox::Warning, BoxTitle(), question, QMessageBox::NoButton, parent);
    QPushButton *goOn = AddAnswer(box, answer, QMessageBox::AcceptRole);
    QPushButton *cancel = AddAnswer(box, Texts::CancelAnswer(), QMessageBox::RejectRole);
    box.setDefaultButton(byDefault == DefaultAnswer::GoOn ? goOn : cancel); // nothing is lost by a hasty Enter
    box.setEscapeButton(cancel);
    box.Run();
    return box.clickedButton() == goOn;
}

void ShowMessage(QWidget *parent, const QString &text)
{
    ScreenCentredBox box(QMessageBox::NoIcon, BoxTitle(), text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // a plain "OK", whatever the style's habit
    box.Run();
}
