// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Every text of the window and its boxes stands out from what is behind it, under the desktop's
// colour scheme too: the form keeps its own light background, so what is drawn straight on it must
// not take a dark scheme's light text. Read on the window's pixels, as a user sees them.
//
// With CONTRAST_SCHEME naming a qt6ct (Qt 5: qt5ct) colour scheme file, the window runs under that
// platform theme, which hands the scheme to Qt as a user's desktop does; without it, under Qt's own
// palette.

#include "formdriver.h"
#include "messagebox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <map>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
const char *const ThemeName = "qt6ct";
#else
const char *const ThemeName = "qt5ct";
#endif

QString SchemePath() { return qEnvironmentVariable("CONTRAST_SCHEME"); }

bool UnderWine()
{
#if defined(Q_OS_WIN)
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

// The theme reads its settings from the user's configuration folder: a folder of the test's own,
// made before the application object loads the theme.
QTemporaryDir *ThemeSettings()
{
    static QTemporaryDir folder;
    return &folder;
}

void UseSchemeThroughTheme()
{
    if (SchemePath().isEmpty())
        return;
    const QString theme = QString::fromLatin1(ThemeName);
    QDir(ThemeSettings()->path()).mkpath(theme);
    QSettings settings(ThemeSettings()->path() + u'/' + theme + u'/' + theme + QStringLiteral(".conf"),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("Appearance/custom_palette"), true);
    settings.setValue(QStringLiteral("Appearance/color_scheme_path"), SchemePath());
    settings.setValue(QStringLiteral("Appearance/style"), QStringLiteral("Fusion"));
    settings.sync();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ThemeSettings()->path()));
    qputenv("QT_QPA_PLATFORMTHEME", ThemeName);
}

// The scheme's active colours, one a palette role in the roles' order.
QList<QColor> SchemeColours()
{
    QSettings scheme(SchemePath(), QSettings::IniFormat);
    QList<QColor> colours;
    for (const QString &name : scheme.value(QStringLiteral("ColorScheme/active_colors")).toStringList())
        colours << QColor(name.trimmed());
    return colours;
}

// WCAG's relative luminance and contrast ratio.
double Luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text in an area of a window's image: the ground is the area's commonest colour, the text's
// colour the pixel that stands out from it the most (a glyph's stem covers whole pixels somewhere).
struct Ink {
    QRgb ground = 0;
    QRgb text = 0;
    double contrast = 1;
};

Ink ReadInk(const QImage &shot, const QRect &area)
{
    std::map<QRgb, int> counts;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xff000000u];
    Ink ink;
    int most = 0;
    for (const auto &[colour, count] : counts)
        if (count > most)
            most = count, ink.ground = colour;
    ink.text = ink.ground;
    for (const auto &[colour, count] : counts)
        if (Contrast(colour, ink.ground) > ink.contrast)
            ink.contrast = Contrast(colour, ink.ground), ink.text = colour;
    return ink;
}

// A widget's area in its window's image.
QRect AreaIn(const QImage &shot, QWidget *widget, QRect area, int inset)
{
    area.moveTopLeft(widget->mapTo(widget->window(), area.topLeft()));
    area.adjust(inset, inset, -inset, -inset);
    const qreal scale = shot.devicePixelRatio();
    return QRect(QPoint(int(area.left() * scale), int(area.top() * scale)),
                 QPoint(int((area.right() + 1) * scale) - 1, int((area.bottom() + 1) * scale) - 1));
}

// What a sample reads: the window's image and the text's area in it.
struct Sample {
    QImage shot;
    QRect area;
};

Sample OfWidget(QWidget *widget, int inset = 2)
{
    const QImage shot = widget->window()->grab().toImage();
    return {shot, AreaIn(shot, widget, widget->rect(), inset)};
}

Sample OfCell(QTableView *grid, int col, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
    const QImage shot = grid->window()->grab().toImage();
    return {shot, AreaIn(shot, grid->viewport(), cell, 2)};
}

Sample OfHeader(QHeaderView *header, int section)
{
    const QImage shot = header->window()->grab().toImage();
    const int at = header->sectionViewportPosition(section), size = header->sectionSize(section);
    const QRect rect = header->orientation() == Qt::Horizontal ? QRect(at, 0, size, header->height())
                                                               : QRect(0, at, header->width(), size);
    return {shot, AreaIn(shot, header->viewport(), rect, 2)};
}

