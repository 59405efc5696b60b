// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The floor of a command-line run: a QCoreApplication that reads one file and prints its size.
// usage: coreapp FILE
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QFile file(QCoreApplication::arguments().value(1));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    std::printf("%lld\n", static_cast<long long>(file.readAll().size()));
    return 0;
}
