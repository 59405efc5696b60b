// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "commandline.h"

#include "commandlinetexts.h"
#include "console.h"
#include "language.h"
#include "namedfile.h"
#include "report.h"
#include "systempath.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Qt's own options, which the GUI application takes out of the arguments itself (with one dash
// or two); those in the first list take the next argument as their value.
constexpr std::array<std::string_view, 18> QtOptionsWithValue{
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "name",   "visual",
    "ncols",       "qmljsdebugger",      "fontengine"};
// These take no value, so they stand alone. An option in neither list is not skipped:
// ParseCommandLine goes on to compare it with the program's own options.
constexpr std::array<std::string_view, 8> QtFlags{"reverse", "widgetcount", "nograb",      "dograb",
                                                  "sync",    "cmap",        "testability", "nocrashhandler"};

// How many arguments a Qt option takes with it (itself included), or 0 when it is none.
int QtOptionLength(const QString &argument)
{
    // A lone "-" stands for standard input and must reach the file list, so it is no option here.
    if (!argument.startsWith(u'-') || argument.size() < 2)
        return 0;
    // "-style" and "--style" both become "style".
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    // Read before the name is cut at "=": "-style=fusion" is one argument, while "-style fusion"
    // is two.
    const bool valueAttached = name.contains(u'=');
    name = name.section(u'=', 0, 0);
    const std::string key = name.toStdString();
    for (const std::string_view option : QtOptionsWithValue)
        if (key == option)
            return valueAttached ? 1 : 2;
    for (const std::string_view flag : QtFlags)
        if (key == flag)
            return 1;
    return 0;
}

// Starts from a new request, so the files and options gathered before the mistake are dropped and
// a caller sees just the mode and the reason.
CommandLineRequest UsageError(QString reason)
{
    CommandLineRequest request;
    request.mode = RunMode::UsageError;
    request.usageError = std::move(reason);
    return request;
}

// False when the text did not reach its reader (a full disk, a closed stream).
bool Write(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    return std::fflush(to) == 0 && !std::ferror(to);
}

// The help or the version: an answer nobody could read is no success.
int Answer(const QString &text)
{
    if (Write(stdout, text))
        return 0;
    Write(stderr, CommandLineTexts::OutputNotWritten() + u'\n');
    return 1;
}

} // namespace

QString ProgramName(const QStringList &arguments)
{
#if defined(Q_OS_WIN)
    // "rectarrays", as the user types it, not "rectarrays.exe".
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.front()).completeBaseName();
#else
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.front()).fileName();
#endif
    // Covers an empty argument list and a path that yields no file name, so messages have a
    // program name to begin with.
    return name.isEmpty() ? QStringLiteral("rectarrays") : name;
}

