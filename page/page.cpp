// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "page.h"

#include "filebytes.h"
#include "pagetexts.h"
#include "systempath.h"
#include "texts.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// The places text holds one place a line, and a printed line has no room for that, so "a\nb" comes
// out as "a; b". The copy made by QString(places) is what gets changed, as the argument is const.
// Without places the label and value stand alone.
QString ExtremeLine(const QString &label, const std::string &value, const QString &places)
{
    const QString shown = label + u' ' + QString::fromStdString(value);
    if (places.isEmpty())
        return shown;
    return PageTexts::ExtremeWithPlaces(shown, QString(places).replace(u'\n', QLatin1String("; ")));
}

// Words the failure from the worksheet as it stands: a bad cell is quoted from StringGrid1, a bad
// count from its own entry text. The caller must therefore pass the worksheet the run stopped on,
// before anything in it is edited. Place::None gives an empty note.
QString BadEntryNote(const Worksheet &sheet, const BadEntry &stoppedAt)
{
    switch (stoppedAt.place) {
    case BadEntry::Place::Cell:
        return PageTexts::BadCellNote(
            Texts::IncorrectData(), Texts::CellPlaceText(stoppedAt.cell),
            QString::fromStdString(sheet.StringGrid1.Cell(stoppedAt.cell.col, stoppedAt.cell.row)));
    case BadEntry::Place::RowCount:
        return PageTexts::BadCountNote(Texts::IncorrectData(), Texts::RowCountLabel(),
                                       QString::fromStdString(sheet.RowCountText));
    case BadEntry::Place::ColumnCount:
        return PageTexts::BadCountNote(Texts::IncorrectData(), Texts::ColumnCountLabel(),
                                       QString::fromStdString(sheet.ColumnCountText));
    case BadEntry::Place::None:
        break;
    }
    return {};
}

// Sizes in points, at the page's full scale.
constexpr double TitlePoints = 16;
constexpr double TextPoints = 10;
constexpr double HeadingPoints = 11;
constexpr double MarkPoints = 6.5;
constexpr double Gap = 10;
constexpr double CellPadding = 3;

