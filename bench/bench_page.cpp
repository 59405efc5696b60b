// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The printed page of a processed 10 x 10 matrix: worded, and written as a whole PDF file.
// usage: bench_page [--keep DIR] [Google Benchmark options]; --keep also leaves the A4 and the
// Letter page in DIR (page-a4.pdf, page-letter.pdf) to look at.
#include "fullsheet.h"
#include "page.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

Worksheet ProcessedSheet()
{
    Worksheet sheet = FullSheet();
    ProcessMatrix(sheet, ",");
    return sheet;
}

void BM_DescribeMatrixPage(benchmark::State &state)
{
    const Worksheet sheet = ProcessedSheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(DescribeMatrixPage(sheet, QStringLiteral("matrix.csv"), QDate(2026, 5, 14)));
}

void BM_WriteMatrixPdf(benchmark::State &state)
{
    const Worksheet sheet = ProcessedSheet();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    for (auto _ : state) {
        const PageContent content = DescribeMatrixPage(sheet, QStringLiteral("matrix.csv"), QDate(2026, 5, 14));
        if (!WriteMatrixPdf(path, content, QPageSize(QPageSize::A4), nullptr))
            state.SkipWithError("the PDF was not written");
    }
}

} // namespace

BENCHMARK(BM_DescribeMatrixPage);
BENCHMARK(BM_WriteMatrixPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv); // fonts; QT_QPA_PLATFORM=offscreen needs no display
    if (argc > 2 && std::strcmp(argv[1], "--keep") == 0) {
        const QDir keep(QString::fromLocal8Bit(argv[2]));
        const PageContent content =
            DescribeMatrixPage(ProcessedSheet(), QStringLiteral("matrix.csv"), QDate(2026, 5, 14));
        WriteMatrixPdf(keep.filePath(QStringLiteral("page-a4.pdf")), content, QPageSize(QPageSize::A4), nullptr);
        WriteMatrixPdf(keep.filePath(QStringLiteral("page-letter.pdf")), content, QPageSize(QPageSize::Letter),
                       nullptr);
        argc -= 2;
        argv += 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
