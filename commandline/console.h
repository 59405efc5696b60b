// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// A GUI program on Windows starts without standard streams: a run from a console writes to the
// console it was started from, and reads standard input as bytes. Elsewhere the streams are there.
void AttachToStartingConsole();
