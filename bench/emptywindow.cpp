// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The floor for start-up: an empty Qt Widgets window of the program's size.
#include "startup.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    PrepareApplicationStart();
    QApplication application(argc, argv);
    QWidget window;
    window.resize(479, 428);
    window.show();
    return application.exec();
}
