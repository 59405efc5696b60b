// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "pdfcommand.h"

#include "commandline.h"
#include "console.h"
#include "fileresult.h"
#include "language.h"
#include "localenumbers.h"
#include "namedfile.h"
#include "page.h"
#include "systempath.h"

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int WritePdfForCommandLine(const QString &pdfPath, const Worksheet &sheet, const CommandAnswer &processing,
                           const QString &fileName, QTextStream &err)
{
    const BadEntry stoppedAt = processing.outcome == Outcome::IncorrectData ? processing.stoppedAt : BadEntry{};
    const PageContent content = DescribeMatrixPage(sheet, fileName, QDate::currentDate(), stoppedAt);
    QString failure;
    if (!WriteMatrixPdf(pdfPath, content, DefaultPageSize(), &failure)) {
        err << failure << Qt::endl;
        return 2;
    }
    if (content.note.isEmpty() || stoppedAt.place == BadEntry::Place::None)
        return 0;
    err << content.note << Qt::endl;
    return 1;
}

int RunPdfCommand(int argc, char *argv[])
{
    AttachToStartingConsole();
    // What the toolkit notes on the way (a missing runtime folder, fonts) is no news for the user of
    // a command; failures are reported in the program's words.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    });
#if !defined(Q_OS_WIN)
    // The page is painted into the file only: no display, whatever the session offers.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    const QString language = RequestedLanguage(argc, argv);
    QGuiApplication application(argc, argv);
    LoadTranslations(language);
    const QStringList arguments = SystemArguments(argc, argv); // a name's own bytes kept
    const CommandLineRequest request = ParseCommandLine(arguments);
    if (request.mode != RunMode::Pdf)
        return 2;
    QTextStream err(stderr);
    const QString &name = request.files.front();
    const std::string separator = LocaleDecimalSeparator();
    const FileResult result = ProcessFileBytes(name, ReadNamedFile(name, stdin), separator);
    if (result.status == FileResult::Status::Refused) {
        err << ProgramName(arguments) << ": " << ResultMessage(result) << Qt::endl;
        return 1;
    }
    const QString shownName = name == QLatin1String("-") ? QString() : QFileInfo(name).absoluteFilePath();
    return WritePdfForCommandLine(request.pdfOutput, result.sheet, result.answer, shownName, err);
}
