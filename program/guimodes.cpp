// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "guimodes.h"

#include "Unit1.h"
#include "commandline.h"
#include "fontwarmup.h"
#include "language.h"
#include "pdfcommand.h"
#include "recovery.h"
#include "startup.h"
#include "systempath.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

int RectarraysRunWindow(int argc, char *argv[])
{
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
    QApplication::setWindowIcon(Form1.windowIcon());     // for the message box too
    OfferRecoveryCopies(&Form1, Form1.MatrixDocument()); // a dead window's matrix first
    Form1.show();
    if (argc > 1) {                                                // QApplication took its own options out
        const QStringList arguments = SystemArguments(argc, argv); // a name's own bytes kept
        Form1.OpenStartFile(QStringList{arguments.front()} + ParseCommandLine(arguments).files);
    }
    return application.exec();
}

int RectarraysRunPdf(int argc, char *argv[]) { return RunPdfCommand(argc, argv); }
