// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Each command at 10 x 10 in the real window (offscreen): the handler, from the button's released
// signal or the Enter key reaching the box to the handler's end (no painting), and input to
// repainted window; then copy, paste, clear, undo and redo through their actions (no painting);
// "Обработка" both on a changed matrix (after Random; the Random click is not timed) and on an
// unchanged one. Prints median and the 10th..90th percentile. The memory mode instead runs COUNT
// changing commands in a row in this fresh process (each an undo step) and prints the peak
// resident memory before and after.
// usage: bench_gui [REPETITIONS] | bench_gui memory COUNT
#include "Unit1.h"
#include "startup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Counts paint events in the window, so that a repaint is known to have happened, and notes
// when Enter reaches a count box.
class EventWatch : public QObject {
public:
    int paints = 0;
    QElapsedTimer sinceInput;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched) &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
            sinceInput.start();
        return QObject::eventFilter(watched, event);
    }
};

struct Spread {
    double median, low, high;
};

Spread Percentiles(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return values[std::size_t(q * double(values.size() - 1))]; };
    return {at(0.5), at(0.1), at(0.9)};
}

// Peak resident memory of this process so far, in KiB.
long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

QAction *FindAction(QWidget *owner, const QString &text)
{
    for (QAction *action : owner->actions())
        if (action->text() == text)
            return action;
    std::fprintf(stderr, "no action %s\n", qPrintable(text));
    std::exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareApplicationStart();
    QApplication application(argc, argv);
    const bool memoryMode = argc > 2 && std::string(argv[1]) == "memory";
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[memoryMode ? 2 : 1])) : 1000;

    const long startPeak = PeakResidentKiB();
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    auto *rows = form.findChild<QLineEdit *>("Edit1");
    auto *cols = form.findChild<QLineEdit *>("Edit2");
    rows->setText("10");
    cols->setText("10");
    QTest::keyClick(cols, Qt::Key_Return);
    if (memoryMode) {
        // Changing commands in a row, every one an undo step, in a process that did nothing else.
        QApplication::processEvents();
        const long before = PeakResidentKiB();
        for (int i = 0; i < repetitions; ++i) {
            QTest::mouseClick(form.findChild<QPushButton *>(i % 2 ? "Button4" : "Button1"), Qt::LeftButton);
            QApplication::processEvents();
        }
        const long after = PeakResidentKiB();
        std::printf("peak resident memory: %.1f MiB at start, %.1f MiB with the window, %.1f MiB after %d "
                    "commands (+%.2f MiB)\n",
                    double(startPeak) / 1024, double(before) / 1024, double(after) / 1024, repetitions,
                    double(after - before) / 1024);
        return 0;
    }
    EventWatch watch;
    application.installEventFilter(&watch);
    // Connected after the window's own handlers, so these run when a handler has returned.
    qint64 handled = 0;
    const auto handlerEnd = [&watch, &handled] { handled = watch.sinceInput.nsecsElapsed(); };
    // A button repaints itself at once on release, before it emits released and then clicked: the
    // handler's time runs from released.
    for (const char *name : {"Button1", "Button2", "Button4"}) {
        auto *button = form.findChild<QPushButton *>(name);
        QObject::connect(button, &QPushButton::released, &form, [&watch] { watch.sinceInput.start(); });
        QObject::connect(button, &QPushButton::clicked, &form, handlerEnd);
    }
    QObject::connect(cols, &QLineEdit::returnPressed, &form, handlerEnd);

    const auto click = [&form](const char *name) {
        return [button = form.findChild<QPushButton *>(name)] { QTest::mouseClick(button, Qt::LeftButton); };
    };
    bool nine = false;
    const std::vector<std::pair<const char *, std::function<void()>>> commands{
        {"Обработка after Random",
         [random = click("Button1"), process = click("Button4")] {
             random();
             process();
         }},
        {"Обработка (unchanged)", click("Button4")},
        {"Random", click("Button1")},
        {"New", click("Button2")},
        {"Enter (10 x 10 again)", [cols] { QTest::keyClick(cols, Qt::Key_Return); }},
        {"Enter (9 <-> 10 rows)",
         [rows, cols, &nine] {
             rows->setText((nine = !nine) ? "9" : "10");
             QTest::keyClick(cols, Qt::Key_Return);
         }},
    };

    std::printf("%d repetitions a command, 10 x 10; microseconds: median (10th..90th percentile)\n", repetitions);
    std::printf("%-24s %-26s %s\n", "command", "handler", "input to repainted");
    QElapsedTimer timer;
    for (const auto &[name, run] : commands) {
        std::vector<double> handler, repainted;
        for (int i = 0; i < repetitions; ++i) {
            QApplication::processEvents(); // nothing left over from the last round
            watch.paints = 0;
            timer.start();
            run();
            QApplication::processEvents(); // delivers the update request: the window repaints
            const qint64 painted = timer.nsecsElapsed();
            if (watch.paints == 0) {
                std::fprintf(stderr, "%s: no repaint\n", name);
                return 1;
            }
            handler.push_back(double(handled) / 1e3);
            repainted.push_back(double(painted) / 1e3);
        }
        const Spread h = Percentiles(handler), p = Percentiles(repainted);
        char first[64], second[64];
        std::snprintf(first, sizeof first, "%.1f (%.1f..%.1f)", h.median, h.low, h.high);
        std::snprintf(second, sizeof second, "%.1f (%.1f..%.1f)", p.median, p.low, p.high);
        // Padded by characters, not bytes: the names are UTF-8.
        std::printf("%s %-26s %s\n", QString::fromUtf8(name).leftJustified(24).toUtf8().constData(), first, second);
    }

    // The editing actions, timed from trigger to return: the handler and its announcements.
    auto *grid = form.findChild<QTableView *>("StringGrid1");
    grid->setFocus();
    grid->selectAll();
    QAction *copy = FindAction(grid, QStringLiteral("Копировать"));
    QAction *paste = FindAction(grid, QStringLiteral("Вставить"));
    QAction *clear = FindAction(grid, QStringLiteral("Очистить"));
    QAction *undo = FindAction(grid, QStringLiteral("Отменить"));
    QAction *redo = FindAction(grid, QStringLiteral("Повторить"));
    QString block;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            block += QString::number(r * 10 + c - 50) + (c < 9 ? u'\t' : u'\n');
    const auto timed = [](QAction *action) {
        QElapsedTimer clock;
        clock.start();
        action->trigger();
        return double(clock.nsecsElapsed()) / 1e3;
    };
    std::printf("\n%-24s %s\n", "action at 10 x 10", "handler");
    std::vector<double> copied, pasted, cleared, undone, redone;
    for (int i = 0; i < repetitions; ++i) {
        QApplication::processEvents();
        copied.push_back(timed(copy));
        QGuiApplication::clipboard()->setText(block);
        QApplication::processEvents();
        pasted.push_back(timed(paste));  // the same block again: announced, no step
        cleared.push_back(timed(clear)); // a step
        undone.push_back(timed(undo));
        redone.push_back(timed(redo));
        undo->trigger(); // back to the pasted block for the next round
        QApplication::processEvents();
    }
    for (const auto &[name, values] : {std::pair{"copy", &copied},
                                       {"paste (block of 100)", &pasted},
                                       {"clear (100 cells)", &cleared},
                                       {"undo", &undone},
                                       {"redo", &redone}}) {
        const Spread h = Percentiles(*values);
        std::printf("%-24s %.1f (%.1f..%.1f)\n", name, h.median, h.low, h.high);
    }

    return 0;
}
