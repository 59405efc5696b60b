// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The history under hostile use, in the real window (offscreen unless QT_QPA_PLATFORM says
// otherwise): every cell of the 10 x 10 matrix gets a 64 KiB text by a paste of its own, then the
// row count changes 100 times, so that every kept undo step holds worksheets full of big cells.
// Prints the resident memory against the start after each phase, then the time from input to the
// repainted window of a count change, Random, Ctrl+Z (bringing the big cells back) and copying all
// cells.
// usage: bench_history [ROUNDS]
#include "Unit1.h"
#include "startup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// From /proc/self/status, in KiB: "VmRSS:" now, "VmHWM:" the peak so far.
double StatusMiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::char_traits<char>::length(field))) / 1024;
    return 0;
}

// The largest text a paste takes, as one cell: no tab, no line feed, no blank to split on.
QString BigCellText(int seed)
{
    std::string text(64 * 1024, '0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = char('0' + (i * 7 + std::size_t(seed)) % 10);
    return QString::fromLatin1(text.data(), int(text.size()));
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareApplicationStart();
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

    TForm1 form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    QApplication::processEvents();
    const double start = StatusMiB("VmRSS:");
    auto *grid = form.findChild<QTableView *>("StringGrid1");
    auto *rows = form.findChild<QLineEdit *>("Edit1");
    auto *cols = form.findChild<QLineEdit *>("Edit2");
    auto *random = form.findChild<QPushButton *>("Button1");
    const auto report = [start](const char *after) {
        std::printf("%-34s resident %6.1f MiB (%+6.1f), peak %6.1f MiB\n", after, StatusMiB("VmRSS:"),
                    StatusMiB("VmRSS:") - start, StatusMiB("VmHWM:"));
    };
    report("start");

    rows->setText("10");
    cols->setText("10");
    QTest::keyClick(cols, Qt::Key_Return);
    grid->setFocus();
    std::vector<double> pastes;
    QElapsedTimer timer;
    for (int i = 0; i < 100; ++i) {
        QGuiApplication::clipboard()->setText(BigCellText(i));
        grid->setCurrentIndex(grid->model()->index(i % 10, i / 10));
        QApplication::processEvents();
        timer.start();
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        pastes.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    if (grid->model()->rowCount() != 10 || grid->model()->index(9, 9).data().toString().size() != 64 * 1024) {
        std::fprintf(stderr, "the pastes did not fill the matrix\n");
        return 1;
    }
    report("after 100 pastes of 64 KiB cells");

    bool nine = false;
    const auto countChange = [&] {
        rows->setText((nine = !nine) ? "9" : "10");
        cols->setText("10");
        QTest::keyClick(cols, Qt::Key_Return);
    };
    for (int i = 0; i < 100; ++i) {
        countChange();
        QApplication::processEvents();
    }
    report("after 100 count changes");

    const std::vector<std::pair<const char *, std::function<void()>>> commands{
        {"count change (Enter)", countChange},
        {"Random", [random] { QTest::mouseClick(random, Qt::LeftButton); }},
        {"Ctrl+Z (the big cells back)",
         [grid] {
             grid->setFocus();
             QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
         }},
        {"copy all (Ctrl+C)",
         [grid] {
             grid->setFocus();
             grid->selectAll();
             QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
         }},
    };
    std::vector<std::vector<double>> times(commands.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            QApplication::processEvents();
            timer.start();
            commands[i].second();
            QApplication::processEvents(); // the window repaints
            times[i].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    report("after the timed rounds");
    std::printf("\n%d rounds; input to repainted window, milliseconds: median, worst\n", rounds);
    std::printf("%-34s %8.2f %8.2f\n", "paste of a 64 KiB cell (filling)", Median(pastes),
                *std::max_element(pastes.begin(), pastes.end()));
    for (std::size_t i = 0; i < commands.size(); ++i)
        std::printf("%-34s %8.2f %8.2f\n", commands[i].first, Median(times[i]),
                    *std::max_element(times[i].begin(), times[i].end()));
    // What another program pasting the copy would get.
    if (QGuiApplication::clipboard()->text().size() < 90 * 64 * 1024) {
        std::fprintf(stderr, "copy all did not copy the big cells\n");
        return 1;
    }
    return 0;
}
