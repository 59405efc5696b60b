// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include "cells.h"
#include "stringgrid.h"

#include <QAbstractTableModel>
#include <QFont>

#include <cstdint>
#include <functional>

// What a data cell shows beside its text: the marks it carries (tinted and bold), and a text that
// explains it, shown as its tooltip and accessible description and built only when asked for.
using MarkReader = std::function<std::uint8_t(CellPlace)>;
using ExplanationReader = std::function<QString(CellPlace)>;

// Shows one StringGrid: its data cells as the table, row 0 and column 0 as the header sections.
// The store may change under the model (a command writes it); ShowNewSize or ShowNewCells then
// announces what changed, once for the whole grid. Edits from the view go straight into the store
// and are announced by CellEdited.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    GridModel(StringGrid &grid, bool editable, QObject *parent);
    // Notes come from the worksheet; markFont is the bold font of a marked cell. Either reader may
    // be empty.
    void ReadNotesFrom(MarkReader marks, ExplanationReader explanations, const QFont &markFont);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QString CornerText() const;
    // After the counts were set: rows and columns inserted or removed, and the header texts.
    void ShowNewSize();
    // After a command wrote data cells or their notes: one change for all shown cells.
    void ShowNewCells();

signals:
    // A data cell's text changed through the view.
    void CellEdited();

private:
    bool HoldsIndex(const QModelIndex &index) const;

    QVariant NoteData(const QModelIndex &index, int role) const;

    StringGrid &grid;
    const bool editable;
    MarkReader marks;
    ExplanationReader explanations;
    QFont markFont;
    // The counts the views know; they follow the store only through ShowNewSize.
    int shownRows;
    int shownCols;
};
