#pragma once

#include "host/CadApi.h"
#include "host/data/ExcelRange.h"

#include <cstdint>

namespace cad {

// One border item of a block of cells: an edge or the lines inside.
class CAD_API ExcelBorder {
public:
    int32_t index() const { return index_; }
    // xl::continuous, xl::dash, ... xl::lineStyleNone.
    int32_t lineStyle() const;
    void setLineStyle(int32_t lineStyle) const;
    // xl::hairline, xl::thin, xl::medium, xl::thick (3 is drawn as medium).
    // A weight given to a missing line draws it continuous.
    int32_t weight() const;
    void setWeight(int32_t weight) const;

private:
    friend class ExcelBorders;
    ExcelBorder(ExcelRange range, int32_t index) : range_(std::move(range)), index_(index) {}

    BorderLine line() const;
    void set(const std::function<void(BorderLine&)>& change) const;

    ExcelRange range_;
    int32_t index_;
};

} // namespace cad
