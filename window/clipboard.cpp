// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "clipboard.h"

#include "blocktext.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

namespace {

// A program holding the clipboard answers within milliseconds; one that does not is given up on
// by the toolkit after some seconds a request (five on X11).
constexpr qint64 NoAnswerAfterMs = 2000;

// A copied block that writes each form when asked: copying all of a grid of big cells costs a
// copy of the grid, and only what another program pastes is ever written out.
class BlockData : public QMimeData {
public:
    BlockData(const StringGrid &grid, const CellRange &range) : grid(grid), range(range) {}

    // A single empty cell is written as the empty text.
    bool OffersText() const { return range.cols * range.rows > 1 || !grid.Cell(range.col, range.row).empty(); }

    QStringList formats() const override { return Formats(); }
    bool hasFormat(const QString &format) const override { return Formats().contains(format); }

protected:
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QVariant retrieveData(const QString &format, QMetaType) const override
#else
    QVariant retrieveData(const QString &format, QVariant::Type) const override
#endif
    {
        // The forms setText, setHtml and setData would hold.
        if (format == Formats()[0])
            return QString::fromStdString(BlockText(CopyBlock(grid, range)));
        if (format == Formats()[1])
            return QString::fromStdString(BlockHtml(CopyBlock(grid, range)));
        if (format == Formats()[2])
            return QByteArray::fromStdString(BlockRtf(CopyBlock(grid, range)));
        return {};
    }

private:
    static const QStringList &Formats()
    {
        static const QStringList formats{QStringLiteral("text/plain"), QStringLiteral("text/html"),
                                         QStringLiteral("text/rtf")};
        return formats;
    }

    const StringGrid grid;
    const CellRange range;
};

} // namespace

void CopyToClipboard(const StringGrid &grid, const CellRange &range)
{
    QGuiApplication::clipboard()->setMimeData(new BlockData(grid, range));
}

ClipboardText TextToPaste()
{
    QElapsedTimer waited;
    waited.start();
    // Each question to another program may wait: its formats, asked once (hasText asks twice),
    // then the text.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const QStringList formats = data ? data->formats() : QStringList();
    if (formats.contains(QStringLiteral("text/plain")) || formats.contains(QStringLiteral("text/uri-list"))) {
        QString text = data->text().left(qsizetype(MaxPastedTextBytes) + 1);
        if (!text.isEmpty())
            return {ClipboardText::Found::Text, std::move(text)};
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
    return data && data->hasText() && !data->text().isEmpty();
}
