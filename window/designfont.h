// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>

// The font the form was laid out in, at the given pixel size: the family that sets every label at
// the width it was laid out for on this system.
QFont DesignFont(int pixelSize);
