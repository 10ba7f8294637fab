#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Builds .xls files byte by byte for the tests of the .xls reader: a
// compound file (512-byte sectors, one directory sector) whose stream
// "Workbook" holds BIFF8 records, so that a test can make a file that no
// spreadsheet program writes.
namespace compoundfile {

inline void put16(std::string& out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

inline void put32(std::string& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

inline void record(std::string& stream, uint16_t type, std::string_view body)
{
    put16(stream, type);
    put16(stream, static_cast<uint32_t>(body.size()));
    stream += body;
}

// A BIFF8 text as cells and number formats hold it: its length in
// characters, then 8-bit characters.
inline std::string text(std::string_view characters, uint16_t length)
{
    std::string body;
    put16(body, length);
    body += '\0';
    return body + std::string(characters);
}

// The stream made past the cut-off of small streams, so that it lies in
// whole sectors.
inline std::string pastSmallStreams(std::string stream)
{
    if (stream.size() < 4096)
        stream.append(4096 - stream.size(), '\0');
    return stream;
}

// A BIFF8 beginning-of-file record of the given kind (5: the workbook
// globals, 0x10: a worksheet).
inline std::string beginRecord(uint16_t kind)
{
    std::string body, bytes;
    put16(body, 0x0600);
    put16(body, kind);
    body.append(12, '\0');
    record(bytes, 0x0809, body);
    return bytes;
}

// A sheet's DIMENSION record: rows and columns from 0 to the ones given.
inline std::string dimensionRecord(uint32_t rows, uint16_t columns)
{
    std::string body, bytes;
    put32(body, 0);
    put32(body, rows);
    put16(body, 0);
    put16(body, columns);
    put16(body, 0);
    record(bytes, 0x0200, body);
    return bytes;
}

// A NUMBER cell (0-based row and column) holding 1.
inline std::string numberRecord(uint16_t row, uint16_t column)
{
    std::string body, bytes;
    put16(body, row);
    put16(body, column);
    put16(body, 0);
    body += std::string("\0\0\0\0\0\0\xF0\x3F", 8);
    record(bytes, 0x0203, body);
    return bytes;
}

// A workbook stream with the given number of sheets, all of them the same
// sheet: no cell, or the cell records given (the sheet is then one cell,
// A1). The records given for the workbook come before the sheet list.
inline std::string workbookStream(uint32_t sheets, std::string_view workbookRecords = {},
                                  std::string_view cellRecords = {})
{
    std::string stream = beginRecord(0x0005);
    std::string codePage;
    put16(codePage, 1200);
    record(stream, 0x0042, codePage);
    stream += workbookRecords;
    const size_t firstSheetRecord = stream.size();
    const size_t sheetRecordSize = 4 + 9;
    const uint32_t sheetOffset = static_cast<uint32_t>(firstSheetRecord + sheets * sheetRecordSize + 4);
    for (uint32_t i = 0; i < sheets; ++i) {
        std::string body;
        put32(body, sheetOffset);
        body += std::string("\0\0\1\0S", 5); // visible worksheet, a name of one 8-bit character
        record(stream, 0x0085, body);
    }
    record(stream, 0x000A, {});
    stream += beginRecord(0x0010);
    stream += dimensionRecord(cellRecords.empty() ? 0 : 1, cellRecords.empty() ? 0 : 1);
    stream += cellRecords;
    record(stream, 0x000A, {});
    return pastSmallStreams(std::move(stream));
}

// A workbook stream of sheets each with its own substream: the records
// given for each sheet stand between its beginning and its end.
inline std::string workbookOfSheets(const std::vector<std::string>& sheetRecords)
{
    std::string globals = beginRecord(0x0005);
    std::string codePage;
    put16(codePage, 1200);
    record(globals, 0x0042, codePage);
    const size_t sheetRecordSize = 4 + 9, endSize = 4;
    size_t offset = globals.size() + sheetRecords.size() * sheetRecordSize + endSize;
    std::string substreams;
    for (const std::string& records : sheetRecords) {
        std::string body;
        put32(body, static_cast<uint32_t>(offset));
        body += std::string("\0\0\1\0S", 5); // visible worksheet, a name of one 8-bit character
        record(globals, 0x0085, body);
        std::string substream = beginRecord(0x0010) + records;
        record(substream, 0x000A, {});
        offset += substream.size();
        substreams += substream;
    }
    record(globals, 0x000A, {});
    std::string stream = globals + substreams;
    return pastSmallStreams(std::move(stream));
}

inline std::string directoryEntry(std::u16string_view name, uint16_t nameSize, uint8_t type, uint32_t child,
                                  uint32_t start, uint32_t size)
{
    std::string entry;
    for (const char16_t c : name)
        put16(entry, c);
    entry.resize(64, '\0');
    put16(entry, nameSize);
    entry += static_cast<char>(type);
    entry += '\1'; // black
    put32(entry, 0xFFFFFFFF);
    put32(entry, 0xFFFFFFFF);
    put32(entry, child);
    entry.append(16 + 4 + 16, '\0'); // class, state, times
    put32(entry, start);
    put32(entry, size);
    put32(entry, 0);
    return entry;
}

// The file: FAT sectors, the directory sector, then the stream. rootNameSize
// is what the root entry says its name takes (22 bytes for "Root Entry" and
// its terminator).
inline std::string compoundFile(const std::string& stream, uint16_t rootNameSize = 22)
{
    constexpr uint32_t kSector = 512, kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;
    const uint32_t streamSectors = static_cast<uint32_t>((stream.size() + kSector - 1) / kSector);
    uint32_t fatSectors = 1;
    while (fatSectors * (kSector / 4) < fatSectors + 1 + streamSectors)
        ++fatSectors;
    const uint32_t directory = fatSectors, first = fatSectors + 1;

    std::string file("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    file.append(16, '\0');
    put16(file, 0x003E);
    put16(file, 3);
    put16(file, 0xFFFE);
    put16(file, 9);
    put16(file, 6);
    file.append(6, '\0');
    put32(file, 0);
    put32(file, fatSectors);
    put32(file, directory);
    put32(file, 0);
    put32(file, 4096);
    put32(file, kEnd);
    put32(file, 0);
    put32(file, kEnd);
    put32(file, 0);
    for (uint32_t i = 0; i < 109; ++i)
        put32(file, i < fatSectors ? i : kFree);

    std::vector<uint32_t> fat(fatSectors * (kSector / 4), kFree);
    for (uint32_t i = 0; i < fatSectors; ++i)
        fat[i] = kFatSector;
    fat[directory] = kEnd;
    for (uint32_t i = 0; i < streamSectors; ++i)
        fat[first + i] = i + 1 < streamSectors ? first + i + 1 : kEnd;
    for (const uint32_t entry : fat)
        put32(file, entry);

    file += directoryEntry(u"Root Entry", rootNameSize, 5, 1, kEnd, 0);
    file += directoryEntry(u"Workbook", 18, 2, kFree, first, static_cast<uint32_t>(stream.size()));
    file += directoryEntry(u"", 0, 0, kFree, 0, 0);
    file += directoryEntry(u"", 0, 0, kFree, 0, 0);

    file += stream;
    file.resize(kSector * (1 + first + streamSectors), '\0');
    return file;
}

} // namespace compoundfile
