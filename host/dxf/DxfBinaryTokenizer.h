#pragma once

#include "host/CadApi.h"
#include "host/dxf/DxfRawGroup.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// Splits a binary drawing file into groups whose values read as those of the
// same file in ASCII: numbers as text (doubles in their shortest exact form)
// and binary chunks in hexadecimal, so one reader serves both forms. Files
// up to AC1009 have one-byte group codes (255 announces a two-byte one),
// later files two-byte codes; the first group, "0 SECTION", tells which.
// The group code decides how its value is stored: a NUL-terminated string,
// a little-endian double or integer of 8, 2, 4 or 8 bytes, a one-byte
// boolean, or a chunk of bytes after its one-byte length.
class CAD_API DxfBinaryTokenizer {
public:
    // The 22 bytes a binary drawing file begins with.
    static constexpr std::string_view kSentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

    // The groups up to "0 EOF", or false with the error's message and byte
    // offset. Values point into the file and into this tokenizer.
    bool tokenize(std::string_view file, std::vector<DxfRawGroup>& groups);
    const std::wstring& errorMessage() const { return message_; }
    std::uint32_t errorOffset() const { return errorOffset_; }

private:
    struct Cursor;
    // A value kept as text in values_ until every group is read.
    struct Converted {
        std::size_t group;
        std::size_t offset;
        std::size_t size;
    };

    bool readValue(Cursor& cursor, DxfRawGroup& group, std::size_t index, std::vector<Converted>& converted);
    bool fail(std::uint32_t offset, const std::wstring& message);

    std::string values_;
    std::wstring message_;
    std::uint32_t errorOffset_ = 0;
};

} // namespace cad
