// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "messagebox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace {

class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // sizes the box and centres it on its parent first
        if (const QScreen *shownOn = screen())
            move(pos() + shownOn->availableGeometry().center() - frameGeometry().center());
    }
};

} // namespace

QString ApplicationTitle(const QString &executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    name = name.left(name.indexOf(u'.')); // no point: left(-1) keeps the whole name
    return name.left(1) + name.mid(1).toLower();
}

void ShowMessage(QWidget *parent, const QString &text)
{
    ScreenCentredBox box(QMessageBox::NoIcon, ApplicationTitle(QCoreApplication::applicationFilePath()), text,
                         QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // a plain "OK", whatever the style's habit
    box.exec();
}
