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

namespace {

// Shows the program's modal boxes, two questions and a plain notice, titled after the executable
// and centred on the screen's available area. Each function builds its box on the stack, waits in
// exec and compares the clicked button with the ones it added; whatever isn't a named answer
// counts as cancelling. The box moves itself in showEvent, because its final size is known only
// then.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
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
    // Esc and closing the box then count as a click on cancel, so neither can discard anything.
    box.setEscapeButton(cancel);
    box.exec();
    // The box owns its buttons, so these pointers are compared while it still exists.
    if (box.clickedButton() == save)
        return LossAnswer::Save;
    return box.clickedButton() == discard ? LossAnswer::Discard : LossAnswer::Cancel;
}

bool AskToGoOn(QWidget *parent, const QString &question, const QString &answer)
{
    ScreenCentredBox box(QMessageBox::Warning, BoxTitle(), question, QMessageBox::NoButton, parent);
    QPushButton *goOn = AddAnswer(box, answer, QMessageBox::AcceptRole);
    QPushButton *cancel = AddAnswer(box, Texts::CancelAnswer(), QMessageBox::RejectRole);
    box.setDefaultButton(cancel); // what another program wrote is not lost by a hasty Enter
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == goOn;
}

void ShowMessage(QWidget *parent, const QString &text)
{
    ScreenCentredBox box(QMessageBox::NoIcon, BoxTitle(), text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // a plain "OK", whatever the style's habit
    box.exec();
}
