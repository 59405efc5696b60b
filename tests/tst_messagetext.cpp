// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The message box sets its letters evenly, each at its own advance: a font engine that snaps every
// letter to a whole pixel leaves uneven gaps (Windows' own engine under Wine left one after "Не").

#include "formdriver.h"
#include "messagebox.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <vector>

namespace {

// Where the ink of each letter in a line of dark text on a plain ground is centred, from the left,
// for letters that stand apart (blank columns between them).
std::vector<double> LetterCentres(const QImage &image)
{
    const int ground = qGray(image.pixel(0, 0));
    std::vector<double> centres;
    double ink = 0, moment = 0;
    for (int x = 0; x < image.width(); ++x) {
        double column = 0;
        for (int y = 0; y < image.height(); ++y)
            column += std::abs(ground - qGray(image.pixel(x, y)));
        if (column > 0) {
            ink += column;
            moment += column * (x + 0.5);
        } else if (ink > 0) {
            centres.push_back(moment / ink);
            ink = moment = 0;
        }
    }
    if (ink > 0)
        centres.push_back(moment / ink);
    return centres;
}

} // namespace

class TestMessageText : public QObject, private FormDriver {
    Q_OBJECT

public:
    static void initMain() { PrepareApplicationStart(); } // as the program starts

private slots:
    void initTestCase() { QApplication::setFont(TForm1::FormFont()); } // as the program does
    void init() { QVERIFY(OpenForm()); }
    void cleanup() { form.reset(); }
    void lettersStandAtTheirAdvances_data();
    void lettersStandAtTheirAdvances();
};

void TestMessageText::lettersStandAtTheirAdvances_data()
{
    QTest::addColumn<QString>("letter");
    // Letters of the program's messages, whose advances end in fractions of a pixel.
    for (const char *letter : {"е", "и", "о", "д"})
        QTest::newRow(letter) << QString::fromUtf8(letter);
}

void TestMessageText::lettersStandAtTheirAdvances()
{
    QFETCH(QString, letter);
    // One letter again and again with spaces between, so that each stands alone in the image and
    // their centres must lie one advance of letter and space apart.
    const int count = 12;
    QStringList letters;
    for (int i = 0; i < count; ++i)
        letters << letter;
    const QString text = letters.join(u' ');

    QImage shot;
    QFont font;
    QTimer poll;
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            shot = label->grab().toImage();
            font = label->font();
        }
        box->close();
    });
    poll.start();
    QTimer safety; // a box left open would block the test
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, &safety, [] {
        if (QWidget *open = QApplication::activeModalWidget())
            open->close();
    });
    safety.start(5000);
    ShowMessage(form.get(), text);
    QVERIFY2(!shot.isNull(), "the message box showed no text");

    const std::vector<double> centres = LetterCentres(shot);
    QCOMPARE(int(centres.size()), count);
    const double advance = QFontMetricsF(font).horizontalAdvance(letter + u' ') * shot.devicePixelRatio();
    for (int i = 1; i < count; ++i) {
        const double step = centres[std::size_t(i)] - centres[std::size_t(i) - 1];
        // A quarter-pixel glyph cache and anti-aliasing put a letter up to a quarter pixel off its
        // place; letters snapped to whole pixels are half a pixel off or more somewhere in the line.
        QVERIFY2(std::abs(step - advance) < 0.4,
                 qPrintable(QStringLiteral("letter %1 stands %2 px after the one before, its advance is %3 px")
                                .arg(i + 1)
                                .arg(step)
                                .arg(advance)));
    }
}

QTEST_MAIN(TestMessageText)
#include "tst_messagetext.moc"
