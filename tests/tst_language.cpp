// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// One language on the screen: the window's texts and Qt's own (the file dialog, a text field's
// menu, the message's button) are Russian unless English was asked for, whatever the locale.

#include "commandline.h"
#include "formdriver.h"
#include "language.h"
#include "texts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Checks which language the program picks from its arguments and RECTARRAYS_LANG, and that the
// chosen one reaches both its own texts and Qt's. The first tests call the choosing and parsing
// functions directly; the later ones open a window through OpenFormIn, which loads the language
// first, and read the texts off the screen. Environment variable and loaded translations belong to
// the whole process, so cleanup puts them back between tests. The two lists here are the argument
// lists that most tables use, one for each language.
const QStringList Program{QStringLiteral("rectarrays")};
const QStringList AskedForEnglish{QStringLiteral("rectarrays"), QStringLiteral("--lang"), QStringLiteral("en")};

// The texts of a context menu's commands, without the keys shown beside them.
QStringList CommandTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    // Qt appends the shortcut to a menu text after a tab, so "&Undo\tCtrl+Z" gives "&Undo". The
    // ampersand that marks the access key stays, and the expected texts contain it.
    for (const QAction *action : actions)
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    return texts;
}

} // namespace

// QObject has to be the first base class for moc. FormDriver is a private base that supplies the
// window and the helpers, but no window is opened ahead of a test: those that need one call
// OpenFormIn themselves.
class TestLanguage : public QObject, FormDriver {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the QApplication, the one chance to make
    // settings that must be in place by then.
    static void initMain() { PrepareApplicationStart(); }

private slots:
    void initTestCase();
    void cleanup();
    void requestedLanguage_data();
    void requestedLanguage();
    void languageOptionIsNoFileName_data();
    void languageOptionIsNoFileName();
    void unknownLanguageKeepsRussian();
    void windowTexts_data();
    void windowTexts();
    void messageTexts_data();
    void messageTexts();
    void textFieldMenu_data();
    void textFieldMenu();
    void fileDialogTexts_data();
    void fileDialogTexts();

private:
    // A new window in the language the program's arguments ask for.
    void OpenFormIn(const QStringList &arguments);
    // The arguments the open window was made with. windowTexts compares them with its row to see
    // whether the window can be used again.
    QStringList formArguments;
};

// A variable set in the tester's own shell would otherwise decide the language in rows that expect
// none to be set.
void TestLanguage::initTestCase() { qunsetenv("RECTARRAYS_LANG"); }

// Runs after each data row, not just after each test, which is why windowTexts has to be excepted
// by name. The window it leaves behind is dropped by the next OpenFormIn, or by the cleanup of a
// later test.
void TestLanguage::cleanup()
{
    if (qstrcmp(QTest::currentTestFunction(), "windowTexts") == 0)
        return; // one window a language serves all its rows (under Wine a window takes a second)
    form.reset();
    // requestedLanguage sets the variable for some of its rows; left in place, it would choose the
    // language of the rows after them.
    qunsetenv("RECTARRAYS_LANG");
    LoadTranslations(QStringLiteral("ru"));
}

void TestLanguage::OpenFormIn(const QStringList &arguments)
{
    form.reset(); // before the language changes under it
    // The translations are loaded before the window is opened, so that it is built with texts in
    // the right language.
    LoadTranslations(RequestedLanguage(arguments));
    formArguments = arguments;
    QVERIFY(OpenForm());
}