// The families are tried in order, so Arial is used only where Liberation Sans is not installed.
QFont PageFont(double points, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// One pass over the page: measures it, and paints it too when given a painter. Returns the height
// used, in device pixels.
class PageLayout {
public:
    // Lengths are worked out in device pixels: at 72 dpi a point is one pixel, at 1200 dpi about
    // 16.67. Layout starts at the top edge of the area.
    PageLayout(QPaintDevice *target, QPainter *drawing, const QRectF &area, double textScale)
        : device(target), painter(drawing), page(area), scale(textScale), pixelsPerPoint(target->logicalDpiY() / 72.0),
          y(area.top())
    {}

    // Each step moves y down by what it used, and y is never reset, so an object serves for one
    // call only. Measuring and painting run through the same steps, which is what makes the
    // measured height hold for the painted page. Gaps are added only before blocks that have
    // content.
    double LayOut(const PageContent &content)
    {
        Paragraph(content.title, Font(TitlePoints, true));
        Paragraph(content.fileLine, Font(TextPoints));
        Paragraph(content.dateLine, Font(TextPoints));
        Space(Gap);
        Paragraph(content.matrixHeading, Font(HeadingPoints, true));
        Table(content);
        if (!content.meanLines.isEmpty()) {
            Space(Gap);
            Paragraph(content.meansHeading, Font(HeadingPoints, true));
            for (const QString &line : content.meanLines)
                Paragraph(line, Font(TextPoints));
        }
        if (!content.extremeLines.isEmpty())
            Space(Gap);
        for (const QString &line : content.extremeLines)
            Paragraph(line, Font(TextPoints));
        if (!content.note.isEmpty()) {
            Space(Gap);
            Paragraph(content.note, Font(TextPoints, true));
        }
        return y - page.top();
    }

private:
    // The font takes points times scale and no pixel factor, because Qt converts point sizes by
    // the device's own resolution. Drawn lengths go through Pixels instead.
    QFont Font(double points, bool bold = false) const { return PageFont(points * scale, bold); }
    double Pixels(double points) const { return points * scale * pixelsPerPoint; }
    void Space(double points) { y += Pixels(points); }

    // An empty text takes no height at all, not even the spacing below, so a matrix without a file
    // name leaves no blank line under the title.
    void Paragraph(const QString &text, const QFont &font)
    {
        if (text.isEmpty())
            return;
        const QFontMetricsF metrics(font, device);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        const QRectF area(page.left(), y, page.width(), page.bottom() - y);
        // Only the width limits the text here; the huge height lets wrapped lines run as far as
        // they need, past the page's bottom too, so that PaintMatrixPage sees the true overflow.
        const QRectF used = metrics.boundingRect(QRectF(area.topLeft(), QSizeF(area.width(), 1e9)), flags, text);
        if (painter) {
            painter->setFont(font);
            painter->drawText(QRectF(area.topLeft(), QSizeF(area.width(), used.height())), flags, text);
        }
        y += used.height() + Pixels(2);
    }

    // All columns share one width and all rows one height, both settled before the first cell is
    // drawn. The header row and header column count as one more of each.
    void Table(const PageContent &content)
    {
        const QFont markFont = Font(MarkPoints);
        const QFontMetricsF markMetrics(markFont, device);
        const double padding = Pixels(CellPadding);
        // The page is shared equally by the data columns and the row-number column. With 10
        // columns on 482 points of width at scale 1, a column gets 482 / 11 = 43.8 points, and
        // 37.8 remain for text after 3 points of padding on each side.
        const double widest = page.width() / (content.cols + 1) - 2 * padding;
        // The numbers shrink to fit the widest column the page has room for, rather than lose digits;
        // only a text far longer than any integer is cut short.
        double needed = QFontMetricsF(Font(TextPoints, true), device).horizontalAdvance(content.corner);
        // Widths are taken in bold, the wider face, because marked cells are drawn bold and must
        // fit as well.
        for (const QString &text : content.cells)
            needed = std::max(needed, QFontMetricsF(Font(TextPoints, true), device).horizontalAdvance(text));
        // With 37.8 points of room and 54 needed, the ratio 0.7 gives 7 point text. A ratio above
        // 1 is held at 1, so short numbers are not enlarged, and text never falls below half size,
        // 5 points before the page scale is applied.
        const double points = TextPoints * std::clamp(widest / needed, 0.5, 1.0);
        const QFont cellFont = Font(points);
        const QFont boldFont = Font(points, true);
        const QFontMetricsF boldMetrics(boldFont, device);
        // Starting from the words for both marks keeps room for a cell that is MAX and MIN at
        // once, as in a matrix of equal numbers, even when its number is short.
        double width = markMetrics.horizontalAdvance(Texts::MarkWords(MaxMark | MinMark));
        for (const QString &text : content.cells)
            width = std::max(width, boldMetrics.horizontalAdvance(text));
        width = std::min(std::max(width, boldMetrics.horizontalAdvance(content.corner)) + 2 * padding,
                         page.width() / (content.cols + 1));
        // Every row leaves room for a number with a mark's word below it, marked or not, so the
        // grid stays even.
        const double height = boldMetrics.height() + markMetrics.height() + 2 * padding;
        y += Pixels(2);
        for (int r = 0; r <= content.rows; ++r)
            for (int c = 0; c <= content.cols; ++c) {
                const QRectF cell(page.left() + c * width, y + r * height, width, height);
                if (r == 0 || c == 0)
                    HeaderCell(cell, r == 0 && c == 0 ? content.corner : QString::number(r == 0 ? c : r), boldFont);
                else
                    DataCell(cell, content.CellText(c, r), content.CellMarks(c, r), cellFont, boldFont, markFont);
            }
        // The marked cells' thick frames last, so that no neighbour's thin line crosses them.
        if (painter)
            for (int c = 1; c <= content.cols; ++c)
                for (int r = 1; r <= content.rows; ++r)
                    if (content.CellMarks(c, r) & (MaxMark | MinMark)) {
                        painter->setPen(QPen(Qt::black, Pixels(1.5)));
                        painter->setBrush(Qt::NoBrush);
                        painter->drawRect(QRectF(page.left() + c * width, y + r * height, width, height));
                    }
        // Outside the painter check, so that a measuring pass counts the table's height too.
        y += (content.rows + 1) * height;
    }

    void HeaderCell(const QRectF &cell, const QString &text, const QFont &font)
    {
        if (!painter)
            return;
        painter->setPen(QPen(Qt::black, Pixels(0.5)));
        painter->setBrush(QColor(230, 230, 230));
        painter->drawRect(cell);
        painter->setFont(font);
        painter->drawText(cell, Qt::AlignCenter, text);
    }

    // Pen, brush and font are set anew for each cell, since the painter still holds those of the
    // cell drawn before.
    void DataCell(const QRectF &cell, const QString &text, std::uint8_t marks, const QFont &plain, const QFont &bold,
                  const QFont &markFont)
    {
        if (!painter)
            return;
        const bool marked = marks & (MaxMark | MinMark);
        // A light tint like the window's; bold, a thick frame and the mark's word for black and white.
        painter->setPen(QPen(Qt::black, Pixels(0.5)));
        painter->setBrush(!marked                        ? QColor(Qt::white)
                          : marks == (MaxMark | MinMark) ? QColor(235, 220, 245)
                          : (marks & MaxMark)            ? QColor(255, 230, 200)
                                                         : QColor(215, 230, 250));
        painter->drawRect(cell);
        const double padding = Pixels(CellPadding);
        const QFont &font = marked ? bold : plain;
        const QFontMetricsF metrics(font, device);
        const QRectF inner = cell.adjusted(padding, padding, -padding, -padding);
        painter->setFont(font);
        // The number sits at the top and the mark's word at the bottom of the same inner area.
        // Text is elided only when it is wider than the cell even after Table has shrunk it.
        painter->drawText(QRectF(inner.left(), inner.top(), inner.width(), metrics.height()),
                          Qt::AlignRight | Qt::AlignTop, metrics.elidedText(text, Qt::ElideRight, inner.width()));
        if (marked) {
            painter->setFont(markFont);
            painter->drawText(inner, Qt::AlignRight | Qt::AlignBottom, Texts::MarkWords(marks));
        }
    }

    QPaintDevice *device;
    // Null while measuring; the drawing methods then only advance y or return at once.
    QPainter *painter;
    QRectF page;
    double scale;
    double pixelsPerPoint;
    double y;
};

} // namespace

