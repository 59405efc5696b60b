// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "recoverycopy.h"

#include "tabletext.h"
#include "textdecoding.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

namespace {

constexpr std::string_view Heading = "rectarrays recovery copy\n";

void AppendText(std::string &out, std::string_view text)
{
    out += std::to_string(text.size());
    out += '\n';
    out += text;
    out += '\n';
}

void AppendBlock(std::string &out, const char *name, const Block &block)
{
    const std::size_t cols = block.empty() ? 0 : block.front().size();
    out += name;
    out += ' ' + std::to_string(block.size()) + ' ' + std::to_string(cols) + '\n';
    for (const auto &row : block)
        for (const std::string &cell : row)
            AppendText(out, cell);
}

// Reads the copy front to back; the first thing out of place stops it for good.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest(bytes) {}

    bool Literal(std::string_view text)
    {
        ok = ok && rest.starts_with(text);
        if (ok)
            rest.remove_prefix(text.size());
        return ok;
    }
    // The text when it comes next; nothing is wrong when it does not.
    bool Maybe(std::string_view text)
    {
        const bool there = ok && rest.starts_with(text);
        if (there)
            rest.remove_prefix(text.size());
        return there;
    }
    // A decimal number of at most 20 digits, no sign, no leading zero, then the separator given.
    std::uint64_t Number(char end)
    {
        std::uint64_t value = 0;
        const char *first = rest.data(), *last = rest.data() + std::min<std::size_t>(rest.size(), 21);
        const auto [stop, error] = std::from_chars(first, last, value);
        const bool canonical = stop - first == 1 || (stop != first && *first != '0'); // one way to write each
        ok = ok && error == std::errc() && canonical && stop - first <= 20 && stop != last && *stop == end;
        if (ok)
            rest.remove_prefix(std::size_t(stop - first) + 1);
        return ok ? value : 0;
    }
    // The rest of the line, without its end.
    std::string_view Line()
    {
        const std::size_t end = rest.find('\n');
        ok = ok && end != std::string_view::npos;
        if (!ok)
            return {};
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        return line;
    }
    std::string Text()
    {
        const std::uint64_t size = Number('\n');
        ok = ok && size < rest.size() && rest[size] == '\n';
        if (!ok)
            return {};
        std::string text(rest.substr(0, size));
        rest.remove_prefix(size + 1);
        return text;
    }
    // A text in UTF-8 without a NUL, as every cell's is.
    std::string CellText()
    {
        std::string text = Text();
        for (std::string_view unread = text; ok && !unread.empty();) {
            const CodePoint next = NextCodePoint(unread);
            ok = next.length != 0 && next.value != 0;
            unread.remove_prefix(next.length);
        }
        return text;
    }
    // A block of rows x cols cells, each side within 0..MaxBlockSide and both 0 or neither.
    Block Cells(std::string_view name)
    {
        Literal(name);
        Literal(" ");
        const std::uint64_t rows = Number(' '), cols = Number('\n');
        ok = ok && rows <= MaxBlockSide && cols <= MaxBlockSide && (rows == 0) == (cols == 0);
        Block block;
        for (std::uint64_t r = 0; ok && r < rows; ++r) {
            auto &row = block.emplace_back();
            for (std::uint64_t c = 0; ok && c < cols; ++c)
                row.push_back(CellText());
        }
        return ok ? block : Block();
    }
    bool Ok() const { return ok; }
    bool AtEnd() const { return rest.empty(); }

private:
    std::string_view rest;
    bool ok = true;
};

} // namespace

std::string RecoveryCopyBytes(const RecoveryCopy &copy)
{
    std::string out(Heading);
    out += "version " + std::to_string(RecoveryCopyVersion) + '\n';
    AppendBlock(out, "matrix", copy.cells);
    out += "file ";
    AppendText(out, copy.tiedFile);
    out += "form ";
    out += FormatOf(copy.form).name;
    out += '\n';
    if (copy.stamp)
        out += "stamp " + std::to_string(copy.stamp->device) + ' ' + std::to_string(copy.stamp->inode) + ' ' +
               std::to_string(copy.stamp->size) + ' ' + std::to_string(copy.stamp->modifiedNanoseconds) + '\n';
    else
        out += "stamp none\n";
    AppendBlock(out, "held", copy.fileCells);
    out += "end\n";
    return out;
}

RecoveryCopyReading ReadRecoveryCopy(std::string_view bytes)
{
    using Refusal = RecoveryCopyReading::Refusal;
    if (bytes.size() > MaxRecoveryCopyBytes)
        return {Refusal::TooLarge, {}};
    Reader reader(bytes);
    if (!reader.Literal(Heading) || !reader.Literal("version "))
        return {Refusal::Unreadable, {}};
    const std::uint64_t version = reader.Number('\n');
    if (reader.Ok() && version > RecoveryCopyVersion)
        return {Refusal::NewerVersion, {}};
    if (version != RecoveryCopyVersion) // no version wrote an older form
        return {Refusal::Unreadable, {}};
    RecoveryCopy copy;
    copy.cells = reader.Cells("matrix");
    reader.Literal("file ");
    copy.tiedFile = reader.Text();
    const bool named = copy.tiedFile.find('\0') == std::string::npos; // no system's name holds one
    reader.Literal("form ");
    const std::string_view formName = reader.Line();
    const auto &formats = TableFormats();
    const auto format = std::ranges::find(formats, formName, &TableFormat::name);
    if (format != formats.end())
        copy.form = format->form;
    reader.Literal("stamp ");
    if (!reader.Maybe("none\n")) {
        FileStamp stamp;
        stamp.device = reader.Number(' ');
        stamp.inode = reader.Number(' ');
        stamp.size = reader.Number(' ');
        const std::uint64_t modified = reader.Number('\n');
        stamp.modifiedNanoseconds = std::int64_t(modified);
        if (modified > std::uint64_t(INT64_MAX))
            return {Refusal::Unreadable, {}};
        copy.stamp = stamp;
    }
    copy.fileCells = reader.Cells("held");
    reader.Literal("end\n");
    const bool tied = !copy.tiedFile.empty();
    // A matrix has at least one cell; what a file held is known exactly when there is a file.
    if (!reader.Ok() || !reader.AtEnd() || copy.cells.empty() || tied != !copy.fileCells.empty() ||
        format == formats.end() || !named)
        return {Refusal::Unreadable, {}};
    return {Refusal::None, std::move(copy)};
}
