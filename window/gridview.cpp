// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "gridview.h"

#include "gridmodel.h"
#include "texts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace {

// The pitch of a cell includes its 1-pixel grid line, which Qt draws inside the section.
constexpr int CellPitchX = 64 + 1;
constexpr int CellPitchY = 24 + 1;
constexpr int TextMargin = 2;

void PaintFixedCell(QPainter &painter, const QRect &rect, const QPalette &palette, const QString &text)
{
    painter.fillRect(rect, palette.button());
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.setPen(palette.color(QPalette::Active, QPalette::ButtonText));
    painter.drawText(rect.adjusted(TextMargin, 0, -TextMargin, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

class FixedCellHeader : public QHeaderView {
public:
    FixedCellHeader(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(1); // before the default size, which it would otherwise clamp
        setDefaultSectionSize(orientation == Qt::Horizontal ? CellPitchX : CellPitchY);
    }

    // The sections have a fixed size; the default hint measures every section's text in bold.
    QSize sizeHint() const override
    {
        return orientation() == Qt::Horizontal ? QSize(length(), CellPitchY) : QSize(CellPitchX, length());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QHeaderView::paintEvent(event);
        // Beyond the last section the grid shows its empty background, not a header.
        const int end = count() == 0 ? 0 : sectionViewportPosition(count() - 1) + sectionSize(count() - 1);
        QRect empty = viewport()->rect();
        if (orientation() == Qt::Horizontal)
            empty.setLeft(end);
        else
            empty.setTop(end);
        if (!empty.isEmpty())
            QPainter(viewport()).fillRect(empty, palette().base());
    }

    void paintSection(QPainter *painter, const QRect &rect, int section) const override
    {
        painter->save();
        PaintFixedCell(*painter, rect, palette(), model()->headerData(section, orientation()).toString());
        painter->restore();
    }
};

// A plain line editor that stays inside its cell and writes every change into the model.
// Since the model already holds the typed text, Esc puts back the text from before editing.
class LiveCommitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Made with its text, which then tells a screen reader of no change before the editor has
        // the focus: Orca would take such a change for the focus and skip the editor's name.
        auto *editor = new QLineEdit(index.data(Qt::EditRole).toString(), parent);
        editor->setFrame(false);
        // Named by the cell it edits, in the words the MAX and MIN boxes use for a cell.
        editor->setAccessibleName(Texts::CellPlaceText({index.column() + 1, index.row() + 1}));
        editor->setProperty(OriginalTextProperty, index.data(Qt::EditRole));
        editor->setProperty(IndexProperty, QVariant::fromValue(QPersistentModelIndex(index)));
        auto *self = const_cast<LiveCommitDelegate *>(this); // commitData is a non-const signal
        connect(editor, &QLineEdit::textEdited, self, [self, editor] { emit self->commitData(editor); });
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // Every commit echoes back through dataChanged; setting the same text again would move
        // the caret to the end.
        auto *lineEdit = qobject_cast<QLineEdit *>(editor);
        if (lineEdit && lineEdit->text() == index.data(Qt::EditRole).toString())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The style lays out the whole text to elide it: a cell of some ten thousand characters
        // would take milliseconds to paint. A few hundred are wider than any cell.
        constexpr int Shown = 256;
        if (option->text.size() > Shown) {
            const int cut = option->text.at(Shown - 1).isHighSurrogate() ? Shown - 1 : Shown;
            option->text = option->text.left(cut) + QChar(0x2026); // an ellipsis, should the rest be narrow
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *editor = qobject_cast<QLineEdit *>(watched);
        if (!editor || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            const auto index = editor->property(IndexProperty).value<QPersistentModelIndex>();
            if (index.isValid())
                const_cast<QAbstractItemModel *>(index.model())
                    ->setData(index, editor->property(OriginalTextProperty), Qt::EditRole);
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        }
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Tab leaves the grid for the next control, as it does when no cell is being edited.
            QWidget *view = editor->parentWidget()->parentWidget(); // viewport, then the view
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(view, &again);
            return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    static constexpr const char *OriginalTextProperty = "originalText";
    static constexpr const char *IndexProperty = "editedIndex";
};

QAction *FirstEnabledAction(const QMenu &menu)
{
    for (QAction *action : menu.actions())
        if (action->isEnabled() && action->isVisible() && !action->isSeparator())
            return action;
    return nullptr;
}

} // namespace

GridView::GridView(GridModel *model, bool editable, QWidget *parent)
    : QTableView(parent), gridModel(model), cornerButton(findChild<QAbstractButton *>())
{
    setHorizontalHeader(new FixedCellHeader(Qt::Horizontal, this));
    setVerticalHeader(new FixedCellHeader(Qt::Vertical, this));
    setModel(model);
    horizontalHeader()->setFixedHeight(CellPitchY);
    verticalHeader()->setFixedWidth(CellPitchX);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    if (editable) {
        setItemDelegate(new LiveCommitDelegate(this));
        setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    } else {
        setEditTriggers(NoEditTriggers);
    }
    // The corner has no text of its own in QTableView; paint it like the other fixed cells.
    if (cornerButton)
        cornerButton->installEventFilter(this);
}

CellRange GridView::SelectedRange() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        const QModelIndex current = currentIndex();
        return current.isValid() ? CellRange{current.column() + 1, current.row() + 1, 1, 1} : CellRange{1, 1, 1, 1};
    }
    int left = selected.front().column(), right = left, top = selected.front().row(), bottom = top;
    for (const QModelIndex &index : selected) {
        left = std::min(left, index.column());
        right = std::max(right, index.column());
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
    }
    return {left + 1, top + 1, right - left + 1, bottom - top + 1};
}

