#pragma once

#include "host/CadApi.h"
#include "host/geometry/Point3d.h"

#include <optional>
#include <string>
#include <string_view>

namespace cad {

// The forms of typed answers, parsed without regard to the locale.
class CAD_API InputParser {
public:
    // A whole text as a number ("12", "-3.5", "1e3"); blanks around allowed.
    static std::optional<double> real(std::wstring_view text);
    // A whole text as an integer in the 32-bit range.
    static std::optional<int> integer(std::wstring_view text);
    // "x,y[,z]" or "@dx,dy[,dz]" (from the last point); z is 0 when left
    // out (the last point's z for relative points).
    static std::optional<Point3d> point(std::wstring_view text, const Point3d& lastPoint);
    // "#2F": the handle text.
    static std::optional<std::wstring> handle(std::wstring_view text);

    // Numbers with 17 significant digits (exact round trip), no exponent
    // for ordinary values; points as "x,y,z".
    static std::wstring formatNumber(double value);
    static std::wstring formatPoint(const Point3d& point);
    // A coordinate or length as the drawing shows it: decimals fixed (the
    // drawing's LUPREC), never "-0".
    static std::wstring linearNumber(double value, int decimals);
    // Short forms for messages (up to 4 decimals, no trailing zeros).
    static std::wstring displayNumber(double value);
    static std::wstring displayPoint(const Point3d& point);
};

} // namespace cad
