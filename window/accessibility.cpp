// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include "gridview.h"
#include "texts.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QStringList>
#include <QWidget>

namespace {

QString FromStd(const std::string &text) { return QString::fromStdString(text); }

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// A notification without a widget: a screen reader sees it show with the words as its name, and
// nobody sees it at all. It is no child of the window, so it is not met when walking the window.
class NoticeInterface : public QAccessibleObject {
public:
    NoticeInterface(SpokenChanges *owner, QWidget *shownIn) : QAccessibleObject(owner), spoken(owner), window(shownIn)
    {}
    // Leads up to the window, although the window does not list this object among its children.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(window); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        // The name is read from the owner at the time of asking, so the words must be stored
        // before the event is sent.
        return kind == QAccessible::Name ? spoken->Words() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    SpokenChanges *spoken;
    QWidget *window;
};
#endif

} // namespace

// The member pointer picks the same grid from both sheets, so one function serves the matrix and
// the means. A changed cell and changed results become two phrases joined by ". "; without a
// current cell only the results are compared.
QString ChangeWords(const Worksheet &old, const Worksheet &now, StringGrid Worksheet::*grid,
                    std::optional<CellPlace> current)
{
    QStringList words;
    if (current) {
        const std::string &text = (now.*grid).Cell(current->col, current->row);
        if (text != (old.*grid).Cell(current->col, current->row))
            words << Texts::CellChangeWords(*current, FromStd(text));
    }
    if (old.MaxText != now.MaxText || old.MinText != now.MinText)
        words << Texts::ResultWords(FromStd(now.MaxText), FromStd(now.MinText));
    return words.join(QLatin1String(". "));
}

SpokenChanges::SpokenChanges(SheetHistory *changes, GridView *matrixView, GridView *meansView, QWidget *form)
    : QObject(changes), history(changes), matrix(matrixView), means(meansView), window(form)
{
    connect(history, &SheetHistory::ChangesShown, this, [this](Shows, const Worksheet &old) { SayChanges(old); });
}

void SpokenChanges::SayChanges(const Worksheet &old)
{
    // Saves comparing the sheets when nobody listens; Announce checks again for itself.
    if (!QAccessible::isActive())
        return;
    GridView *view = means->hasFocus() ? means : matrix;
    std::optional<CellPlace> current;
    // The view counts its cells without the header row and column, the sheet with them: index (0,
    // 0) is cell (1, 1). A view without a current cell leaves this empty.
    if (const QModelIndex index = view->currentIndex(); index.isValid())
        current = CellPlace{index.column() + 1, index.row() + 1};
    Announce(
        ChangeWords(old, history->Sheet(), view == means ? &Worksheet::StringGrid2 : &Worksheet::StringGrid1, current));
}

void SpokenChanges::Announce(const QString &said)
{
    if (!QAccessible::isActive() || said.isEmpty())
        return;
    words = said;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(window, words);
    QAccessible::updateAccessibility(&announcement);
#else
    // Finds nothing until the interface below has been registered for this object, so later calls
    // reuse the first one.
    QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(this);
    if (!notice) { // made once; Qt deletes it with this object
        notice = new NoticeInterface(this, window);
        QAccessible::registerAccessibleInterface(notice);
    }
    // Sent for each change, though the notice is never hidden in between: the event is what makes
    // the reader fetch the name again.
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}