// Gathers all the page says as plain values, so that measuring and painting need no worksheet.
// Empty strings and lists mean that the part is left out.
PageContent DescribeMatrixPage(const Worksheet &sheet, const QString &fileName, const QDate &date,
                               const BadEntry &stoppedAt)
{
    PageContent content;
    content.title = Texts::Title();
    // The full path is kept beside the shown name because WriteMatrixPdf compares it with the
    // PDF's path.
    content.sourcePath = fileName;
    if (!fileName.isEmpty())
        content.fileLine = PageTexts::FileLine(NameAsShown(QFileInfo(fileName).fileName()));
    content.dateLine = PageTexts::DateLine(QLocale(Texts::DateLocale()).toString(date, QLocale::LongFormat));
    content.matrixHeading = Texts::MatrixLabel();
    content.corner = Texts::MatrixCorner();
    content.rows = sheet.MatrixRows;
    content.cols = sheet.MatrixCols;
    for (int c = 1; c <= content.cols; ++c)
        for (int r = 1; r <= content.rows; ++r) {
            // Both lists grow column by column, so cell (c, r) is at index (c - 1) * rows + r - 1
            // in each: with 3 rows, column 2 row 1 is entry 3. Changing the loop order would
            // change that index.
            content.cells.push_back(QString::fromStdString(sheet.StringGrid1.Cell(c, r)));
            content.marks.push_back(sheet.Marks[std::size_t(c)][std::size_t(r)]);
        }
    content.meansHeading = Texts::MeansLabel();
    // A failed run keeps the results of the run before it. Leaving here keeps those means and
    // extremes off a page whose cells they may not belong to.
    if (stoppedAt.place != BadEntry::Place::None) {
        content.note = BadEntryNote(sheet, stoppedAt);
        return content;
    }
    for (int c = 1; c <= content.cols; ++c) {
        const QString formula = Texts::MeanFormula(sheet, c);
        const QString mean = QString::fromStdString(sheet.StringGrid2.Cell(c, 1));
        // The formula is preferred and the bare mean stands in when there is none; a column with
        // neither gets no line.
        if (!formula.isEmpty() || !mean.isEmpty())
            content.meanLines << PageTexts::MeanLine(c, formula.isEmpty() ? mean : formula);
    }
    if (!sheet.MaxText.empty())
        content.extremeLines << ExtremeLine(Texts::MaxLabel(), sheet.MaxText, Texts::ExtremePlaces(sheet, MaxMark));
    if (!sheet.MinText.empty())
        content.extremeLines << ExtremeLine(Texts::MinLabel(), sheet.MinText, Texts::ExtremePlaces(sheet, MinMark));
    if (content.meanLines.isEmpty() && content.extremeLines.isEmpty())
        content.note = PageTexts::NotProcessedNote();
    return content;
}

