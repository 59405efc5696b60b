// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "Unit1.h"
#include "startup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include <fontconfig/fontconfig.h>
#include <thread>

int main(int argc, char *argv[])
{
    // Reading the font configuration and caches is the largest part of start-up; it overlaps with
    // the toolkit's connection to the display. Joined before any window exists.
    PrepareApplicationStart();
    std::thread fontConfiguration([] { FcInit(); });
    QApplication application(argc, argv);
    fontConfiguration.join();
    // Also the default for text laid out before a control knows its font, and for the message box:
    // otherwise a second font is loaded at start.
    QApplication::setFont(TForm1::FormFont());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.rectarrays.RectArrays"));
    TForm1 Form1;
    QApplication::setWindowIcon(Form1.windowIcon()); // for the message box too
    Form1.show();
    return application.exec();
}
