// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The clipboard for the spreadsheet runner, which xclip cannot serve: several formats at once.
//   clipboardtool offer TYPE=FILE...  owns the clipboard with each file's bytes as that type until
//                                     another program takes it (or 120 s pass); "offered" on stdout
//   clipboardtool formats             the formats on the clipboard, one a line
//   clipboardtool get TYPE            that format's bytes to stdout (text/plain as UTF-8)

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <cstdio>

namespace {

int Offer(const QStringList &pairs)
{
    auto *data = new QMimeData;
    for (const QString &pair : pairs) {
        const qsizetype equals = pair.lastIndexOf(u'='); // a type may hold "=" itself
        QFile file(pair.mid(equals + 1));
        if (equals < 1 || !file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(pair));
            return 2;
        }
        const QString type = pair.left(equals);
        const QByteArray bytes = file.readAll();
        if (type == u"text/plain")
            data->setText(QString::fromUtf8(bytes)); // also as UTF8_STRING, STRING and TEXT
        else
            data->setData(type, bytes);
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);
    QObject::connect(clipboard, &QClipboard::dataChanged, qApp, [clipboard] {
        if (!clipboard->ownsClipboard())
            QGuiApplication::quit();
    });
    QTimer::singleShot(120000, qApp, &QGuiApplication::quit);
    std::printf("offered\n");
    std::fflush(stdout);
    return QGuiApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    if (command == u"offer" && args.size() > 1)
        return Offer(args.mid(1));
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (command == u"formats" && args.size() == 1) {
        for (const QString &format : data ? data->formats() : QStringList())
            std::printf("%s\n", qPrintable(format));
        return 0;
    }
    if (command == u"get" && args.size() == 2) {
        const QByteArray bytes =
            !data ? QByteArray() : args[1] == u"text/plain" ? data->text().toUtf8() : data->data(args[1]);
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
        return data && data->hasFormat(args[1]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: clipboardtool offer TYPE=FILE... | formats | get TYPE\n");
    return 2;
}