void GridView::SelectRange(const CellRange &range)
{
    const QModelIndex topLeft = model()->index(range.row - 1, range.col - 1);
    const QModelIndex bottomRight = model()->index(range.row + range.rows - 2, range.col + range.cols - 2);
    selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

void GridView::PointAt(CellPlace cell)
{
    FinishEditing();
    setFocus(Qt::OtherFocusReason);
    const QModelIndex index = model()->index(cell.row - 1, cell.col - 1);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void GridView::FinishEditing()
{
    if (state() != EditingState)
        return;
    for (auto *editor : viewport()->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (editor->isVisible()) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

void GridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    emit EditFinished();
}

void GridView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // Coming into the view names its current cell too, which Qt does only when the cell changes
    // while the view has the focus. Qt tells a screen reader that the view has the focus after
    // this handler, and a screen reader presents the later of two such events: the cell's comes
    // from the event loop, after Qt's.
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(this, &GridView::NameCurrentCell, Qt::QueuedConnection);
}

void GridView::NameCurrentCell()
{
    if (!hasFocus() || !currentIndex().isValid() || state() == EditingState)
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
    if (QAccessibleInterface *cell = cells ? cells->cellAt(currentIndex().row(), currentIndex().column()) : nullptr) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(table->indexOfChild(cell));
        QAccessible::updateAccessibility(&focus);
    }
}

void GridView::contextMenuEvent(QContextMenuEvent *event)
{
    if (actions().isEmpty())
        return;
    QPoint at = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse && currentIndex().isValid()) {
        scrollTo(currentIndex());
        at = viewport()->mapToGlobal(visualRect(currentIndex()).center());
    }
    emit ContextMenuOpening();
    // One menu for the view's life: Qt keeps an action's accessible item with the menu that first
    // showed it, and a screen reader hears nothing of a later menu's items once that one is gone.
    if (!contextMenu)
        contextMenu = new QMenu(this);
    contextMenu->clear();
    contextMenu->addActions(actions());
    // Opened from the keyboard, the menu starts on its first item that acts, as a menu bar's menu
    // does, so that a screen reader says that item at once; the mouse points for itself.
    contextMenu->setActiveAction(event->reason() == QContextMenuEvent::Mouse ? nullptr
                                                                             : FirstEnabledAction(*contextMenu));
    contextMenu->exec(at);
    emit ContextMenuClosed();
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        contextMenuEvent(&menu);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() != EditingState && currentIndex().isValid() && edit(currentIndex(), EditKeyPressed, event))
        return;
    QTableView::keyPressEvent(event);
}

bool GridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cornerButton && event->type() == QEvent::Paint) {
        PaintCorner(cornerButton);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void GridView::PaintCorner(QWidget *corner) const
{
    QPainter painter(corner);
    PaintFixedCell(painter, corner->rect(), corner->palette(), gridModel->CornerText());
}
