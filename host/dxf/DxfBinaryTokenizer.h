#pragma once

#include "host/CadApi.h"
#include "host/dxf/DxfRawGroup.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace cad {

// Reads the groups of a binary drawing file one after another, with values
// that read as those of the same file in ASCII: numbers as text (doubles in
// their shortest exact form) and binary chunks in hexadecimal, so one reader
// serves both forms. Files up to AC1009 have one-byte group codes (255
// announces a two-byte one), later files two-byte codes; the first group,
// "0 SECTION", tells which. The group code decides how its value is stored:
// a NUL-terminated string, a little-endian double or integer of 8, 2, 4 or 8
// bytes, a one-byte boolean, or a chunk of bytes after its one-byte length.
class CAD_API DxfBinaryTokenizer {
public:
    // The 22 bytes a binary drawing file begins with.
    static constexpr std::string_view kSentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

    // Checks the sentinel; false with the error's message and offset.
    bool start(std::string_view file);
    // Where the first group begins.
    std::size_t firstGroupOffset() const { return kSentinel.size(); }
    // The group at offset, which then points past it; false with the
    // error's message and offset. Strings point into the file; numbers and
    // chunks converted to text stay valid until releaseValues().
    bool next(std::size_t& offset, DxfRawGroup& group);
    void releaseValues() { values_.clear(); }
    const std::wstring& errorMessage() const { return message_; }
    std::uint32_t errorOffset() const { return errorOffset_; }

private:
    struct Cursor;

    bool readValue(Cursor& cursor, DxfRawGroup& group);
    // A value converted to text: deque elements never move, so views into
    // them hold while more are added.
    std::string& newValue() { return values_.emplace_back(); }
    bool fail(std::uint32_t offset, const std::wstring& message);

    std::string_view file_;
    bool wideCodes_ = false;
    std::deque<std::string> values_;
    std::wstring message_;
    std::uint32_t errorOffset_ = 0;
};

} // namespace cad
