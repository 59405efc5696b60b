// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "localenumbers.h"

#include <QLocale>
#include <QString>

std::string LocaleDecimalSeparator()
{
    return QString(QLocale().decimalPoint()).toStdString(); // a QChar in Qt 5, a QString in Qt 6
}
