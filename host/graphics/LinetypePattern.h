#pragma once

#include "host/CadApi.h"

#include <vector>

namespace cad {

class LinetypeTableRecord;

// A linetype's dashes as a stroker takes them: alternating drawn and blank
// lengths in drawing units, starting with a drawn one, scaled by the
// drawing's and the entity's linetype scales. Text and shape dashes keep
// their length as blanks (their texts are not drawn). Dots are drawn
// lengths of 0, stroked with round caps.
class CAD_API LinetypePattern {
public:
    LinetypePattern() = default;
    // Continuous for a null record, a record without dashes or a pattern of
    // zero length.
    static LinetypePattern fromRecord(const LinetypeTableRecord* record, double scale);

    bool isContinuous() const { return lengths_.empty(); }
    const std::vector<double>& lengths() const { return lengths_; }
    // Where the pattern starts (a pattern that begins with a blank).
    double offset() const { return offset_; }
    bool hasDots() const { return hasDots_; }
    double patternLength() const { return period_; }

private:
    std::vector<double> lengths_;
    double offset_ = 0.0;
    double period_ = 0.0;
    bool hasDots_ = false;
};

} // namespace cad
