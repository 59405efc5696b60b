// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// Settings that must be made before the application object exists, so that the window starts the
// same way under every Qt generation: it follows the desktop's scale, fractional scales included,
// and loads no OpenGL; on Windows it draws text with FreeType. The program, the start-up baseline
// and the widget tests all call it first.
void PrepareApplicationStart();
