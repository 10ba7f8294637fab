#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace cad {

// The cells the .xls library (libfreexl 1.0.6) lays out when it opens a
// file, worked out from the file's records before it does: for each sheet a
// block of rows × columns cells of 16 bytes, as the sheet's DIMENSION record
// says, or up to the furthest cell its cell records name when it has none.
// The block is taken whole however few cells the sheet holds, and every
// sheet's block is kept while the file is open: a file of a few kilobytes
// could make it take gigabytes.
class XlsCellLayout {
public:
    // BIFF5 workbooks give a sheet's rows in 16 bits, BIFF8 ones in 32.
    explicit XlsCellLayout(bool biff5) : biff5_(biff5) {}

    // One record of the workbook stream, starting at offset. False when the
    // library would read fields past the record (it reads what its buffer
    // held before) or lay out a sheet twice, losing the first block.
    bool add(uint16_t type, std::string_view record, size_t offset);

    // Every cell laid out once the whole stream is read (at most: a file the
    // library refuses on the way is counted to its end).
    uint64_t cells() const;
    // Whether the library, once the stream is read, would lay a block out
    // anew where it holds one already, and never free the first: it lays
    // one out for each sheet without a DIMENSION, but always for the sheet
    // it read last. Never so when every sheet has a DIMENSION, or when the
    // only sheet without one is the one read last.
    bool laysOutAgain() const;

private:
    struct Sheet {
        uint32_t offset = 0; // of its substream's first record in the stream
        bool dimensioned = false;
        uint64_t rows = 0;
        uint64_t columns = 0;
    };

    bool addSheet(std::string_view record);
    bool addDimension(std::string_view record);
    bool addCell(std::string_view record);
    // The sheet whose records are being read; nullptr outside any sheet.
    Sheet* current();

    bool biff5_;
    std::vector<Sheet> sheets_;
    size_t current_ = SIZE_MAX;
    bool betweenSubstreams_ = false;
    uint64_t dimensioned_ = 0;
};

} // namespace cad
