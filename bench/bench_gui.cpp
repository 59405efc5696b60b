// Each command at 10 x 10 in the real window (offscreen): the handler, from the button's released
// signal or the Enter key reaching the box to the handler's end (no painting), and input to
// repainted window.
// Prints median and the 10th..90th percentile.
// usage: bench_gui [REPETITIONS]
#include "Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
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

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    auto *rows = form.findChild<QLineEdit *>("Edit1");
    auto *cols = form.findChild<QLineEdit *>("Edit2");
    rows->setText("10");
    cols->setText("10");
    QTest::keyClick(cols, Qt::Key_Return);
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
        {"Обработка", click("Button4")},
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
    return 0;
}
