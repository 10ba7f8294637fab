#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// One group of a drawing file as it stands in the text: its code, its value
// line (without the line end) and the line number of the code.
struct DxfRawGroup {
    int code = 0;
    std::uint32_t line = 0;
    std::string_view value;
};

// Splits the text of an ASCII drawing file into groups. Lines end in LF or
// CR LF; codes may carry blanks; comments (999) are dropped. A file that is
// not ASCII DXF, a code that is not a number or a code without its value
// line is an error naming the line.
class CAD_API DxfTokenizer {
public:
    // The groups, or false with the error's message and line.
    bool tokenize(std::string_view text, std::vector<DxfRawGroup>& groups);
    const std::wstring& errorMessage() const { return message_; }
    std::uint32_t errorLine() const { return errorLine_; }

private:
    bool fail(std::uint32_t line, const std::wstring& message);

    std::wstring message_;
    std::uint32_t errorLine_ = 0;
};

// The value of a group trimmed of blanks (numbers, structure names).
CAD_API std::string_view dxfTrimmed(std::string_view value);

} // namespace cad
