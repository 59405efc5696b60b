// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// The decimal separator of the user's regional settings (the default QLocale), as UTF-8 for the
// core: the means of the window, the clipboard, the page and the text report are written with it.
std::string LocaleDecimalSeparator();