// The tooltip a cell shows when the pointer rests on it.
Sample OfCellToolTip(QTableView *grid, int col, int row)
{
    QToolTip::hideText();
    const QPoint at = grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
    QHelpEvent ask(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid->viewport(), &ask);
    QTest::qWait(50); // shown in full, as the user reads it
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible())
            return OfWidget(window, 3);
    return {};
}

// A part of a modal box, read while the box is open; the box is closed after.
Sample OfModalBox(const std::function<void()> &open, const std::function<QWidget *(QMessageBox *)> &part, int inset = 0)
{
    Sample sample;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        if (QWidget *shown = part(box))
            sample = OfWidget(shown, inset);
        box->reject();
    });
    poll.start();
    QTimer safety; // a box left open would block the test
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &safety, [] {
        if (QWidget *left = QApplication::activeModalWidget())
            left->close();
    });
    safety.start(5000);
    open();
    return sample;
}

QWidget *BoxLabel(QMessageBox *box, const char *name) { return box->findChild<QLabel *>(QString::fromLatin1(name)); }

QWidget *BoxButton(QMessageBox *box, int index)
{
    const QList<QAbstractButton *> buttons = box->buttons();
    return index < buttons.size() ? buttons[index] : nullptr;
}

} // namespace

class TestContrast : public QObject, private FormDriver {
    Q_OBJECT

public:
    static void initMain()
    {
        PrepareApplicationStart(); // as the program starts
        UseSchemeThroughTheme();
    }

private slots:
    void initTestCase();
    void init();
    void cleanup() { form.reset(); }
    void textStandsOut_data();
    void textStandsOut();

private:
    using Sampler = std::function<Sample(TestContrast &)>;
    static std::map<QString, Sampler> &Samplers();
};

void TestContrast::initTestCase()
{
    QApplication::setFont(TForm1::FormFont()); // as the program does
    // A tooltip read as it stands once shown, not halfway through fading in (Windows fades them).
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    if (SchemePath().isEmpty())
        return;
    // Without the theme the window would be read under Qt's own palette and pass for nothing.
    const QList<QColor> scheme = SchemeColours();
    QVERIFY2(scheme.size() > QPalette::Window, qPrintable(QStringLiteral("no colours in ") + SchemePath()));
    const QPalette shown = QApplication::palette();
    QVERIFY2(shown.color(QPalette::Window) == scheme[QPalette::Window] &&
                 shown.color(QPalette::WindowText) == scheme[QPalette::WindowText],
             qPrintable(QStringLiteral("the colour scheme did not reach the window: install the package %1 "
                                       "(bash scripts/install-deps.sh --tests installs what every test needs)")
                            .arg(QString::fromLatin1(ThemeName))));
}

void TestContrast::init()
{
    QVERIFY(OpenForm());
    // A known matrix: MIN in the top-left cell, MAX in the bottom-right one.
    QStringList values;
    for (int i = 1; i <= 16; ++i)
        values << QString::number(i);
    FillCells(4, values);
    ClickCell(2, 3); // the current cell away from the ones read
    Process();
    QVERIFY(!MaxBox()->text().isEmpty());
}

