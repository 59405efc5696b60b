// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

class QString;
class QWidget;

// The application's title: the executable's file name cut before its first point, every character
// after the first in lower case ("/opt/RectArrays.bin" gives "Rectarrays").
QString ApplicationTitle(const QString &executablePath);

// A modal message with no icon and a single OK button, centred on the screen; Enter or Esc closes
// it. Its title is the application's title. Returns when the user has closed it.
void ShowMessage(QWidget *parent, const QString &text);
