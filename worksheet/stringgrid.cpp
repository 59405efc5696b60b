// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "stringgrid.h"

#include <algorithm>

namespace {
int HeldCount(int count) { return std::clamp(count, 0, StringGrid::MaxSide); }

std::uint64_t NewStamp()
{
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
} // namespace

StringGrid::StringGrid(int colCount, int rowCount) : colCount(HeldCount(colCount)), rowCount(HeldCount(rowCount)) {}

StringGrid::StringGrid(const StringGrid &other)
    : colCount(other.colCount), rowCount(other.rowCount), cells(other.cells), stamp(other.Stamp())
{}

StringGrid &StringGrid::operator=(const StringGrid &other)
{
    if (this != &other) {
        colCount = other.colCount;
        rowCount = other.rowCount;
        cells = other.cells;
        stamp.store(other.Stamp(), std::memory_order_relaxed);
    }
    return *this;
}

std::uint64_t StringGrid::Stamp() const
{
    std::uint64_t current = stamp.load(std::memory_order_relaxed);
    if (current == 0) {
        current = NewStamp();
        stamp.store(current, std::memory_order_relaxed);
    }
    return current;
}

void StringGrid::SetColCount(int count)
{
    if (HeldCount(count) != colCount) {
        colCount = HeldCount(count);
        Changed();
    }
}

void StringGrid::SetRowCount(int count)
{
    if (HeldCount(count) != rowCount) {
        rowCount = HeldCount(count);
        Changed();
    }
}

bool StringGrid::Holds(int col, int row) { return col >= 0 && col < MaxSide && row >= 0 && row < MaxSide; }

const std::string &StringGrid::Read(const Text &text)
{
    if (const auto *shared = std::get_if<std::shared_ptr<const std::string>>(&text))
        return **shared;
    return std::get<std::string>(text);
}

const std::string &StringGrid::Cell(int col, int row) const
{
    static const std::string empty;
    return Holds(col, row) ? Read(cells[col][row]) : empty;
}

void StringGrid::SetCell(int col, int row, std::string text)
{
    if (!Holds(col, row))
        return;
    Text &cell = cells[col][row];
    if (auto *held = std::get_if<std::string>(&cell); held && text.size() <= LongestHeldInPlace) {
        if (*held != text) {
            *held = std::move(text);
            Changed();
        }
    } else if (Read(cell) != text) {
        if (text.size() > LongestHeldInPlace)
            cell = std::make_shared<const std::string>(std::move(text));
        else
            cell = std::move(text);
        Changed();
    }
}

bool StringGrid::operator==(const StringGrid &other) const
{
    const std::uint64_t mine = stamp.load(std::memory_order_relaxed);
    if (this == &other || (mine != 0 && mine == other.stamp.load(std::memory_order_relaxed)))
        return true;
    if (colCount != other.colCount || rowCount != other.rowCount)
        return false;
    for (int c = 0; c < MaxSide; ++c) {
        for (int r = 0; r < MaxSide; ++r) {
            const Text &mine = cells[c][r];
            const Text &theirs = other.cells[c][r];
            // A text is held in place exactly when it is short, so a short and a long one differ.
            if (mine.index() != theirs.index())
                return false;
            if (const auto *held = std::get_if<std::string>(&mine)) {
                if (*held != *std::get_if<std::string>(&theirs))
                    return false;
                continue;
            }
            const auto &shared = *std::get_if<std::shared_ptr<const std::string>>(&mine);
            const auto &sharedTheirs = *std::get_if<std::shared_ptr<const std::string>>(&theirs);
            if (shared != sharedTheirs && *shared != *sharedTheirs)
                return false;
        }
    }
    other.stamp.store(Stamp(), std::memory_order_relaxed); // the next comparison is at once
    return true;
}
