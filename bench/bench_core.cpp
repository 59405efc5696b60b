// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The core's commands at full size, without any window.
#include "fullsheet.h"
#include "integertext.h"
#include "worksheet.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

void BM_ParseInteger(benchmark::State &state)
{
    // Signed, plain, blank-led and $-prefixed texts take turns, so one timing averages over the
    // six forms rather than favouring one.
    const std::array<std::string, 6> texts{"-37", "12", "0", "49", "  7", "$FF"};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseInteger(texts[i++ % texts.size()]));
}

// Means over the given number of rows: thirds never end, tenths do.
void BM_MeanText(benchmark::State &state)
{
    const double rows = double(state.range(0));
    int sum = 0;
    for (auto _ : state) {
        // The numerator starts at -10000 and climbs by 7, wrapping within -10000..10000; with 3
        // rows the first mean is -10000 / 3 = -3333.33...
        benchmark::DoNotOptimize(MeanText((sum % 20001 - 10000) / rows, ","));
        sum += 7;
    }
}

void BM_ProcessMatrix(benchmark::State &state)
{
    Worksheet sheet = FullSheet();
    for (auto _ : state) {
        // The same sheet is processed again on each pass, so after the first one it already holds
        // its results.
        benchmark::DoNotOptimize(ProcessMatrix(sheet, ","));
        benchmark::ClobberMemory();
    }
}

void BM_FillRandom(benchmark::State &state)
{
    Worksheet sheet = FullSheet();
    // Made before the loop, so seeding is not timed.
    const RandomDraw random = ClockSeededRandom();
    for (auto _ : state) {
        FillRandom(sheet, random);
        benchmark::ClobberMemory();
    }
}

void BM_ClearMatrix(benchmark::State &state)
{
    Worksheet sheet = FullSheet();
    for (auto _ : state) {
        // Only the first pass meets the filled matrix; later ones clear an already cleared one.
        ClearMatrix(sheet);
        benchmark::ClobberMemory();
    }
}

void BM_SetMatrixSize(benchmark::State &state)
{
    Worksheet sheet = FullSheet();
    int rows = 10;
    for (auto _ : state) {
        SetMatrixSize(sheet, rows, 10);
        // The first call repeats the existing 10 rows; after it 9 and 10 alternate, so each call
        // changes the size.
        rows = rows == 10 ? 9 : 10;
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_ParseInteger);
BENCHMARK(BM_MeanText)->Arg(3)->Arg(10);
BENCHMARK(BM_ProcessMatrix);
BENCHMARK(BM_FillRandom);
BENCHMARK(BM_ClearMatrix);
BENCHMARK(BM_SetMatrixSize);
BENCHMARK_MAIN();
