// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "Unit1.h"
#include "commandline.h"
#include "fontwarmup.h"
#include "language.h"
#include "pdfcommand.h"
#include "startup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

int main(int argc, char *argv[])
{
    // A run from a shell is answered before any GUI object exists: it needs no display.
    switch (CommandLineMode(argc, argv)) {
    case RunMode::Window:
        break;
    case RunMode::Pdf:
        return RunPdfCommand(argc, argv);
    default:
        return RunCommandLine(argc, argv);
    }
    PrepareApplicationStart();
    const QString language = RequestedLanguage(argc, argv);
    FontWarmUp fonts;
    QApplication application(argc, argv);
    LoadTranslations(language);
    fonts.Join();
    // Also the default for text laid out before a control knows its font, and for the message box:
    // otherwise a second font is loaded at start.
    QApplication::setFont(TForm1::FormFont());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.rectarrays.RectArrays"));
    TForm1 Form1;
    QApplication::setWindowIcon(Form1.windowIcon()); // for the message box too
    Form1.show();
    if (argc > 1) { // QApplication took its own options out
        const CommandLineRequest request = ParseCommandLine(QCoreApplication::arguments());
        Form1.OpenStartFile(QStringList{QCoreApplication::arguments().front()} + request.files);
    }
    return application.exec();
}
