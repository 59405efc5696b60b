// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

class QIcon;

// The program's icon in the sizes a window uses: a grid with its header row and column and one
// highlighted column, the design of data/icons/*.svg.
QIcon ApplicationIcon();
