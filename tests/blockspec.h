// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// Blocks of cell texts written short in test tables: "a|b/c|d" is {{a, b}, {c, d}}, "-" a block
// of no rows.

#include "blocktext.h"

#include <QString>
#include <QStringList>

inline Block Parse(const QString &spec)
{
    Block block;
    if (spec == u"-")
        return block;
    for (const QString &row : spec.split('/'))
        for (std::vector<std::string> &cells = block.emplace_back(); const QString &cell : row.split('|'))
            cells.push_back(cell.toStdString());
    return block;
}

inline QString Spec(const Block &block)
{
    QStringList rows;
    for (const auto &row : block) {
        QStringList cells;
        for (const std::string &cell : row)
            cells << QString::fromStdString(cell);
        rows << cells.join('|');
    }
    return block.empty() ? QStringLiteral("-") : rows.join('/');
}