std::map<QString, TestContrast::Sampler> &TestContrast::Samplers()
{
    static std::map<QString, Sampler> samplers = [] {
        std::map<QString, Sampler> all;
        for (const Role role :
             {Role::Title, Role::MatrixLabel, Role::RowCountLabel, Role::ColumnCountLabel, Role::MeansLabel,
              Role::MaxLabel, Role::MinLabel, Role::RowCountBox, Role::ColumnCountBox, Role::MaxBox, Role::MinBox,
              Role::RandomButton, Role::NewButton, Role::ExitButton, Role::ProcessButton})
            all[ObjectName(role)] = [role](TestContrast &test) {
                QWidget *control = test.Widget(role);
                // Inside the frames of boxes and buttons, so that only the text stands out.
                const bool framed = !qobject_cast<QLabel *>(control);
                return OfWidget(control, framed ? 4 : 0);
            };
        all[QStringLiteral("matrix cell")] = [](TestContrast &test) { return OfCell(test.Matrix(), 3, 1); };
        all[QStringLiteral("MAX cell")] = [](TestContrast &test) { return OfCell(test.Matrix(), 4, 4); };
        all[QStringLiteral("MIN cell")] = [](TestContrast &test) { return OfCell(test.Matrix(), 1, 1); };
        all[QStringLiteral("matrix column header")] = [](TestContrast &test) {
            return OfHeader(test.Matrix()->horizontalHeader(), 1);
        };
        all[QStringLiteral("matrix row header")] = [](TestContrast &test) {
            return OfHeader(test.Matrix()->verticalHeader(), 1);
        };
        all[QStringLiteral("mean cell")] = [](TestContrast &test) { return OfCell(test.Means(), 2, 1); };
        all[QStringLiteral("means column header")] = [](TestContrast &test) {
            return OfHeader(test.Means()->horizontalHeader(), 1);
        };
        all[QStringLiteral("mean's tooltip")] = [](TestContrast &test) { return OfCellToolTip(test.Means(), 2, 1); };
        all[QStringLiteral("MAX cell's tooltip")] = [](TestContrast &test) {
            return OfCellToolTip(test.Matrix(), 4, 4);
        };
        const auto message = [](TestContrast &test) {
            return [&test] { ShowMessage(test.form.get(), QStringLiteral("Некорректные данные!")); };
        };
        const auto question = [](TestContrast &test) {
            return [&test] {
                AskBeforeLoss(test.form.get(), QStringLiteral("Сохранить изменения матрицы в файле marks.csv?"),
                              QStringLiteral("marks.csv"));
            };
        };
        all[QStringLiteral("message")] = [message](TestContrast &test) {
            return OfModalBox(message(test), [](QMessageBox *box) { return BoxLabel(box, "qt_msgbox_label"); });
        };
        all[QStringLiteral("message's button")] = [message](TestContrast &test) {
            return OfModalBox(
                message(test), [](QMessageBox *box) { return BoxButton(box, 0); }, 4);
        };
        all[QStringLiteral("question")] = [question](TestContrast &test) {
            return OfModalBox(question(test), [](QMessageBox *box) { return BoxLabel(box, "qt_msgbox_label"); });
        };
        all[QStringLiteral("question's detail")] = [question](TestContrast &test) {
            return OfModalBox(question(test),
                              [](QMessageBox *box) { return BoxLabel(box, "qt_msgbox_informativelabel"); });
        };
        all[QStringLiteral("question's answer")] = [question](TestContrast &test) {
            return OfModalBox(
                question(test), [](QMessageBox *box) { return BoxButton(box, 1); }, 4);
        };
        return all;
    }();
    return samplers;
}

void TestContrast::textStandsOut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("least");
    // WCAG AA: 4.5:1 for text. The title is the form's own red on its cyan, as it was designed, the
    // same under every scheme; at 19 px it is held to the 3:1 of large text.
    QTest::newRow("title") << ObjectName(Role::Title) << 3.0;
    const std::pair<const char *, Role> controls[] = {{"matrix label", Role::MatrixLabel},
                                                      {"row count label", Role::RowCountLabel},
                                                      {"column count label", Role::ColumnCountLabel},
                                                      {"means label", Role::MeansLabel},
                                                      {"MAX label", Role::MaxLabel},
                                                      {"MIN label", Role::MinLabel},
                                                      {"row count box", Role::RowCountBox},
                                                      {"column count box", Role::ColumnCountBox},
                                                      {"MAX box", Role::MaxBox},
                                                      {"MIN box", Role::MinBox},
                                                      {"Random", Role::RandomButton},
                                                      {"New", Role::NewButton},
                                                      {"Выход", Role::ExitButton},
                                                      {"Обработка", Role::ProcessButton}};
    for (const auto &[row, role] : controls)
        QTest::newRow(row) << ObjectName(role) << 4.5;
    for (const char *text : {"matrix cell", "MAX cell", "MIN cell", "matrix column header", "matrix row header",
                             "mean cell", "means column header", "mean's tooltip", "MAX cell's tooltip", "message",
                             "message's button", "question", "question's detail", "question's answer"})
        QTest::newRow(text) << QString::fromUtf8(text) << 4.5;
}

void TestContrast::textStandsOut()
{
    QFETCH(QString, text);
    QFETCH(double, least);
    if (UnderWine() && text.contains(QStringLiteral("tooltip")))
        QSKIP("Wine's visual style paints tooltips grey on white (#a6a6a6, 2.4:1), its own pair");
    const Sample sample = Samplers().at(text)(*this);
    QVERIFY2(!sample.shot.isNull() && !sample.area.isEmpty(), "nothing to read: the text was not shown");
    const Ink ink = ReadInk(sample.shot, sample.area);
    QVERIFY2(ink.text != ink.ground, "no text in its area");
    QVERIFY2(ink.contrast >= least, qPrintable(QStringLiteral("%1 on %2: contrast %3:1, at least %4:1 wanted")
                                                   .arg(QColor(ink.text).name(), QColor(ink.ground).name())
                                                   .arg(ink.contrast, 0, 'f', 2)
                                                   .arg(least)));
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
