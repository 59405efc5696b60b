// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// Marks a function that checks a target's properties. It runs without coverage feedback: the
// fuzzer is to explore the code under test, not the checks' own branches (which would also add
// features that mean nothing), and uninstrumented the checks cost a fraction. The sanitizers
// still watch it.
#define FUZZ_CHECKS __attribute__((noinline, no_sanitize("coverage")))