void TestLanguage::requestedLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("variable"); // RECTARRAYS_LANG; null: not set
    QTest::addColumn<QString>("language");
    QTest::newRow("russianUnlessAsked") << Program << QString() << "ru";
    QTest::newRow("option") << AskedForEnglish << QString() << "en";
    QTest::newRow("optionWithEquals") << QStringList{"rectarrays", "--lang=en"} << QString() << "en";
    QTest::newRow("optionBeforeFile") << QStringList{"rectarrays", "--lang", "en", "m.csv"} << QString() << "en";
    QTest::newRow("optionAfterFile") << QStringList{"rectarrays", "m.csv", "--lang", "en"} << QString() << "en";
    // The region after "_" or "-" is cut off and the letters become small, so "EN_us" is simply
    // "en".
    QTest::newRow("regionAndCaseDropped") << QStringList{"rectarrays", "--lang", "EN_us"} << QString() << "en";
    QTest::newRow("britishRegion") << QStringList{"rectarrays", "--lang", "en-GB"} << QString() << "en";
    QTest::newRow("variableWithRegion") << Program << "en-GB"
                                        << "en";
    QTest::newRow("variable") << Program << "en"
                              << "en";
    // An empty string here is not a null one: the variable is set, but to nothing, and must count
    // as not set.
    QTest::newRow("emptyVariableIsUnset") << Program << ""
                                          << "ru";
    QTest::newRow("optionOverVariable") << QStringList{"rectarrays", "--lang", "ru"} << "en"
                                        << "ru";
    QTest::newRow("lastOptionWins") << QStringList{"rectarrays", "--lang", "ru", "--lang=en"} << QString() << "en";
    // The choice does not judge the name. An unknown language is passed on, and LoadTranslations
    // deals with it, as unknownLanguageKeepsRussian shows.
    QTest::newRow("unknownAsGiven") << QStringList{"rectarrays", "--lang", "de"} << QString() << "de";
    // An option without a name gives an empty language and does not fall back to the variable,
    // although that says "en".
    QTest::newRow("missingNameIsUnknown") << QStringList{"rectarrays", "--lang"} << "en"
                                          << "";
    // The first argument is the program's own name and is not searched for options.
    QTest::newRow("programNameIsNoOption") << QStringList{"--lang=en"} << QString() << "ru";
}

void TestLanguage::requestedLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, variable);
    QFETCH(QString, language);
    // Null means that the variable stays unset, while an empty value is really put into the
    // environment; isEmpty() would merge the two cases.
    if (!variable.isNull())
        qputenv("RECTARRAYS_LANG", variable.toUtf8());
    QCOMPARE(RequestedLanguage(arguments), language);
    // The same before an application exists, from main's own arguments.
    std::vector<QByteArray> bytes;
    // Holds bare pointers into bytes, which must therefore stay alive and unchanged until the call
    // below. No closing null pointer is added, so the count alone marks the end.
    std::vector<const char *> argv;
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    for (const QByteArray &argument : bytes)
        argv.push_back(argument.constData());
    QCOMPARE(RequestedLanguage(int(argv.size()), argv.data()), language);
}

void TestLanguage::languageOptionIsNoFileName_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("rest");
    QTest::newRow("none") << Program << Program;
    QTest::newRow("fileOnly") << QStringList{"rectarrays", "m.csv"} << QStringList{"rectarrays", "m.csv"};
    // The option takes its separate name along with it: both "--lang" and "en" disappear, and the
    // file after them stays.
    QTest::newRow("optionBeforeFile") << QStringList{"rectarrays", "--lang", "en", "m.csv"}
                                      << QStringList{"rectarrays", "m.csv"};
    QTest::newRow("optionAfterFile") << QStringList{"rectarrays", "m.csv", "--lang=en"}
                                     << QStringList{"rectarrays", "m.csv"};
    // An option at the very end has no name to take along and still must not turn into a file.
    QTest::newRow("optionWithoutName") << QStringList{"rectarrays", "--lang"} << Program;
    // Without the option before it, "en" is an ordinary file name.
    QTest::newRow("fileNamedLikeALanguage") << QStringList{"rectarrays", "en"} << QStringList{"rectarrays", "en"};
}

void TestLanguage::languageOptionIsNoFileName()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, rest);
    // The window opens the files the command line's parser finds: the language and its name are none.
    QCOMPARE(QStringList{arguments.front()} + ParseCommandLine(arguments).files, rest);
}

