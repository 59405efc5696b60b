// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "systempath.h"

#include <QFile>

// Turns a QString into a filesystem path by one conversion, picked at compile time for the
// platform.
std::filesystem::path SystemPath(const QString &name)
{
#if defined(_WIN32)
    return std::filesystem::path(name.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(name).toStdString());
#endif
}
