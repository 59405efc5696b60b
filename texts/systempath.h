// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>

// A file's name keeps the bytes the system gave it. On Windows a name is UTF-16 and Qt keeps it
// whole. Elsewhere a name is any bytes: one that is no UTF-8 (a Windows-1251 name from an old
// archive) would lose its bytes to U+FFFD in Qt's decoding and name another file, so each byte that
// is no UTF-8 is kept as the lone surrogate U+DC80..U+DCFF, which valid UTF-8 never yields, and
// turned back into that byte for the system.

// The program's arguments, as QCoreApplication::arguments() gives them (argc and argv as the
// application object left them), with the names' own bytes kept.
QStringList SystemArguments(int argc, char *argv[]);

// A name the system gave, its bytes kept.
QString NameFromSystem(const QByteArray &bytes);

// A file's name as the program keeps it, as the system names the file for the core's reader and
// writer: on Windows its UTF-16, elsewhere the name's own bytes.
std::filesystem::path SystemPath(const QString &name);

// A name as bytes a file of the program's own keeps (the system's bytes; UTF-8 on Windows), and
// the name those bytes keep.
std::string NameBytes(const QString &name);
QString NameFromBytes(const std::string &bytes);

// The name as it is shown (a title, a message, a report): a byte that is no UTF-8 as U+FFFD.
QString NameAsShown(const QString &name);