void PaintMatrixPage(QPainter &painter, const QRectF &page, const PageContent &content)
{
    QPaintDevice *device = painter.device();
    double scale = 1;
    // Text shrinks with the space it needs; a few rounds settle it, as wrapping changes with size.
    for (int round = 0; round < 6; ++round) {
        // A fresh layout is needed each round, as y starts at the top only in a new object.
        const double height = PageLayout(device, nullptr, page, scale).LayOut(content);
        if (height <= page.height())
            break;
        // A height of 1250 on a page of 1000 gives 0.8 * 0.98 = 0.784; the 2% spare helps the next
        // round fit. One round never shrinks below half, since smaller text also wraps less and
        // may need far less height than the ratio suggests.
        scale *= std::max(0.5, page.height() / height * 0.98);
    }
    // Saved and restored so that the caller's pen, brush and font survive the painting.
    painter.save();
    PageLayout(device, &painter, page, scale).LayOut(content);
    painter.restore();
}

QPageSize DefaultPageSize()
{
    // Taken from the default locale's measurements, not from the program's language.
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

bool WriteMatrixPdf(const QString &pdfPath, const PageContent &content, const QPageSize &pageSize, QString *failure)
{
    // Gives the reason only to a caller that passed a place for it, and returns false so that each
    // failing step can end in one statement. On success the caller's string is left untouched.
    const auto fail = [&](const QString &reason) {
        if (failure)
            *failure = PageTexts::PdfNotWritten(NameAsShown(pdfPath), reason);
        return false;
    };
    // Checked before any work, because writing the PDF there would replace the matrix itself. A
    // matrix with no file has nothing to compare.
    if (!content.sourcePath.isEmpty() && IsSameFile(SystemPath(pdfPath), SystemPath(content.sourcePath)))
        return fail(PageTexts::PdfIsTheMatrixFile(NameAsShown(QFileInfo(content.sourcePath).fileName())));
    QByteArray bytes;
    {
        // The page is made in memory first, so a failure while painting leaves the disk untouched.
        // The inner block ends the painter, the writer and the buffer, in that order, before the
        // bytes are read.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(pageSize);
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        writer.setTitle(content.title);
        writer.setCreator(Texts::WindowTitle());
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(PageTexts::PageNotMade());
        // The painter starts at the margins: its page is the area within them.
        PaintMatrixPage(painter, QRectF(QPointF(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size()),
                        content);
        // Ending the painter completes the PDF document, so the bytes are whole only after this
        // call.
        if (!painter.end())
            return fail(PageTexts::PageNotWritten());
    }
    // Written whole or not at all, as a matrix file is, and the failure in the program's words.
    const FileWriting written =
        WriteFileBytes(SystemPath(pdfPath), std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (written.problem != FileProblem::None)
        return fail(Texts::WriteProblemWords(written.problem));
    return true;
}
