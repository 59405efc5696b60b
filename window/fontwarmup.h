// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include <thread>

// Where fonts come from fontconfig (Linux), reading its configuration and caches is the largest
// part of start-up; started before the application object, it overlaps with the toolkit's
// connection to the display. Elsewhere it does nothing. Joined before any window exists.
class FontWarmUp {
public:
    FontWarmUp();
    void Join();

private:
    std::thread reading;
};
