// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The clipboard for the spreadsheet runner, which xclip cannot serve: several formats at once.
//   clipboardtool offer TYPE=FILE...  owns the clipboard with each file's bytes as that type until
//                                     another program takes it (or 120 s pass); "offered" on stdout
//   clipboardtool formats             the formats on the clipboard, one a line
//   clipboardtool get TYPE            that format's bytes to stdout (text/plain as UTF-8)
//   clipboardtool cells               the cells a spreadsheet copied, one a line: row and column
//                                     from 1, then "N" and the number in C form, or "T" and the
//                                     text (tab, LF, CR and "\" written as \t, \n, \r and \\);
//                                     from Gnumeric's XML, or from the sdval of Calc's HTML

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>

#include <cstdio>
#include <utility>

namespace {

int Offer(const QStringList &pairs)
{
    auto *data = new QMimeData;
    for (const QString &pair : pairs) {
        const auto equals = pair.lastIndexOf(u'='); // a type may hold "=" itself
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

void PrintCell(qsizetype row, qsizetype col, bool number, QString text)
{
    if (!number)
        text.replace(u'\\', QStringLiteral("\\\\"))
            .replace(u'\t', QStringLiteral("\\t"))
            .replace(u'\n', QStringLiteral("\\n"))
            .replace(u'\r', QStringLiteral("\\r"));
    std::printf("%d %d %s %s\n", int(row), int(col), number ? "N" : "T", qPrintable(text));
}

// Gnumeric: <gnm:Cell Row Col ValueType> with the value or text; 40 is a float, 60 a string.
// Its own copies count rows and columns on the sheet, from the range's BaseRow and BaseCol.
bool PrintGnumericCells(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    int baseRow = 0, baseCol = 0; // the sheet's place of the range, which its cells count from
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("ClipboardRange")) {
            baseRow = attributes.value(QLatin1String("BaseRow")).toInt();
            baseCol = attributes.value(QLatin1String("BaseCol")).toInt();
        }
        if (reader.name() != QLatin1String("Cell"))
            continue;
        const int row = attributes.value(QLatin1String("Row")).toInt() - baseRow + 1;
        const int col = attributes.value(QLatin1String("Col")).toInt() - baseCol + 1;
        const bool number = attributes.value(QLatin1String("ValueType")) == QLatin1String("40");
        PrintCell(row, col, number, reader.readElementText());
    }
    return !reader.hasError();
}

// Calc: one <tr> a row, one <td> a cell; a number has its value in sdval.
void PrintCalcCells(const QString &html)
{
    const QRegularExpression rowPattern(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression cellPattern(QStringLiteral("<td([^>]*)>(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression valuePattern(QStringLiteral("sdval=\"([^\"]*)\""));
    qsizetype row = 0;
    for (QRegularExpressionMatchIterator rows = rowPattern.globalMatch(html); rows.hasNext();) {
        const QString cells = rows.next().captured(1);
        ++row;
        qsizetype col = 0;
        for (QRegularExpressionMatchIterator it = cellPattern.globalMatch(cells); it.hasNext();) {
            const QRegularExpressionMatch cell = it.next();
            ++col;
            const QRegularExpressionMatch value = valuePattern.match(cell.captured(1));
            QString text = cell.captured(2);
            text.replace(QRegularExpression(QStringLiteral("<br[^>]*>")), QStringLiteral("\n"));
            text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            for (const auto &[entity, ch] : {std::pair{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
                text.replace(QLatin1String(entity), QLatin1String(ch));
            PrintCell(row, col, value.hasMatch(), value.hasMatch() ? value.captured(1) : text.trimmed());
        }
    }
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
    if (command == u"cells" && args.size() == 1 && data) {
        if (data->hasFormat(QStringLiteral("application/x-gnumeric")))
            return PrintGnumericCells(data->data(QStringLiteral("application/x-gnumeric"))) ? 0 : 1;
        if (data->hasHtml()) {
            PrintCalcCells(data->html());
            return 0;
        }
        return 1;
    }
    if (command == u"get" && args.size() == 2) {
        const QByteArray bytes = !data                      ? QByteArray()
                                 : args[1] == u"text/plain" ? data->text().toUtf8()
                                                            : data->data(args[1]);
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
        return data && data->hasFormat(args[1]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: clipboardtool offer TYPE=FILE... | formats | get TYPE | cells\n");
    return 2;
}
