// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "boxexplanation.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>

// Gives a line edit a tooltip and an accessible description from one callback: the event filter
// runs it at each tooltip request, while Refresh runs it only with a screen reader active and
// otherwise clears the description.
BoxExplanation::BoxExplanation(QLineEdit *explained, std::function<QString()> words)
    : QObject(explained), box(explained), explanation(std::move(words)), readerActive(QAccessible::isActive())
{
    box->installEventFilter(this);
    QAccessible::installActivationObserver(this);
}

BoxExplanation::~BoxExplanation() { QAccessible::removeActivationObserver(this); }

void BoxExplanation::accessibilityActiveChanged(bool active)
{
    readerActive = active;
    Refresh();
}

void BoxExplanation::Refresh()
{
    const QString description = readerActive ? explanation() : QString();
    if (box->accessibleDescription() != description)
        box->setAccessibleDescription(description);
}

bool BoxExplanation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != box || event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    const QString text = explanation();
    if (text.isEmpty()) {
        // Takes away a tip still showing from an earlier explanation.
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, box);
    }
    // Handled in both cases, so the box does not go on to show a tooltip itself.
    return true;
}
