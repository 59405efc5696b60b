// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The program from a shell: the same rules as the window's "Обработка" for a list of files, with
// a report for people, spreadsheets or scripts, and the usual options (--help, --version). It
// needs Qt Core only, so it runs without a display; main calls it before any GUI object exists.

#include "request.h"

#include <cstdio>

// The request the arguments make; arguments.front() is the program. Options of Qt's own (-style,
// -platform, ...) are left to the window and skipped here.
CommandLineRequest ParseCommandLine(const QStringList &arguments);

// What the arguments ask for; needs no application object.
RunMode CommandLineMode(int argc, char *argv[]);

// "rectarrays", as the user calls the program, for its messages.
QString ProgramName(const QStringList &arguments);

// Answers a command-line run: creates the QCoreApplication, parses the arguments, does what they
// ask and gives the exit code (0 done, 1 a file could not be processed, 2 a usage error). The
// printed page (--pdf) needs a GUI application: main gives it to RunPdfCommand instead.
int RunCommandLine(int argc, char *argv[]);

// Processes the request's files one by one, writing each one's record to out as it goes; 0 when
// every file was processed and the whole report written, else 1. Needs a QCoreApplication for the
// words.
int ProcessFiles(const CommandLineRequest &request, std::FILE *in, std::FILE *out);
