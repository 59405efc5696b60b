// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>

namespace {

// The names LibreOffice and Gnumeric give their formats on X11.
const QString SylkType = QStringLiteral("application/x-openoffice-sylk;windows_formatname=\"Sylk\"");
const QString GnumericType = QStringLiteral("application/x-gnumeric");
// LibreOffice's tab-separated text with quoted fields, which keeps a cell's tabs and line breaks
// (its plain text turns them into spaces).
const QString QuotedTextType = QStringLiteral("application/x-libreoffice-tsvc");

} // namespace

void CopyToClipboard(const Block &block)
{
    // Found with LibreOffice Calc 7.4 and Gnumeric 1.12.55 on X11, each in en_US and ru_RU:
    // - Calc takes the first it finds of RTF, HTML, SYLK, its quoted text, plain text. RTF holds
    //   only texts, which Calc reads in its own locale ("2,125" from a ru_RU window is 2125 in an
    //   en_US sheet). An HTML table pastes the values of sdval right, but only after a dialog that
    //   asks for the locale, at every paste. SYLK pastes straight, values right in every locale,
    //   in the sheet's own font. So the block goes as SYLK, and neither HTML nor RTF is offered.
    // - Gnumeric takes its own XML first, then HTML, then text. It reads an HTML table's texts in
    //   its locale and ignores sdval and x:num ("-7,33333333333333" becomes -7.33E+14 in en_US);
    //   text of more than one line opens its import dialog; SYLK it does not read. Its own XML
    //   pastes straight, values right, in the sheet's font.
    // - The text stays as the grid shows it, for editors and for pasting here; neither spreadsheet
    //   takes it while the formats above are there.
    const std::string separator = QString(QLocale().decimalPoint()).toStdString(); // a QChar in Qt 5
    auto *data = new QMimeData;
#if defined(Q_OS_WIN)
    // Excel, the usual spreadsheet on Windows, reads x:num in an HTML table; not checked here.
    data->setHtml(QString::fromStdString(BlockHtml(block, separator)));
    data->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(BlockRtf(block)));
#endif
    data->setData(GnumericType, QByteArray::fromStdString(BlockGnumericXml(block, separator)));
    data->setData(SylkType, QByteArray::fromStdString(BlockSylk(block, separator)));
    data->setText(QString::fromStdString(BlockText(block)));
    QGuiApplication::clipboard()->setMimeData(data);
}

QString TextToPaste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    // A text over the limit is refused whole; a few bytes past it are enough to know.
    const auto cut = [](const QString &text) { return text.left(qsizetype(MaxPastedTextBytes) + 1); };
    if (data->hasFormat(QuotedTextType))
        return cut(QString::fromUtf8(data->data(QuotedTextType)));
    return data->hasText() ? cut(data->text()) : QString();
}

bool ClipboardOffersText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasFormat(QuotedTextType) || (data->hasText() && !data->text().isEmpty()));
}
