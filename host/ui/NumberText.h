#pragma once

#include "host/CadApi.h"

#include <string>
#include <string_view>

namespace cad {

// The numbers a dialog's data exchange takes from a box (DataExchange::
// number): one rule for the exchange when the dialog closes and for a
// driver that refuses a typed text at once.
class CAD_API NumberText {
public:
    // What a box is exchanged as; none for a box exchanged as text.
    enum class Kind { none, integer, unsignedInteger, real };

    // The number the text holds for the kind (blanks around allowed; a
    // whole number within the kind's range for the integers, a finite one
    // a drawing may hold for reals: isDrawingNumber); false when it holds
    // none. A box whose number the drawing holds scaled (metres held as
    // millimetres: 1000) is bounded by what the drawing will hold: the
    // number times scale must be one a drawing may hold.
    static bool read(Kind kind, std::wstring_view text, double& value, double scale = 1.0);
    // Whether a drawing holds the number times scale (and the number
    // itself): what a box of that scale takes, for a value that reaches
    // the box other than typed (remembered from an earlier run).
    static bool fits(double value, double scale = 1.0);
    // What the exchange says when a box holds no number of the kind:
    // "请输入一个整数。", "请输入一个正整数。", "请输入一个数字。".
    static std::wstring request(Kind kind);
};

} // namespace cad
