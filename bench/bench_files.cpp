// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Opening and saving a 10 x 10 matrix file in the real window (offscreen), dialogs aside: open is
// the window's open of a named file (read, checked, one undo step, shown), alternating two files
// so that every open changes the matrix, and once more from a file dragged in and dropped (the
// open is queued after the drop); save is Ctrl+S to the file last saved (cells written, synced and put in place).
// Prints median and the 10th..90th percentile. usage: bench_files [REPETITIONS] [FOLDER]     (defaults: 1000, a new
// temporary folder)
#include "Unit1.h"
#include "startup.h"
#include "tabletext.h"
#include "workbook.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

void Report(const char *what, std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[std::size_t(q * double(micros.size() - 1))]; };
    std::printf("%-40s %8.1f (%.1f..%.1f)\n", what, at(0.5), at(0.1), at(0.9));
}

std::vector<double> Timed(int repetitions, const std::function<void(int)> &run)
{
    std::vector<double> micros;
    QElapsedTimer clock;
    for (int i = 0; i < repetitions; ++i) {
        QApplication::processEvents(); // nothing left over from the last round
        clock.start();
        run(i);
        micros.push_back(double(clock.nsecsElapsed()) / 1e3);
    }
    return micros;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareApplicationStart();
    QApplication application(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    QTemporaryDir temporary;
    const QDir folder(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path());

    // Two 10 x 10 files of three-digit numbers, the widest a random fill writes.
    QStringList paths;
    for (int file = 0; file < 2; ++file) {
        paths << folder.filePath(QStringLiteral("bench%1.csv").arg(file));
        QByteArray text;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                text += QByteArray::number((r * 10 + c) * (file ? -1 : 1) % 50 - 50 * file) + (c < 9 ? "," : "\n");
        QFile out(paths.back());
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
            return 1;
    }

    // The same two as workbooks, as the program saves them.
    QStringList workbooks[2];
    for (int file = 0; file < 2; ++file) {
        QFile in(paths[file]);
        if (!in.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray csv = in.readAll();
        const Block block = ReadTableText(std::string_view(csv.constData(), std::size_t(csv.size()))).block;
        for (const auto &[suffix, bytes] : {std::pair("xlsx", XlsxBytes(block)), std::pair("ods", OdsBytes(block))}) {
            workbooks[suffix == std::string_view("xlsx") ? 0 : 1]
                << folder.filePath(QStringLiteral("bench%1.%2").arg(file).arg(QLatin1String(suffix)));
            QFile out(workbooks[suffix == std::string_view("xlsx") ? 0 : 1].back());
            if (!out.open(QIODevice::WriteOnly) ||
                out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
                return 1;
        }
    }

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    auto *grid = form.findChild<QTableView *>(QStringLiteral("StringGrid1"));
    std::printf("%d repetitions, 10 x 10, files in %s; microseconds: median (10th..90th percentile)\n", repetitions,
                qPrintable(QDir::toNativeSeparators(folder.path())));

    Report("open (read, check, undo step, shown)", Timed(repetitions, [&](int i) {
               form.OpenStartFile({QString(), paths[i % 2]});
           }));

    Report("open .xlsx", Timed(repetitions, [&](int i) { form.OpenStartFile({QString(), workbooks[0][i % 2]}); }));
    Report("open .ods", Timed(repetitions, [&](int i) { form.OpenStartFile({QString(), workbooks[1][i % 2]}); }));

    QMimeData dropped[2];
    for (int file = 0; file < 2; ++file)
        dropped[file].setUrls({QUrl::fromLocalFile(paths[file])});
    Report("drag in and drop (the queued open included)", Timed(repetitions, [&](int i) {
               const QPoint at = grid->viewport()->rect().center();
               QDragEnterEvent enter(at, Qt::CopyAction, &dropped[i % 2], Qt::LeftButton, Qt::NoModifier);
               QApplication::sendEvent(grid->viewport(), &enter);
               QDropEvent drop(at, Qt::CopyAction, &dropped[i % 2], Qt::LeftButton, Qt::NoModifier);
               QApplication::sendEvent(grid->viewport(), &drop);
               QApplication::processEvents(); // the queued open, then the repaint
           }));

    // The file last opened is the one Ctrl+S writes.
    Report("Ctrl+S (written, synced, replaced)",
           Timed(repetitions, [&](int) { QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier); }));
    return 0;
}
