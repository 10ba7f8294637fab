#pragma once

#include "host/database/entities/HatchPatternLine.h"

#include <string>
#include <string_view>
#include <vector>

namespace cad {

// A named hatch pattern as a pattern file defines it: a header line
// "*NAME[, description]" followed by one line per line family,
// "angle, x, y, delta-x, delta-y [, dash ...]" with the angle in degrees and
// the offset given along and across the family's own direction. Text after
// ';' is a comment.
class CAD_API HatchPattern {
public:
    std::wstring name;
    std::wstring description;
    HatchPatternLines lines;

    // The name the solid fill goes by.
    static const wchar_t* const kSolidName; // "SOLID"
    static bool isSolidName(const std::wstring& patternName);

    // Every pattern of a pattern file's text, in file order. Lines that
    // cannot be read are skipped and described in problems ("line 12: ...").
    static std::vector<HatchPattern> parse(std::string_view text, std::vector<std::wstring>* problems = nullptr);
};

} // namespace cad
