#include "Unit1.h"

#include "appicon.h"
#include "gridmodel.h"
#include "gridview.h"
#include "messagebox.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

const QColor FormColour(128, 255, 255);

// "MS Sans Serif" is rarely installed outside Windows; Liberation Sans, metric compatible with
// Arial, sets the labels at the widths they were laid out for. One family is chosen up front: a
// missing family in the font's list costs a fallback search at start.
QFont DesignFont(int pixelSize)
{
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                                      ? QStringLiteral("MS Sans Serif")
                                      : QStringLiteral("Liberation Sans");
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

template <typename Control>
Control *Place(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

void ShowText(QLineEdit *box, const std::string &text)
{
    const QString shown = QString::fromStdString(text);
    if (box->text() != shown) // setting the same text would move the caret
        box->setText(shown);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent), grid1Model(new GridModel(sheet.StringGrid1, true, this)),
      grid2Model(new GridModel(sheet.StringGrid2, false, this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Прямоугольные массивы. Пример 1."));
    setWindowIcon(ApplicationIcon());
    setFont(FormFont());
    resize(479, 428);
    CreateControls();
    SetTabOrder();
    BindEvents();
    FormCreate();
}

QFont TForm1::FormFont() { return DesignFont(11); }

void TForm1::CreateControls()
{
    const auto label = [this](const char *name, const QRect &geometry, const QString &text) {
        auto *control = Place(new QLabel(text, this), name, geometry);
        control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return control;
    };
    const auto edit = [this](const char *name, const QRect &geometry, const QString &text) {
        return Place(new QLineEdit(text, this), name, geometry);
    };
    const auto button = [this](const char *name, const QRect &geometry, const QString &text) {
        return Place(new QPushButton(text, this), name, geometry);
    };

    Label1 = label("Label1", {32, 16, 340, 24}, QStringLiteral("Обработка прямоугольных массивов."));
    QFont titleFont = DesignFont(19);
    titleFont.setUnderline(true);
    Label1->setFont(titleFont);
    QPalette titlePalette = Label1->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(titlePalette);

    Label2 = label("Label2", {24, 104, 98, 13}, QStringLiteral("Исходная матрица:"));
    StringGrid1 = Place(new GridView(grid1Model, true, this), "StringGrid1", {16, 128, 337, 145});
    Edit1 = edit("Edit1", {128, 56, 41, 21}, QStringLiteral("4"));
    Label3 = label("Label3", {24, 64, 94, 13}, QStringLiteral("Количество строк:"));
    Label4 = label("Label4", {184, 64, 112, 13}, QStringLiteral("Количество столбцов:"));
    Edit2 = edit("Edit2", {304, 56, 49, 21}, QStringLiteral("4"));
    Button1 = button("Button1", {384, 56, 75, 25}, QStringLiteral("Random"));
    Button2 = button("Button2", {384, 96, 75, 25}, QStringLiteral("New"));
    Button4 = button("Button4", {384, 136, 75, 25}, QStringLiteral("Обработка"));
    StringGrid2 = Place(new GridView(grid2Model, false, this), "StringGrid2", {16, 304, 337, 73});
    Label5 = label("Label5", {24, 280, 249, 13}, QStringLiteral("Результирующий массив: (средние по столбцам)"));
    Edit3 = edit("Edit3", {80, 400, 65, 21}, {});
    Label6 = label("Label6", {48, 400, 26, 13}, QStringLiteral("MAX:"));
    Label7 = label("Label7", {176, 400, 23, 13}, QStringLiteral("MIN:"));
    Edit4 = edit("Edit4", {208, 400, 65, 21}, {});
    Button3 = button("Button3", {384, 176, 75, 25}, QStringLiteral("Выход"));

    // Screen readers announce each box and grid by the label that names it.
    Label3->setBuddy(Edit1);
    Label4->setBuddy(Edit2);
    Label6->setBuddy(Edit3);
    Label7->setBuddy(Edit4);
    StringGrid1->setAccessibleName(Label2->text());
    StringGrid2->setAccessibleName(Label5->text());
}

void TForm1::SetTabOrder()
{
    QWidget *const order[] = {StringGrid1, Edit1, Edit2, Button1, Button2, Button4, StringGrid2, Edit3, Edit4, Button3};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    StringGrid1->setFocus();
}

void TForm1::BindEvents()
{
    // One handler for both boxes: Enter in either applies both counts.
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm1::Edit1KeyPress);
    connect(Edit2, &QLineEdit::returnPressed, this, &TForm1::Edit1KeyPress);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
}

void TForm1::FormCreate()
{
    random = ClockSeededRandom();
    sheet.StringGrid1.SetCell(0, 0, "Matr");
    Edit1KeyPress();
}

void TForm1::Edit1KeyPress()
{
    sheet.Edit1Text = Edit1->text().toStdString();
    sheet.Edit2Text = Edit2->text().toStdString();
    if (ApplySizeEntries(sheet) != Outcome::Done) {
        ShowIncorrectData();
        return;
    }
    ShowText(Edit1, sheet.Edit1Text);
    ShowText(Edit2, sheet.Edit2Text);
    grid1Model->ShowNewSize();
    grid2Model->ShowNewSize();
}

void TForm1::Button1Click()
{
    FillRandom(sheet, random);
    grid1Model->ShowNewCells();
    grid2Model->ShowNewCells();
    ShowResultBoxes();
}

void TForm1::Button2Click()
{
    ClearMatrix(sheet);
    grid1Model->ShowNewCells();
    grid2Model->ShowNewCells();
    ShowResultBoxes();
}

void TForm1::Button4Click()
{
    const Outcome outcome = ProcessMatrix(sheet, QLocale().decimalPoint().toStdString());
    grid1Model->ShowNewCells(); // empty cells read so far show "0" even after a failure
    if (outcome != Outcome::Done) {
        ShowIncorrectData();
        return;
    }
    grid2Model->ShowNewCells();
    ShowResultBoxes();
}

void TForm1::Button3Click() { close(); }

void TForm1::ShowResultBoxes()
{
    ShowText(Edit3, sheet.Edit3Text);
    ShowText(Edit4, sheet.Edit4Text);
}

void TForm1::ShowIncorrectData()
{
    ShowMessage(this, QString::fromUtf8(IncorrectDataMessage.data(), qsizetype(IncorrectDataMessage.size())));
}

void TForm1::paintEvent(QPaintEvent *)
{
    // Painted rather than set in the palette, which would tint the grids and buttons too.
    QPainter(this).fillRect(rect(), FormColour);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!centred && screen()) {
        centred = true;
        move(pos() + screen()->availableGeometry().center() - frameGeometry().center());
    }
}
