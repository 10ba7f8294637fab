#include "host/data/XlsCellLayout.h"

#include <algorithm>

namespace cad {

namespace {

// Names of their own: the unity build puts this file beside the record check.
constexpr uint16_t kSubstreamStart = 0x0809, kSubstreamEnd = 0x000A, kSheetRecord = 0x0085, kDimensionRecord = 0x0200;
// The cell records whose place the library reads to size a sheet that has
// no DIMENSION: NUMBER, BOOLERR, RK, MULRK, LABEL and LABELSST.
constexpr uint16_t kCellRecords[] = {0x0203, 0x0205, 0x027E, 0x00BD, 0x0204, 0x00FD};
// Past this a block is refused by the library itself (256 MiB); counting
// no further keeps the sums inside 64 bits.
constexpr uint64_t kLargestCounted = uint64_t(1) << 32;

uint32_t littleEndian(std::string_view bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

uint64_t blockCells(uint64_t rows, uint64_t columns)
{
    return std::min(rows * columns, kLargestCounted);
}

} // namespace

bool XlsCellLayout::add(uint16_t type, std::string_view record, size_t offset)
{
    // After a substream's end the library takes only the start of the next
    // one, which makes the sheet listed at that offset the current one.
    if (betweenSubstreams_ && type == kSubstreamStart) {
        betweenSubstreams_ = false;
        const auto sheet = std::find_if(sheets_.begin(), sheets_.end(),
                                        [&](const Sheet& s) { return s.offset == offset; });
        current_ = sheet == sheets_.end() ? SIZE_MAX : static_cast<size_t>(sheet - sheets_.begin());
        return true;
    }
    if (type == kSubstreamEnd)
        betweenSubstreams_ = true;
    else if (type == kSheetRecord)
        return addSheet(record);
    else if (type == kDimensionRecord)
        return addDimension(record);
    else if (std::find(std::begin(kCellRecords), std::end(kCellRecords), type) != std::end(kCellRecords))
        return addCell(record);
    return true;
}

bool XlsCellLayout::addSheet(std::string_view record)
{
    // The substream's offset, the visibility, the kind and the name's length.
    if (record.size() < 7)
        return false;
    sheets_.push_back({littleEndian(record, 0, 4)});
    return true;
}

bool XlsCellLayout::addDimension(std::string_view record)
{
    Sheet* sheet = current();
    if (!sheet)
        return true;
    // BIFF8: the row after the last at 4 (32 bits), the column after the
    // last at 10; BIFF5: at 2 and 6, both in 16 bits.
    const size_t rowsAt = biff5_ ? 2 : 4, rowsSize = biff5_ ? 2 : 4, columnsAt = biff5_ ? 6 : 10;
    if (record.size() < columnsAt + 2 || sheet->dimensioned)
        return false;
    sheet->dimensioned = true;
    sheet->rows = littleEndian(record, rowsAt, rowsSize);
    sheet->columns = littleEndian(record, columnsAt, 2);
    dimensioned_ += blockCells(sheet->rows, sheet->columns);
    return true;
}

bool XlsCellLayout::addCell(std::string_view record)
{
    if (record.size() < 4)
        return false;
    if (Sheet* sheet = current(); sheet && !sheet->dimensioned) {
        sheet->rows = std::max<uint64_t>(sheet->rows, littleEndian(record, 0, 2));
        sheet->columns = std::max<uint64_t>(sheet->columns, littleEndian(record, 2, 2));
    }
    return true;
}

XlsCellLayout::Sheet* XlsCellLayout::current()
{
    return current_ < sheets_.size() ? &sheets_[current_] : nullptr;
}

bool XlsCellLayout::laysOutAgain() const
{
    const auto undimensioned = std::count_if(sheets_.begin(), sheets_.end(), [](const Sheet& s) { return !s.dimensioned; });
    if (undimensioned == 0 || current_ >= sheets_.size())
        return false;
    const Sheet& last = sheets_[current_];
    return last.dimensioned ? blockCells(last.rows, last.columns) > 0 : undimensioned > 1;
}

uint64_t XlsCellLayout::cells() const
{
    // A sheet without a DIMENSION is sized once the stream is read, and the
    // library then lays out a block for it with the size of the sheet it
    // read last (whichever that is), each time anew: count the largest.
    uint64_t largest = 0, undimensioned = 0;
    for (const Sheet& sheet : sheets_) {
        largest = std::max(largest, sheet.dimensioned ? blockCells(sheet.rows, sheet.columns)
                                                      : blockCells(sheet.rows + 1, sheet.columns + 1));
        undimensioned += sheet.dimensioned ? 0 : 1;
    }
    return dimensioned_ + undimensioned * largest;
}

} // namespace cad
