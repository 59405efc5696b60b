// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The command line over a folder of 10 x 10 matrix files. In this process, alternating, each
// round over all files: reading them alone (the core's file reader) against the whole command
// (read, check, process, report to /dev/null) in each format; the ratio is what processing and
// reporting add to the reading. Then the real program, run once over FILES and once over ten
// times as many: its wall time and peak resident memory (VmHWM), which must not grow with the
// number of files. Also both from the disk rather than the page cache (each file's cached pages
// dropped before each pass), as a folder just copied from a stick or a mail reads.
// Pin it to one core: taskset -c 0 build/bench/bench_commandline
// usage: bench_commandline [FILES] [ROUNDS]     (defaults: 1000, 21)
#include "commandline.h"
#include "namedfile.h"
#include "report.h"
#include "spawnedrun.h"
#include "workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QStringList MakeFiles(const QString &folder, int count)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(-50, 49);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QByteArray bytes;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                bytes += QByteArray::number(value(random)) + (c < 9 ? ',' : '\n');
        paths << QDir(folder).filePath(QStringLiteral("m%1.csv").arg(i, 5, 10, QLatin1Char('0')));
        QFile file(paths.back());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(paths.back()));
    }
    return paths;
}

// The files' pages out of the page cache, so that the next read of each goes to the disk.
void DropFromCache(const QStringList &files)
{
    for (const QString &file : files) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
        if (fd < 0)
            qFatal("cannot open %s", qPrintable(file));
        ::fsync(fd); // only clean pages can be dropped
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// The real program over the files, its report to /dev/null.
ProcessCost RunProgram(const QStringList &files)
{
    std::vector<std::string> arguments{RECTARRAYS_PROGRAM, "--process"};
    for (const QString &file : files)
        arguments.push_back(QFile::encodeName(file).toStdString());
    return RunToExit(std::move(arguments));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    QTemporaryDir folder;
    const QStringList files = MakeFiles(folder.path(), count);
    std::FILE *null = std::fopen("/dev/null", "w");

    std::vector<double> reading, text, csv, json;
    std::size_t bytesRead = 0;
    QElapsedTimer clock;
    CommandLineRequest request;
    request.mode = RunMode::Process;
    request.files = files;
    for (int round = 0; round < rounds; ++round) {
        clock.start();
        for (const QString &file : files)
            bytesRead += ReadNamedFile(file, stdin).bytes.size();
        reading.push_back(double(clock.nsecsElapsed()) / 1e6);
        for (const auto &[format, times] : {std::pair{ReportFormat::Text, &text}, std::pair{ReportFormat::Csv, &csv},
                                            std::pair{ReportFormat::Json, &json}}) {
            request.format = format;
            clock.start();
            if (ProcessFiles(request, stdin, null) != 0)
                qFatal("a file was not processed");
            times->push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    std::vector<double> readingFromDisk, textFromDisk;
    request.format = ReportFormat::Text;
    for (int round = 0; round < std::max(1, rounds / 4); ++round) {
        DropFromCache(files);
        clock.start();
        for (const QString &file : files)
            bytesRead += ReadNamedFile(file, stdin).bytes.size();
        readingFromDisk.push_back(double(clock.nsecsElapsed()) / 1e6);
        DropFromCache(files);
        clock.start();
        if (ProcessFiles(request, stdin, null) != 0)
            qFatal("a file was not processed");
        textFromDisk.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::fclose(null);
    const double read = Median(reading);
    if (bytesRead == 0)
        qFatal("no file was read");
    std::printf("%d files of 10 x 10 (%lld bytes each), medians of %d rounds, in this process:\n", count,
                static_cast<long long>(QFile(files.front()).size()), rounds);
    std::printf("  %-34s %8.2f ms\n", "reading alone", read);
    for (const auto &[name, times] : {std::pair{"--process (text)", &text}, std::pair{"--process --format csv", &csv},
                                      std::pair{"--process --format json", &json}})
        std::printf("  %-34s %8.2f ms  %.2f x reading\n", name, Median(*times), Median(*times) / read);
    const double readFromDisk = Median(readingFromDisk);
    std::printf("from the disk, medians of %zu rounds:\n", readingFromDisk.size());
    std::printf("  %-34s %8.2f ms\n", "reading alone", readFromDisk);
    std::printf("  %-34s %8.2f ms  %.2f x reading\n", "--process (text)", Median(textFromDisk),
                Median(textFromDisk) / readFromDisk);

    // The same matrices as .xlsx workbooks, as the program saves them; the program over both
    // forms alternating, medians of the rounds.
    QStringList workbooks;
    for (const QString &path : files) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        const QByteArray csvBytes = in.readAll();
        const std::string bytes =
            XlsxBytes(ReadTableText(std::string_view(csvBytes.constData(), std::size_t(csvBytes.size()))).block);
        workbooks << QString(path).replace(".csv", ".xlsx");
        QFile out(workbooks.back());
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            qFatal("cannot write %s", qPrintable(workbooks.back()));
    }
    std::vector<double> csvProgram, xlsxProgram;
    for (int round = 0; round < std::min(rounds, 15); ++round) {
        csvProgram.push_back(RunProgram(files).wallMs);
        xlsxProgram.push_back(RunProgram(workbooks).wallMs);
    }
    std::printf("the program over the %d files as CSV / as .xlsx (%lld bytes each), one call each, alternating:\n",
                count, static_cast<long long>(QFile(workbooks.front()).size()));
    std::printf("  %-34s %8.2f ms / %.2f ms  %.2f x\n", "--process", Median(csvProgram), Median(xlsxProgram),
                Median(xlsxProgram) / Median(csvProgram));

    const ProcessCost once = RunProgram(files);
    QStringList many;
    for (int i = 0; i < 10; ++i)
        many += files;
    const ProcessCost tenfold = RunProgram(many);
    const ProcessCost none = RunProgram({files.front()});
    std::printf("the program, one call (exit %d/%d/%d):\n", once.exitCode, tenfold.exitCode, none.exitCode);
    std::printf("  %-34s %8.2f ms  VmHWM %ld KiB\n", "1 file", none.wallMs, none.peakKiB);
    std::printf("  %-34s %8.2f ms  VmHWM %ld KiB\n", qPrintable(QStringLiteral("%1 files").arg(count)), once.wallMs,
                once.peakKiB);
    std::printf("  %-34s %8.2f ms  VmHWM %ld KiB\n", qPrintable(QStringLiteral("%1 files").arg(count * 10)),
                tenfold.wallMs, tenfold.peakKiB);
    return once.exitCode == 0 && tenfold.exitCode == 0 ? 0 : 1;
}
