// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

// Explains a box by a text that is built only when someone asks: its tooltip when the pointer
// rests on it, and its accessible description while a screen reader is active (a screen reader
// reads the description, so it is kept up to date from Refresh then, and set when one turns up).
class BoxExplanation : public QObject, private QAccessible::ActivationObserver {
public:
    BoxExplanation(QLineEdit *box, std::function<QString()> explanation);
    ~BoxExplanation() override;
    // The facts behind the explanation changed.
    void Refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void accessibilityActiveChanged(bool active) override;

    QLineEdit *box;
    std::function<QString()> explanation;
    bool readerActive;
};
