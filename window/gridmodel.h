#pragma once

#include "stringgrid.h"

#include <QAbstractTableModel>

// Shows one StringGrid: its data cells as the table, row 0 and column 0 as the header sections.
// The store may change under the model (a command writes it); ShowNewSize or ShowNewCells then
// announces what changed, once for the whole grid. Edits from the view go straight into the store.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    GridModel(StringGrid &grid, bool editable, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QString CornerText() const;
    // After the counts were set: rows and columns inserted or removed, and the header texts.
    void ShowNewSize();
    // After a command wrote data cells: one change for all shown cells.
    void ShowNewCells();

private:
    bool HoldsIndex(const QModelIndex &index) const;

    StringGrid &grid;
    const bool editable;
    // The counts the views know; they follow the store only through ShowNewSize.
    int shownRows;
    int shownCols;
};
