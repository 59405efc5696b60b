// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Another program holds the X clipboard and leaves whoever asks it waiting (tests/stuckclipboard.c):
// the matrix's context menu still opens at once, and a paste, after waiting for it, says that
// nothing came and changes nothing. Runs on an X server only (the helper's path in
// STUCK_CLIPBOARD).

#include "formdriver.h"
#include "texts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <memory>

class TestStuckClipboard : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void menuOpensAtOnce_data();
    void menuOpensAtOnce();
    void pasteSaysNothingCame_data();
    void pasteSaysNothingCame();

private:
    // Starts the helper in the mode, returns once it holds the clipboard and the window knows it.
    std::unique_ptr<QProcess> TakeClipboard(const QString &mode);
    void Modes();
    QStringList MatrixTexts() const;
};

void TestStuckClipboard::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    QVERIFY2(qEnvironmentVariableIsSet("STUCK_CLIPBOARD"), "STUCK_CLIPBOARD names the helper");
}

std::unique_ptr<QProcess> TestStuckClipboard::TakeClipboard(const QString &mode)
{
    auto helper = std::make_unique<QProcess>();
    helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper->start(qEnvironmentVariable("STUCK_CLIPBOARD"), {mode});
    if (!helper->waitForReadyRead(5000) || helper->readLine().trimmed() != "ready")
        qFatal("the clipboard helper did not start");
    // The window hears of the new owner through the X server.
    if (!QTest::qWaitFor([] { return !QGuiApplication::clipboard()->ownsClipboard(); }))
        qFatal("the window still owns the clipboard");
    QTest::qWait(100);
    return helper;
}

void TestStuckClipboard::Modes()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("answersNothing") << "silent";
    QTest::newRow("namesFormatsOnly") << "formats";
    QTest::newRow("diesWhileSending") << "dies";
}

QStringList TestStuckClipboard::MatrixTexts() const
{
    QStringList texts;
    for (int c = 1; c <= Matrix()->model()->columnCount(); ++c)
        for (int r = 1; r <= Matrix()->model()->rowCount(); ++r)
            texts << MatrixCell(c, r);
    return texts;
}

void TestStuckClipboard::menuOpensAtOnce_data() { Modes(); }

void TestStuckClipboard::menuOpensAtOnce()
{
    QFETCH(QString, mode);
    Random();
    QGuiApplication::clipboard()->setText("1"); // the window owned it first
    const auto helper = TakeClipboard(mode);
    ClickCell(2, 2);

    QElapsedTimer clock;
    qint64 openedAfter = -1;
    bool pasteEnabled = false;
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        openedAfter = clock.elapsed();
        for (const QAction *action : menu->actions())
            if (action->text() == Texts::PasteCommand())
                pasteEnabled = action->isEnabled();
        menu->close();
    });
    clock.start();
    QTest::keyClick(Matrix(), Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(openedAfter >= 0);
    QVERIFY2(openedAfter < 500, qPrintable(QString("the menu took %1 ms").arg(openedAfter)));
    QVERIFY(pasteEnabled); // as the keys are: the paste finds out
}

void TestStuckClipboard::pasteSaysNothingCame_data() { Modes(); }

void TestStuckClipboard::pasteSaysNothingCame()
{
    QFETCH(QString, mode);
    Random();
    const QStringList before = MatrixTexts();
    const auto helper = TakeClipboard(mode);
    ClickCell(1, 1);

    QElapsedTimer clock;
    clock.start();
    MessageAnswer answer(Qt::Key_Return);
    QTest::keyClick(Matrix(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(answer->shown);
    QCOMPARE(answer->text, Texts::ClipboardDidNotAnswer());
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QString("the paste waited %1 ms").arg(clock.elapsed())));
    QCOMPARE(MatrixTexts(), before);
    QVERIFY(Reactivate());
}

QTEST_MAIN(TestStuckClipboard)
#include "tst_stuckclipboard.moc"
