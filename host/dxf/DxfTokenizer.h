#pragma once

#include "host/CadApi.h"
#include "host/dxf/DxfBinaryTokenizer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// Splits a drawing file into groups, ASCII or binary (told apart by the
// binary sentinel). In ASCII files lines end in LF or CR LF, codes may carry
// blanks and comments (999) are dropped. Whatever follows "0 EOF" is ignored:
// mail gateways and old tools append bytes to files. A code that is not a
// number or a code without its value is an error naming the line (the byte
// offset in a binary file).
class CAD_API DxfTokenizer {
public:
    // The groups, or false with the error's message and position. The
    // values stay valid while the text and this tokenizer do.
    bool tokenize(std::string_view text, std::vector<DxfRawGroup>& groups);
    const std::wstring& errorMessage() const { return message_; }
    std::uint32_t errorPosition() const { return errorPosition_; }
    // Positions are byte offsets in binary files and lines in ASCII ones.
    bool isBinary() const { return binary_; }
    // "line 12" or "byte 345", as a message names a position.
    std::wstring where(std::uint32_t position) const;

private:
    bool tokenizeText(std::string_view text, std::vector<DxfRawGroup>& groups);
    bool fail(std::uint32_t position, const std::wstring& message);

    DxfBinaryTokenizer binaryTokenizer_;
    bool binary_ = false;
    std::wstring message_;
    std::uint32_t errorPosition_ = 0;
};

// The value of a group trimmed of blanks (numbers, structure names).
CAD_API std::string_view dxfTrimmed(std::string_view value);

} // namespace cad
