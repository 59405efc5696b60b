// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "clipboard.h"

#include "clipboardformats.h"
#include "localenumbers.h"
#include "textdecoding.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The names LibreOffice and Gnumeric give their formats on X11.
const QString SylkType = QStringLiteral("application/x-openoffice-sylk;windows_formatname=\"Sylk\"");
const QString GnumericType = QStringLiteral("application/x-gnumeric");
// LibreOffice's tab-separated text with quoted fields, which keeps a cell's tabs and line breaks
// (its plain text turns them into spaces).
const QString QuotedTextType = QStringLiteral("application/x-libreoffice-tsvc");
const QString HtmlType = QStringLiteral("text/html");
const QString RtfType = QStringLiteral("text/rtf");
const QString TextType = QStringLiteral("text/plain");

// A program holding the clipboard answers within milliseconds; one that does not is given up on
// by the toolkit after some seconds a request (five on X11).
constexpr qint64 NoAnswerAfterMs = 2000;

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
const QStringList &BlockFormats()
{
    static const QStringList formats
    {
#if defined(Q_OS_WIN)
        // Excel, the usual spreadsheet on Windows, reads x:num in an HTML table; not checked here.
        HtmlType, RtfType,
#endif
            GnumericType, SylkType, TextType
    };
    return formats;
}

// A copied block that writes each form when asked: copying all of a grid of big cells costs a
// copy of the grid, and only what another program pastes is ever written out.
class BlockData : public QMimeData {
public:
    BlockData(const StringGrid &cells, const CellRange &copied, std::string separator)
        : grid(cells), range(copied), decimalSeparator(std::move(separator))
    {}

    // A single empty cell is written as the empty text.
    bool OffersText() const { return range.cols * range.rows > 1 || !grid.Cell(range.col, range.row).empty(); }

    QStringList formats() const override { return BlockFormats(); }
    bool hasFormat(const QString &format) const override { return BlockFormats().contains(format); }

protected:
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QVariant retrieveData(const QString &format, QMetaType) const override
#else
    QVariant retrieveData(const QString &format, QVariant::Type) const override
#endif
    {
        // The forms setText, setHtml and setData would hold.
        const auto bytes = [](const std::string &text) { return QByteArray::fromStdString(text); };
        if (format == TextType)
            return QString::fromStdString(BlockText(Block()));
        if (format == SylkType)
            return bytes(BlockSylk(Block(), decimalSeparator));
        if (format == GnumericType)
            return bytes(BlockGnumericXml(Block(), decimalSeparator));
        if (format == HtmlType && BlockFormats().contains(HtmlType))
            return QString::fromStdString(BlockHtml(Block(), decimalSeparator));
        if (format == RtfType && BlockFormats().contains(RtfType))
            return bytes(BlockRtf(Block()));
        return {};
    }

private:
    ::Block Block() const { return CopyBlock(grid, range); }

    const StringGrid grid;
    const CellRange range;
    const std::string decimalSeparator;
};

} // namespace

void CopyToClipboard(const StringGrid &grid, const CellRange &range)
{
    const std::string separator = LocaleDecimalSeparator();
    QGuiApplication::clipboard()->setMimeData(new BlockData(grid, range, separator));
}

namespace {

// The first text form another program offers, as UTF-8 text when it reads as text. LibreOffice
// names the encoding of its plain text in the type, but not of its quoted text: UTF-8 on X11 and
// with KDE, UTF-16 without a mark with GTK.
std::optional<std::string> OfferedText(const QMimeData &data, const QStringList &formats)
{
    const auto decoded = [&data](const QString &format) -> std::optional<std::string> {
        const QByteArray bytes = data.data(format);
        DecodedText text = DecodeText(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                                      EncodingOfMimeType(format.toStdString()));
        if (text.refusal != DecodedText::Refusal::None)
            return std::nullopt;
        return std::move(text.text);
    };
    if (formats.contains(QuotedTextType))
        return decoded(QuotedTextType);
    for (const QString &format : formats)
        if (format.startsWith(TextType + u';') && EncodingOfMimeType(format.toStdString()) != TextEncoding::Unknown)
            return decoded(format);
    // The toolkit's own text: on X11 its UTF8_STRING and STRING, on Windows CF_UNICODETEXT.
    if (formats.contains(TextType) || formats.contains(QStringLiteral("text/uri-list")))
        return data.text().toStdString();
    return std::nullopt;
}

} // namespace

ClipboardText TextToPaste()
{
    QElapsedTimer waited;
    waited.start();
    // Each question to another program may wait: its formats, asked once (hasText asks twice),
    // then the text.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const QStringList formats = data ? data->formats() : QStringList();
    std::optional<std::string> text = data ? OfferedText(*data, formats) : std::nullopt;
    if (text && !text->empty()) {
        // A text over the limit is refused whole; a byte past it is enough to know (a character cut
        // there reads as U+FFFD, which keeps it over).
        text->resize(std::min(text->size(), MaxPastedTextBytes + 1));
        return {ClipboardText::Found::Text, QString::fromStdString(*text)};
    }
    return {waited.elapsed() >= NoAnswerAfterMs ? ClipboardText::Found::NoAnswer : ClipboardText::Found::NoText, {}};
}

bool ClipboardOffersText()
{
    // Getting the data object asks no other program; its formats and text would.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard->mimeData();
    if (const auto *block = dynamic_cast<const BlockData *>(data))
        return block->OffersText(); // a block copied here
    if (!clipboard->ownsClipboard())
        return true;
    return data && (data->hasFormat(QuotedTextType) || (data->hasText() && !data->text().isEmpty()));
}
