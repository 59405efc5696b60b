// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp() : reading([] { FcInit(); }) {}

void FontWarmUp::Join() { reading.join(); }
