// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <filesystem>

// A file's name as the program shows it, as the system names the file for the core's reader and
// writer: on Windows its UTF-16, elsewhere the bytes Qt made the name from (a shell's argument, a
// dialog's choice), as QFile would open it.
std::filesystem::path SystemPath(const QString &name);
