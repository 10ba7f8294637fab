#pragma once

#include "appcommon/CCommand.h"

#include <string>
#include <vector>

namespace cad {
class Curve;
}

namespace floorplan {

// WcStatCurvesLength: counts the selected curves by kind, sums their
// lengths (drawing units, no scale) and prints a line per kind, then the
// total "合计".
class CStatCurvesLengthCmd : public CCommand {
public:
    void Execute() override;

    struct Item {
        std::wstring name;
        int count = 0;
        double length = 0.0;
    };
    // The kind's name of a curve, as the lines print it.
    static std::wstring KindName(const cad::Curve& curve);
    static double LengthOf(const cad::Curve& curve);

private:
    // Adds to the item of that name (case ignored), or appends one.
    void Merge(const std::wstring& name, double length);
    void Print() const;

    std::vector<Item> m_items;
};

} // namespace floorplan