void TestLanguage::unknownLanguageKeepsRussian()
{
    // English is loaded first so that the fallback can be seen: if the unknown "de" merely changed
    // nothing, the texts checked below would still be English.
    LoadTranslations(QStringLiteral("en"));
    LoadTranslations(QStringLiteral("de")); // says so on stderr
    QCOMPARE(Texts::ProcessButton(), "Обработка");
    QCOMPARE(QLineEdit::tr("Select All"), "Выделить всё");
}

void TestLanguage::windowTexts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    // One entry holds both translations of a text, so a new control is added in one place and gets
    // a row in either language.
    struct Row {
        QString control;
        const char *russian;
        const char *english;
    };
    const Row rows[] = {
        {"Form1", "Прямоугольные массивы. Пример 1.", "Rectangular arrays. Example 1."},
        {ObjectName(Role::Title), "Обработка прямоугольных массивов.", "Processing of rectangular arrays."},
        {ObjectName(Role::MatrixLabel), "Исходная матрица:", "Source matrix:"},
        {ObjectName(Role::RowCountLabel), "Количество строк:", "Number of rows:"},
        {ObjectName(Role::ColumnCountLabel), "Количество столбцов:", "Number of columns:"},
        {ObjectName(Role::MeansLabel), "Результирующий массив: (средние по столбцам)",
         "Resulting array: (column means)"},
        {ObjectName(Role::MaxLabel), "MAX:", "MAX:"},
        {ObjectName(Role::MinLabel), "MIN:", "MIN:"},
        {ObjectName(Role::RandomButton), "Random", "Random"},
        {ObjectName(Role::NewButton), "New", "New"},
        {ObjectName(Role::ProcessButton), "Обработка", "Processing"},
        {ObjectName(Role::ExitButton), "Выход", "Exit"},
        {ObjectName(Role::Matrix), "Исходная матрица:", "Source matrix:"}, // its accessible name
        {ObjectName(Role::Means), "Результирующий массив: (средние по столбцам)", "Resulting array: (column means)"},
        {"menu of " + ObjectName(Role::Matrix),
         "Отменить|Повторить|Копировать|Вставить|Очистить|Открыть…|Сохранить как…|Печать…",
         "Undo|Redo|Copy|Paste|Clear|Open…|Save As…|Print…"},
        {"menu of " + ObjectName(Role::Means), "Копировать", "Copy"},
    };
    // The Russian rows come first and the English ones after them. windowTexts opens a new window
    // whenever the arguments change, so this order needs two windows, while alternating rows would
    // need one for each row.
    for (const Row &row : rows)
        QTest::addRow("ru:%s", qPrintable(row.control)) << Program << row.control << QString::fromUtf8(row.russian);
    for (const Row &row : rows)
        QTest::addRow("en:%s", qPrintable(row.control))
            << AskedForEnglish << row.control << QString::fromUtf8(row.english);
}

void TestLanguage::windowTexts()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, control);
    QFETCH(QString, text);
    // True for the first row and again where the table switches to English; the rows between share
    // the open window.
    if (!form || formArguments != arguments)
        OpenFormIn(arguments);
    // The control column says what to read. "menu of " is 8 characters long, so mid(8) leaves the
    // grid's name. The window is not its own child and needs a case of its own, and a name that is
    // neither a label nor a button is taken for a grid, whose accessible name is compared.
    if (control.startsWith(QLatin1String("menu of ")))
        QCOMPARE(CommandTexts(Grid(qPrintable(control.mid(8)))->actions()).join(u'|'), text);
    else if (control == QLatin1String("Form1"))
        QCOMPARE(form->windowTitle(), text);
    else if (auto *label = form->findChild<QLabel *>(control))
        QCOMPARE(label->text(), text);
    else if (auto *button = form->findChild<QPushButton *>(control))
        QCOMPARE(button->text(), text);
    else
        QCOMPARE(Grid(qPrintable(control))->accessibleName(), text);
}

void TestLanguage::messageTexts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text");
    QTest::newRow("ru") << Program << "Некорректные данные!";
    QTest::newRow("en") << AskedForEnglish << "Incorrect data!";
}

