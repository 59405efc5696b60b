// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "fontwarmup.h"

// The platform's own font system starts with the application; there is nothing to overlap.
FontWarmUp::FontWarmUp() = default;

void FontWarmUp::Join() {}
