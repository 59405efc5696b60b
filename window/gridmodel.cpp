// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "gridmodel.h"

#include "formcolours.h"
#include "worksheet.h"

#include <QBrush>

#include <algorithm>

namespace {
// Serves a view from the string grid by shifting indexes: row 0 and column 0 of the grid are
// headings, so every data access adds 1, and index row 0, column 2 reads Cell(3, 1). Texts are
// fetched from the grid at each request; only the row and column counts are kept here, and the
// bounds tests go by them. Once the grid's counts change, ShowNewSize has to run before the views
// can reach the new cells, while ShowNewCells serves a change of content at an unchanged size.
int DataCount(int gridCount) { return std::max(gridCount - 1, 0); }
QString ToQString(const std::string &text) { return QString::fromStdString(text); }
} // namespace

GridModel::GridModel(StringGrid &shown, bool cellsEditable, QObject *parent)
    : QAbstractTableModel(parent), grid(shown), editable(cellsEditable), shownRows(DataCount(shown.RowCount())),
      shownCols(DataCount(shown.ColCount()))
{}

int GridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : shownRows; }

int GridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : shownCols; }

bool GridModel::HoldsIndex(const QModelIndex &index) const
{
    // No test for negative numbers is needed, since a valid index has none.
    return index.isValid() && index.model() == this && index.row() < shownRows && index.column() < shownCols;
}

// Emits nothing, so a view that has already painted asks for the new notes only after something
// like ShowNewCells.
void GridModel::ReadNotesFrom(MarkReader markReader, ExplanationReader explanationReader, const QFont &font)
{
    marks = std::move(markReader);
    explanations = std::move(explanationReader);
    markFont = font;
    markFont.setBold(true);
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!HoldsIndex(index))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return ToQString(grid.Cell(index.column() + 1, index.row() + 1));
    return NoteData(index, role);
}

QVariant GridModel::NoteData(const QModelIndex &index, int role) const
{
    const CellPlace place{index.column() + 1, index.row() + 1};
    switch (role) {
    case Qt::BackgroundRole: {
        // Calling an empty std::function would throw, so a missing reader counts as no marks.
        const std::uint8_t cellMarks = marks ? marks(place) : std::uint8_t(NoMark);
        if (cellMarks == NoMark)
            return {};
        return QBrush(MarkTint(cellMarks));
    }
    case Qt::ForegroundRole: // the scheme's text might be as light as the tint
        return marks && marks(place) != NoMark ? QVariant(QBrush(TextOnMark())) : QVariant();
    case Qt::FontRole:
        return marks && marks(place) != NoMark ? QVariant(markFont) : QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        const QString text = explanations ? explanations(place) : QString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!editable || !HoldsIndex(index) || role != Qt::EditRole)
        return false;
    std::string text = value.toString().toStdString();
    // The same text again is accepted without a signal, so a repeated commit does not count as an
    // edit.
    if (text != grid.Cell(index.column() + 1, index.row() + 1)) {
        grid.SetCell(index.column() + 1, index.row() + 1, std::move(text));
        // The grid is written first because receivers read the new text back through data().
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        emit CellEdited();
    }
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!HoldsIndex(index))
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return editable ? shown | Qt::ItemIsEditable : shown;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal)
        return section < shownCols ? ToQString(grid.Cell(section + 1, 0)) : QVariant();
    return section < shownRows ? ToQString(grid.Cell(0, section + 1)) : QVariant();
}

QString GridModel::CornerText() const { return ToQString(grid.Cell(0, 0)); }

void GridModel::ShowNewSize()
{
    const int rows = DataCount(grid.RowCount());
    const int cols = DataCount(grid.ColCount());
    // Insert and remove keep the views' current cell and selection, which a reset would drop.
    if (rows > shownRows) {
        // The last row is inclusive: growing from 3 to 5 announces rows 3 to 4. The count must
        // change between begin and end, where Qt expects rowCount to switch.
        beginInsertRows({}, shownRows, rows - 1);
        shownRows = rows;
        endInsertRows();
    } else if (rows < shownRows) {
        // Shrinking from 5 to 3 removes rows 3 to 4.
        beginRemoveRows({}, rows, shownRows - 1);
        shownRows = rows;
        endRemoveRows();
    }
    if (cols > shownCols) {
        beginInsertColumns({}, shownCols, cols - 1);
        shownCols = cols;
        endInsertColumns();
    } else if (cols < shownCols) {
        beginRemoveColumns({}, cols, shownCols - 1);
        shownCols = cols;
        endRemoveColumns();
    }
    // Sections that stayed may have new texts too; with no sections the last number would be -1.
    if (shownCols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, shownCols - 1);
    if (shownRows > 0)
        emit headerDataChanged(Qt::Vertical, 0, shownRows - 1);
}

void GridModel::ShowNewCells()
{
    // An empty table has no valid corner indexes to announce.
    if (shownRows > 0 && shownCols > 0)
        emit dataChanged(index(0, 0), index(shownRows - 1, shownCols - 1)); // texts and notes
}
