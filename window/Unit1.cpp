// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "Unit1.h"

#include "appicon.h"
#include "blocktext.h"
#include "gridmodel.h"
#include "gridview.h"
#include "matrixfile.h"
#include "messagebox.h"

#include <QAction>
#include <QClipboard>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

const QColor FormColour(128, 255, 255);

// The family the form was laid out in. "MS Sans Serif" is rarely installed outside Windows;
// Liberation Sans, metric compatible with Arial, sets the labels at the widths they were laid out
// for. On Windows the program carries Liberation Sans itself: the platform's "MS Sans Serif" is a
// bitmap font with fixed sizes (and under Wine loses narrow glyphs), so it cannot give the title
// its 19 pixels nor every label its width. One family is chosen up front: a missing family in the
// font's list costs a fallback search at start.
QString DesignFamily()
{
#if defined(Q_OS_WIN)
    const int carried = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    return QFontDatabase::applicationFontFamilies(carried).value(0, QStringLiteral("Liberation Sans"));
#else
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const bool classic = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"));
#else
    const bool classic = QFontDatabase().hasFamily(QStringLiteral("MS Sans Serif"));
#endif
    return classic ? QStringLiteral("MS Sans Serif") : QStringLiteral("Liberation Sans");
#endif
}

QFont DesignFont(int pixelSize)
{
    static const QString family = DesignFamily();
    QFont font(family);
    font.setPixelSize(pixelSize);
    // Full hinting rounds every glyph's advance up; the widths were measured with slight hinting,
    // Linux's default.
    font.setHintingPreference(QFont::PreferVerticalHinting);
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

void ShowExplanation(QLineEdit *box, const std::string &text)
{
    box->setToolTip(QString::fromStdString(text));
    box->setAccessibleDescription(box->toolTip());
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// One change of the worksheet, kept by value: undo shows the worksheet from before it, redo the
// one after it. The change itself is already shown when the step is pushed. Neighbouring steps
// share the worksheet between them.
class SheetStep : public QUndoCommand {
public:
    using Show = std::function<void(const std::shared_ptr<Worksheet> &)>;
    SheetStep(std::shared_ptr<Worksheet> before, std::shared_ptr<Worksheet> after, Show show)
        : before(std::move(before)), after(std::move(after)), show(std::move(show))
    {}
    void undo() override { show(before); }
    void redo() override
    {
        if (done)
            show(after);
        done = true;
    }

private:
    std::shared_ptr<Worksheet> before;
    std::shared_ptr<Worksheet> after;
    Show show;
    bool done = false;
};

QKeySequence Keys(const char *keys) { return QKeySequence(QString::fromLatin1(keys), QKeySequence::PortableText); }

QAction *MenuAction(QWidget *owner, const QString &text, const QList<QKeySequence> &keys,
                    Qt::ShortcutContext context = Qt::WidgetShortcut)
{
    auto *action = new QAction(text, owner);
    action->setShortcuts(keys);
    action->setShortcutContext(context);
    return action;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent), grid1Model(new GridModel(sheet.StringGrid1, true, this)),
      grid2Model(new GridModel(sheet.StringGrid2, false, this)), undoStack(new QUndoStack(this)),
      files(new MatrixFile(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Прямоугольные массивы. Пример 1."));
    setWindowIcon(ApplicationIcon());
    setFont(FormFont());
    resize(479, 428);
    CreateControls();
    SetTabOrder();
    CreateActions();
    BindEvents();
    FormCreate();
}

TForm1::~TForm1()
{
    // The controls outlive the worksheet: an editor closed while they are destroyed must not
    // reach the handlers.
    for (QObject *source : std::initializer_list<QObject *>{StringGrid1, grid1Model, undoStack})
        disconnect(source, nullptr, this, nullptr);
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

void TForm1::CreateActions()
{
    undoStack->setUndoLimit(UndoLimit);
    // Window-wide, so that undo works from a button too; a focused text field keeps Ctrl+Z.
    undoAction = MenuAction(this, QStringLiteral("Отменить"), {QKeySequence::Undo}, Qt::WindowShortcut);
    redoAction =
        MenuAction(this, QStringLiteral("Повторить"), {Keys("Ctrl+Shift+Z"), Keys("Ctrl+Y")}, Qt::WindowShortcut);
    undoAction->setEnabled(false);
    redoAction->setEnabled(false);
    addAction(undoAction);
    addAction(redoAction);
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    copyAction = MenuAction(StringGrid1, QStringLiteral("Копировать"), {QKeySequence::Copy});
    pasteAction = MenuAction(StringGrid1, QStringLiteral("Вставить"), {Keys("Ctrl+V"), Keys("Shift+Ins")});
    clearAction = MenuAction(StringGrid1, QStringLiteral("Очистить"), {Keys("Del")});
    // Files, window-wide like undo; an open cell editor has no use for these keys.
    openAction = MenuAction(this, tr("Открыть…"), {Keys("Ctrl+O")}, Qt::WindowShortcut);
    saveAction = MenuAction(this, tr("Сохранить"), {Keys("Ctrl+S")}, Qt::WindowShortcut);
    saveAsAction = MenuAction(this, tr("Сохранить как…"), {Keys("Ctrl+Shift+S")}, Qt::WindowShortcut);
    addActions({openAction, saveAction, saveAsAction});
    auto *fileSeparator = new QAction(this);
    fileSeparator->setSeparator(true);
    StringGrid1->addActions({undoAction, redoAction, separator, copyAction, pasteAction, clearAction, fileSeparator,
                             openAction, saveAsAction});
    copyMeansAction = MenuAction(StringGrid2, QStringLiteral("Копировать"), {QKeySequence::Copy});
    StringGrid2->addAction(copyMeansAction);
    for (QAction *action :
         {undoAction, redoAction, copyAction, pasteAction, clearAction, copyMeansAction, openAction, saveAsAction})
        action->setShortcutVisibleInContextMenu(true);

    grid1Model->ReadNotesFrom(
        [this](int col, int row) {
            const std::uint8_t marks = sheet.Marks[std::size_t(col)][std::size_t(row)];
            return CellNote{marks, MarkText(marks)};
        },
        FormFont());
    grid2Model->ReadNotesFrom(
        [this](int col, int row) {
            return CellNote{NoMark,
                            row == 1 ? std::string_view(sheet.MeanFormulas[std::size_t(col)]) : std::string_view()};
        },
        FormFont());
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

    connect(undoAction, &QAction::triggered, this, &TForm1::Undo);
    connect(redoAction, &QAction::triggered, this, &TForm1::Redo);
    connect(undoStack, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    connect(undoStack, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    connect(copyAction, &QAction::triggered, this, [this] { CopyBlockOf(StringGrid1, sheet.StringGrid1); });
    connect(copyMeansAction, &QAction::triggered, this, [this] { CopyBlockOf(StringGrid2, sheet.StringGrid2); });
    connect(pasteAction, &QAction::triggered, this, &TForm1::PasteIntoMatrix);
    connect(clearAction, &QAction::triggered, this, &TForm1::ClearSelectedCells);
    connect(grid1Model, &GridModel::CellEdited, this, &TForm1::CellEdited);
    connect(StringGrid1, &GridView::EditFinished, this, &TForm1::RecordCellEdit);
    connect(StringGrid1, &GridView::ContextMenuOpening, this, &TForm1::UpdateMenuActions);
    connect(StringGrid1, &GridView::ContextMenuClosed, this, &TForm1::EnableMenuActions);
    connect(openAction, &QAction::triggered, this, &TForm1::OpenFileClick);
    connect(saveAction, &QAction::triggered, this, [this] { SaveFile(false); });
    connect(saveAsAction, &QAction::triggered, this, [this] { SaveFile(true); });
    files->AcceptDrops(StringGrid1->viewport());
    connect(files, &MatrixFile::FileDropped, this, &TForm1::OpenFile);
}

void TForm1::FormCreate()
{
    random = ClockSeededRandom();
    sheet.StringGrid1.SetCell(0, 0, "Matr");
    shown = std::make_shared<Worksheet>(sheet);
    Edit1KeyPress();
    undoStack->clear(); // the start is no step to take back
}

void TForm1::Edit1KeyPress()
{
    const CommandAnswer answer = Perform([this] {
        const std::string rows = std::exchange(sheet.Edit1Text, Edit1->text().toStdString());
        const std::string cols = std::exchange(sheet.Edit2Text, Edit2->text().toStdString());
        const CommandAnswer applied = ApplySizeEntries(sheet);
        if (applied.outcome != Outcome::Done) { // the boxes keep what was typed, the worksheet its counts
            sheet.Edit1Text = rows;
            sheet.Edit2Text = cols;
        }
        return applied;
    });
    if (answer.outcome != Outcome::Done) {
        ShowIncorrectData(answer.stoppedAt);
        return;
    }
    ShowText(Edit1, sheet.Edit1Text); // "10" for a count out of range
    ShowText(Edit2, sheet.Edit2Text);
}

void TForm1::Button1Click()
{
    Perform([this] {
        FillRandom(sheet, random);
        return CommandAnswer{};
    });
    ShowResultBoxes();
}

void TForm1::Button2Click()
{
    Perform([this] {
        ClearMatrix(sheet);
        return CommandAnswer{};
    });
    ShowResultBoxes();
}

void TForm1::Button4Click()
{
    const std::string separator = QString(QLocale().decimalPoint()).toStdString(); // a QChar in Qt 5
    const CommandAnswer answer = Perform([this, &separator] { return ProcessMatrix(sheet, separator); });
    if (answer.outcome != Outcome::Done) {
        ShowIncorrectData(answer.stoppedAt); // the "0"s of empty cells read so far are shown already
        return;
    }
    ShowResultBoxes();
}

void TForm1::Button3Click() { close(); }

void TForm1::ShowResultBoxes()
{
    // Whatever was typed into them gives way to the results, even when these did not change.
    ShowText(Edit3, sheet.Edit3Text);
    ShowText(Edit4, sheet.Edit4Text);
}

void TForm1::CopyBlockOf(GridView *view, const StringGrid &grid)
{
    const CellRange range = view->SelectedRange();
    const Block block = CopyBlock(grid, range.col, range.row, range.cols, range.rows);
    auto *data = new QMimeData;
    data->setText(QString::fromStdString(BlockText(block)));
    const std::string separator = QString(QLocale().decimalPoint()).toStdString(); // a QChar in Qt 5
    data->setHtml(QString::fromStdString(BlockHtml(block, separator)));
    data->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(BlockRtf(block)));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TForm1::PasteIntoMatrix()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    // A text over the limit is refused whole; a few bytes past it are enough to know.
    const QString text = data->text().left(qsizetype(MaxPastedTextBytes) + 1);
    if (text.isEmpty())
        return;
    const CellRange at = StringGrid1->SelectedRange();
    const CommandAnswer answer =
        Perform([this, &text, &at] { return PasteBlock(sheet, text.toStdString(), at.col, at.row); });
    if (answer.outcome == Outcome::Done)
        StringGrid1->SelectRange(answer.block);
    else
        ShowMessage(this, QString::fromStdString(PasteRefusalMessage(answer)));
}

void TForm1::ClearSelectedCells()
{
    Perform([this, range = StringGrid1->SelectedRange()] {
        ClearBlock(sheet, range);
        return CommandAnswer{};
    });
}

void TForm1::OpenStartFile(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return;
    OpenFile(arguments.at(1));
    undoStack->clear();
}

void TForm1::OpenFileClick()
{
    StringGrid1->FinishEditing(); // as Enter would, before the dialog takes the focus
    const QString path = files->AskOpenPath();
    if (!path.isEmpty())
        OpenFile(path);
}

void TForm1::OpenFile(const QString &path)
{
    StringGrid1->FinishEditing();
    const std::optional<Block> block = files->Read(path); // a refused file has been shown
    if (!block)
        return;
    Perform([this, &block] {
        OpenMatrixBlock(sheet, *block);
        return CommandAnswer{};
    });
    ShowText(Edit1, sheet.Edit1Text); // the file's size, whatever was typed into the boxes
    ShowText(Edit2, sheet.Edit2Text);
}

void TForm1::SaveFile(bool askName)
{
    StringGrid1->FinishEditing();
    RecordCellEdit();
    const QString path = askName || files->CurrentPath().isEmpty() ? files->AskSavePath() : files->CurrentPath();
    if (!path.isEmpty())
        files->Write(path, sheet); // a failure has been shown and changed nothing
}

void TForm1::Undo()
{
    StringGrid1->FinishEditing();
    RecordCellEdit();
    undoStack->undo();
}

void TForm1::Redo()
{
    StringGrid1->FinishEditing();
    RecordCellEdit();
    undoStack->redo();
}

void TForm1::UpdateMenuActions()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    pasteAction->setEnabled(data && data->hasText() && !data->text().isEmpty());
    const CellRange range = StringGrid1->SelectedRange();
    bool anyText = false;
    for (int c = range.col; c < range.col + range.cols; ++c)
        for (int r = range.row; r < range.row + range.rows; ++r)
            anyText = anyText || !sheet.StringGrid1.Cell(c, r).empty();
    clearAction->setEnabled(anyText);
    copyAction->setEnabled(StringGrid1->currentIndex().isValid());
}

void TForm1::EnableMenuActions()
{
    // The keys act whenever there is something to act on; each command checks for itself.
    for (QAction *action : {copyAction, pasteAction, clearAction})
        action->setEnabled(true);
}

template <typename Command>
CommandAnswer TForm1::Perform(Command command)
{
    RecordCellEdit(); // a cell typed into and not yet closed is a step of its own
    const CommandAnswer answer = command();
    ShowChangesSince(*shown);
    if (!(sheet == *shown))
        PushStep();
    return answer;
}

void TForm1::TakeBoxTexts()
{
    // What was typed into the MAX or MIN box belongs to no step of its own: it becomes part of the
    // worksheet as it stands now, shared with the step that led here, so that undo and redo back
    // to here bring it back. The count boxes hold the counts last applied, which undo restores.
    for (const auto &[box, text] : {Boxes()[2], Boxes()[3]}) {
        std::string typed = box->text().toStdString();
        if (typed != sheet.*text) {
            (*shown).*text = typed;
            sheet.*text = std::move(typed);
        }
    }
}

std::array<std::pair<QLineEdit *, std::string Worksheet::*>, 4> TForm1::Boxes() const
{
    return {{{Edit1, &Worksheet::Edit1Text},
             {Edit2, &Worksheet::Edit2Text},
             {Edit3, &Worksheet::Edit3Text},
             {Edit4, &Worksheet::Edit4Text}}};
}

void TForm1::CellEdited()
{
    if (sheet.Marks == decltype(sheet.Marks){})
        return;
    ForgetMarks(sheet);
    grid1Model->ShowNewCells();
}

void TForm1::RecordCellEdit()
{
    TakeBoxTexts();
    if (sheet == *shown)
        return;
    if (sheet.StringGrid1 == shown->StringGrid1) { // typed and put back: the marks return
        ShowSheet(shown);
        return;
    }
    PushStep();
}

void TForm1::PushStep()
{
    auto after = std::make_shared<Worksheet>(sheet);
    undoStack->push(new SheetStep(shown, after, [this](const auto &target) { ShowSheet(target); }));
    shown = std::move(after);
}

void TForm1::ShowSheet(const std::shared_ptr<Worksheet> &target)
{
    const Worksheet old = sheet;
    sheet = *target;
    shown = target;
    ShowChangesSince(old);
}

void TForm1::ShowChangesSince(const Worksheet &old)
{
    // The header numbers change only with the counts.
    const bool newSize = old.MatrixRows != sheet.MatrixRows || old.MatrixCols != sheet.MatrixCols;
    if (newSize || old.StringGrid1.RowCount() != sheet.StringGrid1.RowCount() ||
        old.StringGrid1.ColCount() != sheet.StringGrid1.ColCount())
        grid1Model->ShowNewSize();
    if (newSize || old.StringGrid2.ColCount() != sheet.StringGrid2.ColCount())
        grid2Model->ShowNewSize();
    if (!(old.StringGrid1 == sheet.StringGrid1) || old.Marks != sheet.Marks)
        grid1Model->ShowNewCells();
    if (!(old.StringGrid2 == sheet.StringGrid2) || old.MeanFormulas != sheet.MeanFormulas)
        grid2Model->ShowNewCells();
    // A box shows the worksheet's text only where it changed: what was typed into a box and not
    // yet applied stays.
    for (const auto &[box, text] : Boxes())
        if (old.*text != sheet.*text)
            ShowText(box, sheet.*text);
    if (old.MaxPlaces != sheet.MaxPlaces)
        ShowExplanation(Edit3, sheet.MaxPlaces);
    if (old.MinPlaces != sheet.MinPlaces)
        ShowExplanation(Edit4, sheet.MinPlaces);
}

void TForm1::ShowIncorrectData(const BadEntry &stoppedAt)
{
    ShowMessage(this, FromUtf8(IncorrectDataMessage));
    // Then the entry to mend has the focus, ready to be typed over.
    if (stoppedAt.place == BadEntry::Place::Cell) {
        StringGrid1->PointAt(stoppedAt.col, stoppedAt.row);
    } else if (stoppedAt.place != BadEntry::Place::None) {
        QLineEdit *box = stoppedAt.place == BadEntry::Place::Edit1 ? Edit1 : Edit2;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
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