CommandLineRequest ParseCommandLine(const QStringList &arguments)
{
    CommandLineRequest request;
    QString modeOption; // the option that chose the mode, for a clash with another
    QString formatOption;
    const auto chooseMode = [&](RunMode mode, const QString &option) {
        if (!modeOption.isEmpty() && request.mode != mode)
            return false;
        request.mode = mode;
        modeOption = option;
        return true;
    };
    bool help = false;
    bool version = false;
    bool onlyFiles = false;
    for (decltype(arguments.size()) i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (onlyFiles || argument == QLatin1String("-") || !argument.startsWith(u'-')) {
            request.files << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            onlyFiles = true;
            continue;
        }
        if (const int length = QtOptionLength(argument)) {
            i += length - 1;
            continue;
        }
        const QString name = argument.section(u'=', 0, 0);
        const bool attached = argument.contains(u'=');
        // The value of an option that takes one: after "=" or as the next argument.
        const auto value = [&]() -> std::optional<QString> {
            if (attached)
                return argument.section(u'=', 1);
            if (i + 1 < arguments.size())
                return arguments.at(++i);
            return std::nullopt;
        };
        if (name == QLatin1String("--help") && !attached) {
            help = true;
        } else if (name == QLatin1String("--version") && !attached) {
            version = true;
        } else if (name == QLatin1String("--process") && !attached) {
            if (!chooseMode(RunMode::Process, name))
                return UsageError(CommandLineTexts::TwoRequests(modeOption, name));
        } else if (name == QLatin1String("--format")) {
            const std::optional<QString> format = value();
            if (!format)
                return UsageError(CommandLineTexts::MissingValue(name));
            if (*format == QLatin1String("text"))
                request.format = ReportFormat::Text;
            else if (*format == QLatin1String("csv"))
                request.format = ReportFormat::Csv;
            else if (*format == QLatin1String("json"))
                request.format = ReportFormat::Json;
            else
                return UsageError(CommandLineTexts::UnknownFormat(*format));
            formatOption = name;
        } else if (name == QLatin1String("--lang")) {
            // The language is chosen by RequestedLanguage, and an unknown one said by LoadTranslations,
            // for every mode alike: here it is only stepped over.
            if (!value())
                return UsageError(CommandLineTexts::MissingValue(name));
        } else if (name == QLatin1String("--pdf")) {
            if (!chooseMode(RunMode::Pdf, name))
                return UsageError(CommandLineTexts::TwoRequests(modeOption, name));
            const std::optional<QString> output = value();
            if (!output || output->isEmpty())
                return UsageError(CommandLineTexts::PdfNeedsTwoNames());
            request.pdfOutput = *output;
        } else {
            return UsageError(CommandLineTexts::UnknownOption(argument));
        }
    }
    // As in every program, --help and --version answer whatever else was asked.
    if (help || version) {
        CommandLineRequest answer;
        answer.mode = help ? RunMode::Help : RunMode::Version;
        return answer;
    }
    // A lone "-" asks for standard input to be processed: no window shows a stream.
    if (request.mode == RunMode::Window && request.files.contains(QStringLiteral("-")))
        request.mode = RunMode::Process;
    if (!formatOption.isEmpty() && request.mode != RunMode::Process)
        return UsageError(CommandLineTexts::FormatWithoutProcess());
    if (request.mode == RunMode::Process && request.files.isEmpty())
        return UsageError(CommandLineTexts::NoFiles());
    if (request.mode == RunMode::Pdf && request.files.size() != 1)
        return UsageError(CommandLineTexts::PdfNeedsTwoNames());
    return request;
}

RunMode CommandLineMode(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]); // enough to tell the mode; names come later
    // Any usage error text made here is dropped; RunCommandLine parses again once the translations
    // are loaded.
    return ParseCommandLine(arguments).mode;
}

int RunCommandLine(int argc, char *argv[])
{
    AttachToStartingConsole();
    const QString language = RequestedLanguage(argc, argv);
    QCoreApplication application(argc, argv);
    LoadTranslations(language);
    const QStringList arguments = SystemArguments(argc, argv); // a name's own bytes kept
    const QString program = ProgramName(arguments);
    const CommandLineRequest request = ParseCommandLine(arguments);
    switch (request.mode) {
    case RunMode::Window: // not asked for: main opens the window itself
        return 2;
    case RunMode::Help:
        return Answer(CommandLineTexts::Help(program));
    case RunMode::Version:
        return Answer(CommandLineTexts::Version());
    case RunMode::UsageError:
        Write(stderr,
              program + QLatin1String(": ") + request.usageError + u'\n' + CommandLineTexts::SeeHelp(program) + u'\n');
        return 2;
    case RunMode::Pdf: // written by RunPdfCommand, which has the GUI application a page needs
        return 2;
    case RunMode::Process:
        break;
    }
    return ProcessFiles(request, stdin, stdout);
}

int ProcessFiles(const CommandLineRequest &request, std::FILE *in, std::FILE *out)
{
    Report report(request.format, out);
    bool allProcessed = true;
    // One result serves all files, so its worksheet is reused; ProcessFileBytes resets the other
    // fields for each file.
    FileResult result;
    for (const QString &name : request.files) {
        // The separator comes from the report, so the numbers are already written in the way its
        // format needs.
        ProcessFileBytes(result, name, ReadNamedFile(name, in), report.DecimalSeparator());
        // A file that fails does not stop the run: with three files and the second refused, three
        // records are written and the exit code is 1.
        allProcessed = allProcessed && result.status == FileResult::Status::Processed;
        report.Add(result);
    }
    if (!report.Finish()) { // a report that did not reach its reader is no success
        Write(stderr, CommandLineTexts::ReportNotWritten() + u'\n');
        return 1;
    }
    return allProcessed ? 0 : 1;
}
