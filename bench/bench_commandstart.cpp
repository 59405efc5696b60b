// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The command line's start-up against its floor: `rectarrays --process FILE` of one 10 x 10 file and
// `rectarrays --version` against a QCoreApplication that reads the same file (coreapp), run in turn,
// output to /dev/null; medians of the wall times from spawn to exit, and the peak resident memory.
// Pin it to one core: taskset -c 0 build/bench/bench_commandstart
// usage: bench_commandstart [RUNS] [PROGRAM]     (defaults: 50, the build's program)
#include "spawnedrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Cost = ProcessCost;

template <typename Get>
double Median(const std::vector<Cost> &costs, Get get)
{
    std::vector<double> values;
    for (const Cost &cost : costs)
        values.push_back(double(get(cost)));
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const std::string program = argc > 2 ? argv[2] : RECTARRAYS_PROGRAM;
    QTemporaryDir folder;
    const std::string file = QFile::encodeName(QDir(folder.path()).filePath(QStringLiteral("m.csv"))).toStdString();
    {
        QFile matrix(QString::fromStdString(file));
        QByteArray bytes;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                bytes += QByteArray::number((r * 37 + c * 11) % 100 - 50) + (c < 9 ? ',' : '\n');
        if (!matrix.open(QIODevice::WriteOnly) || matrix.write(bytes) != bytes.size())
            return 2;
    }
    const std::vector<std::vector<std::string>> commands{
        {COREAPP_PROGRAM, file}, {program, "--process", file}, {program, "--version"}};
    const char *names[] = {"QCoreApplication reading the file", "rectarrays --process FILE", "rectarrays --version"};
    std::vector<std::vector<Cost>> costs(commands.size());
    for (int run = 0; run < runs + 3; ++run)
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const Cost cost = RunToExit(commands[i]);
            if (cost.exitCode != 0) {
                std::fprintf(stderr, "%s exited %d\n", names[i], cost.exitCode);
                return 1;
            }
            if (run >= 3) // the first runs warm the page cache
                costs[i].push_back(cost);
        }
    std::printf("%s: medians of %d runs each, in turn\n", program.c_str(), runs);
    const double floor = Median(costs[0], [](const Cost &cost) { return cost.wallMs; });
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const double ms = Median(costs[i], [](const Cost &cost) { return cost.wallMs; });
        std::printf("  %-36s %7.2f ms  %.2f x  VmHWM %.0f KiB\n", names[i], ms, ms / floor,
                    Median(costs[i], [](const Cost &cost) { return cost.peakKiB; }));
    }
    return 0;
}