void TestLanguage::messageTexts()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);
    OpenFormIn(arguments);
    // A text that is no number makes Return bring up the message instead of applying the counts.
    SetCount(RowCountBox(), QStringLiteral("x"));
    // Must be ready before the key press, because the message is answered while keyClick runs.
    const MessageAnswer seen(Qt::Key_Return);
    QTest::keyClick(RowCountBox(), Qt::Key_Return);
    QVERIFY(seen->shown);
    QCOMPARE(seen->text, text);
    QCOMPARE(seen->buttons, QStringList{"OK"}); // Qt's Russian keeps it so
}

void TestLanguage::textFieldMenu_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("ru") << Program << QStringList{"&Отменить действие", "&Повторить действие", "&Вырезать",
                                                  "&Копировать",        "В&ставить",           "Удалить",
                                                  "Выделить всё"};
    QTest::newRow("en") << AskedForEnglish
                        << QStringList{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};
}

void TestLanguage::textFieldMenu()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, commands);
    OpenFormIn(arguments);
    // One box for input and one for results: both have to offer the same translated menu.
    for (QLineEdit *box : {RowCountBox(), MaxBox()}) {
        // createStandardContextMenu() hands the menu over to its caller, so it has to be deleted
        // here. It is read without being shown.
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        QCOMPARE(CommandTexts(menu->actions()), commands);
    }
}

void TestLanguage::fileDialogTexts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("folderType");
    QTest::newRow("ru") << Program << QStringList{"Перейти к:", "&Имя файла:", "Типы файлов:"}
                        << QStringList{"&Открыть", "Отмена"} << "Папка";
    QTest::newRow("en") << AskedForEnglish << QStringList{"Look in:", "File &name:", "Files of type:"}
                        << QStringList{"&Open", "Cancel"} << "Folder";
}

void TestLanguage::fileDialogTexts()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, buttons);
    QFETCH(QString, folderType);
#if defined(Q_OS_WIN)
    // Skips before a window or dialog is opened, so nothing is left waiting for an answer.
    QSKIP("Windows shows its own file dialog, in the system's language");
#endif
    OpenFormIn(arguments);
    // The dialog the program opens on Ctrl+O, read while it is open, then closed.
    QStringList seenLabels;
    QStringList seenButtons;
    // Starts as true so that the check after the key press also fails if the poll finds no dialog.
    bool native = true;
    QTimer poll;
    poll.setInterval(10);
    // The dialog runs its own event loop inside the key press below, so the test can reach it only
    // from a timer. The lambda uses the locals by reference, which works because keyClick does not
    // return before the dialog is closed.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before reading, so that the texts are collected once; a second pass would double
        // the lists.
        poll.stop();
        // Qt creates labels inside the dialog only when it draws the dialog itself. With the
        // option for Qt's own dialog set, or with labels present, it is not native.
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog) && dialog->findChildren<QLabel *>().isEmpty();
        // Hidden and empty labels are left out. The rest are compared in the order in which
        // findChildren returns them, so the expected lists follow that order.
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                seenLabels << label->text();
        for (const QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->isVisible())
                seenButtons << button->text();
        // Closes the dialog without choosing a file, which lets the key press return.
        dialog->reject();
    });
    poll.start();
    // A guard for the case that the poll does not recognise the modal widget: it is closed after
    // five seconds, so the test fails instead of hanging.
    QTimer::singleShot(5000, this, [] {
        if (QWidget *open = QApplication::activeModalWidget())
            open->close();
    });
    QTest::keyClick(Matrix(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY2(!native, "the file dialog is the system's own here, not Qt's");
    QCOMPARE(seenLabels, labels);
    QCOMPARE(seenButtons, buttons);
    // What the dialog's list says a folder is.
    QCOMPARE(QFileIconProvider().type(QFileInfo(QDir::tempPath())), folderType);
}

// Generates main(), which calls initMain, creates the application and runs the slots in the order
// of their declaration.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
