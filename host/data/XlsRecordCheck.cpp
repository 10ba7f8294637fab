#include "host/data/XlsRecordCheck.h"

#include "host/data/WorkbookFile.h"
#include "host/data/XlsCellLayout.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE, kUnused = 0xFFFFFFFF;
constexpr size_t kHeaderSize = 512, kEntrySize = 128, kNameSize = 64;
// The library's record buffer; a longer record ends its reading.
constexpr size_t kMaxRecordSize = 8224;
constexpr uint16_t kBof = 0x0809, kSst = 0x00FC, kContinue = 0x003C, kLabel = 0x0204, kFormat = 0x041E;
constexpr uint16_t kBiff5 = 0x0500;

// A little-endian number of the bytes; 0 where they run out.
uint32_t number(std::string_view bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    if (at + size > bytes.size())
        return 0;
    for (size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The sectors, the allocation table and the directory of the file, read
// as the library reads them.
class CompoundFile {
public:
    explicit CompoundFile(std::string_view file) : file_(file)
    {
        const uint32_t shift = number(file, 30, 2);
        if (file.size() < kHeaderSize || (shift != 9 && shift != 12))
            return;
        sectorSize_ = uint32_t(1) << shift;
        for (size_t i = 0; i < 109; ++i)
            if (const uint32_t fatSector = number(file, 76 + 4 * i, 4); fatSector != kUnused)
                addTableSector(fatSector);
        readIndirectSectors(number(file, 68, 4), number(file, 72, 4));
    }

    bool usable() const { return sectorSize_ != 0; }
    // More table sectors than the file has sectors: the library would read
    // them round and round (a chain of indirect sectors in a circle).
    bool damaged() const { return damaged_; }
    uint32_t sectorSize() const { return sectorSize_; }

    // A sector at the library's offset (32-bit arithmetic, as it computes
    // it); empty when it lies outside the file.
    std::string_view sector(uint32_t index) const
    {
        const uint32_t at = (index + 1u) * sectorSize_;
        return size_t(at) + sectorSize_ <= file_.size() ? file_.substr(at, sectorSize_) : std::string_view();
    }

    // The sectors of a chain one after the other; nothing for a chain that
    // leaves the table or the file, or runs in a circle.
    std::optional<std::string> chain(uint32_t start) const
    {
        std::string bytes;
        for (uint32_t index = start, steps = 0; index != kEndOfChain; index = table_[index], ++steps) {
            const std::string_view data = sector(index);
            if (data.empty() || index >= table_.size() || steps > table_.size())
                return std::nullopt;
            bytes += data;
        }
        return bytes;
    }

private:
    void addTableSector(uint32_t index)
    {
        if (++tableSectors_ > file_.size() / sectorSize_) {
            damaged_ = true;
            return;
        }
        const std::string_view data = sector(index);
        for (size_t at = 0; at + 4 <= data.size(); at += 4)
            table_.push_back(number(data, at, 4));
    }

    void readIndirectSectors(uint32_t index, uint32_t count)
    {
        const size_t perSector = sectorSize_ / 4;
        for (uint32_t read = 0; read < count && !damaged_; ++read) {
            const std::string_view data = sector(index);
            if (data.empty() || read > file_.size() / sectorSize_) {
                damaged_ = read > file_.size() / sectorSize_;
                return;
            }
            for (size_t i = 0; i + 1 < perSector; ++i) {
                const uint32_t fatSector = number(data, 4 * i, 4);
                if (fatSector == kEndOfChain)
                    return;
                if (fatSector != kUnused)
                    addTableSector(fatSector);
            }
            index = number(data, 4 * (perSector - 1), 4);
        }
    }

    std::string_view file_;
    uint32_t sectorSize_ = 0;
    size_t tableSectors_ = 0;
    bool damaged_ = false;
    std::vector<uint32_t> table_;
};

struct StreamEntry {
    uint32_t start = 0;
    uint32_t size = 0;
};

// The ASCII name of a directory entry whose name fits its field.
std::string entryName(std::string_view entry)
{
    std::string name;
    const size_t size = number(entry, kNameSize, 2);
    for (size_t at = 0; at + 1 < size; at += 2) {
        const uint32_t c = number(entry, at, 2);
        if (c == 0)
            break;
        name += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return name;
}

// A text of the record: a count of characters at lengthAt, then the
// option flags, the optional run and extension sizes, and the characters
// (one or two bytes each).
bool unicodeTextFits(std::string_view record, size_t lengthAt)
{
    const size_t flagsAt = lengthAt + 2;
    if (flagsAt >= record.size())
        return false;
    const auto flags = static_cast<unsigned char>(record[flagsAt]);
    const size_t start = flagsAt + 1 + ((flags & 0x08) ? 2 : 0) + ((flags & 0x04) ? 4 : 0);
    return start + size_t(number(record, lengthAt, 2)) * ((flags & 0x01) ? 2 : 1) <= record.size();
}

// The shared-string table as the library walks it: strings may run on into
// the records that continue the table, but whatever the library copies of
// a string must lie inside the record it copies from.
class SharedStrings {
public:
    // False when the record makes the library read past it.
    bool fits(std::string_view record)
    {
        size_t at = 0;
        if (!started_) {
            started_ = true;
            count_ = number(record, 4, 4);
            at = 8;
        } else if (pendingLength_ > 0) {
            if (record.empty())
                return false;
            const size_t left = pendingLength_ - pendingDone_;
            // An 8-bit remainder is copied byte by byte and checked by the
            // library itself; a 16-bit one is copied whole.
            const bool wide = record[0] & 0x01;
            if (wide && 1 + 2 * left > record.size())
                return false;
            at = 1 + left * (wide ? 2 : 1) + skip_;
            skip_ = at >= record.size() ? at - record.size() : 0;
            nextSkip_ = 0;
            pendingLength_ = pendingDone_ = 0;
            ++index_;
        }
        for (; index_ < count_; ++index_) {
            if (at >= record.size())
                return true;
            at += nextSkip_;
            if (!headerFits(record, at))
                return false;
            const auto flags = static_cast<unsigned char>(record[at + 2]);
            const size_t length = number(record, at, 2);
            const size_t extra = ((flags & 0x08) ? number(record, at + 3, 2) * 4 : 0) +
                                 ((flags & 0x04) ? number(record, at + 3 + ((flags & 0x08) ? 2 : 0), 4) : 0);
            at += 3 + ((flags & 0x08) ? 2 : 0) + ((flags & 0x04) ? 4 : 0);
            const size_t required = length * ((flags & 0x01) ? 2 : 1);
            skip_ = extra;
            nextSkip_ = 0;
            if (required > record.size() - at) {
                pendingLength_ = length;
                pendingDone_ = (flags & 0x01) ? (record.size() - at) / 2 : record.size() - at;
                return true;
            }
            at += required + skip_;
            nextSkip_ = at >= record.size() ? at - record.size() : 0;
            skip_ = 0;
        }
        return true;
    }

private:
    // The string's count and flags, and the sizes the flags announce.
    static bool headerFits(std::string_view record, size_t at)
    {
        if (at + 3 > record.size())
            return false;
        const auto flags = static_cast<unsigned char>(record[at + 2]);
        return at + 3 + ((flags & 0x08) ? 2 : 0) + ((flags & 0x04) ? 4 : 0) <= record.size();
    }

    bool started_ = false;
    size_t count_ = 0, index_ = 0;
    size_t pendingLength_ = 0, pendingDone_ = 0;
    size_t skip_ = 0, nextSkip_ = 0;
};

using Verdict = XlsRecordCheck::Verdict;

Verdict checkRecords(std::string_view stream, uint64_t fileSize)
{
    uint16_t version = 0, previous = 0;
    SharedStrings strings;
    std::optional<XlsCellLayout> layout;
    for (size_t at = 0; at + 4 <= stream.size();) {
        const size_t offset = at;
        const auto type = static_cast<uint16_t>(number(stream, at, 2));
        const size_t size = number(stream, at + 2, 2);
        if ((type == 0 && size == 0) || size > kMaxRecordSize || at + 4 + size > stream.size())
            break;
        const std::string_view record = stream.substr(at + 4, size);
        at += 4 + size;
        if (version == 0) {
            if (type != kBof)
                return Verdict::readable; // the library refuses the file by itself
            version = static_cast<uint16_t>(number(record, 0, 2));
            layout.emplace(version == kBiff5);
        }
        if (!layout->add(type, record, offset))
            return Verdict::unsafe;
        if (type == kContinue && previous != kSst)
            continue;
        if (type != kContinue)
            previous = type;
        bool fits = true;
        if (type == kSst || type == kContinue)
            fits = strings.fits(record);
        else if (type == kLabel)
            fits = version == kBiff5 ? size >= 8 && 8 + size_t(number(record, 6, 2)) <= size
                                     : unicodeTextFits(record, 6);
        else if (type == kFormat && version != kBiff5)
            fits = unicodeTextFits(record, 2);
        if (!fits)
            return Verdict::unsafe;
    }
    if (!layout)
        return Verdict::readable;
    // A sound sheet names its far corner with a cell, and every cell takes
    // a few bytes of the file; the library takes 64 MiB for the most any
    // file may lay out.
    if (cellsFarBeyondFile(layout->cells(), fileSize))
        return Verdict::tooManyCells;
    return layout->laysOutAgain() ? Verdict::unsafe : Verdict::readable;
}

} // namespace

XlsRecordCheck::Verdict XlsRecordCheck::check(std::string_view file)
{
    const CompoundFile compound(file);
    if (!compound.usable())
        return Verdict::readable; // the library refuses it by itself
    if (compound.damaged())
        return Verdict::unsafe;
    const std::string_view directory = compound.sector(number(file, 48, 4));
    std::optional<StreamEntry> root, workbook;
    // The library reads the entries of the first directory sector in order
    // until it finds the workbook; one whose stream starts at no sector
    // (0xFFFFFFFF) it passes over, converting the names of the entries after
    // it as well.
    for (size_t at = 0; at + kEntrySize <= directory.size() && !workbook; at += kEntrySize) {
        const std::string_view entry = directory.substr(at, kEntrySize);
        if (number(entry, kNameSize, 2) > kNameSize)
            return Verdict::unsafe;
        const std::string name = entryName(entry);
        const StreamEntry stream{number(entry, 116, 4), number(entry, 120, 4)};
        if (name == "Root Entry")
            root = stream;
        else if ((name == "Workbook" || name == "Book") && stream.start != kUnused)
            workbook = stream;
    }
    if (!workbook)
        return Verdict::readable;
    // The library reads a small workbook from the start of the root
    // entry's stream, as many bytes as the workbook's entry says, having
    // first taken room for as many bytes as the root entry says and read
    // them (keeping that room when a sector of them is missing).
    const uint32_t cutoff = number(file, 64, 4) > 0 ? number(file, 56, 4) : 0;
    if (workbook->size <= cutoff) {
        if (!root)
            return Verdict::readable;
        const std::optional<std::string> bytes = compound.chain(root->start);
        if (workbook->size > root->size || !bytes || bytes->size() < root->size)
            return Verdict::unsafe;
        return checkRecords(std::string_view(*bytes).substr(0, workbook->size), file.size());
    }
    // A chain in a circle would have the library read without end.
    const std::optional<std::string> bytes = compound.chain(workbook->start);
    return bytes ? checkRecords(*bytes, file.size()) : Verdict::unsafe;
}

} // namespace cad
