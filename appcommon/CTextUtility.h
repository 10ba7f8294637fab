#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>

namespace cad
{
class Database;
}

// Single-line texts with a width factor.
class CTextUtility
{
public:
    CTextUtility() = default;
    virtual ~CTextUtility();

    // A text set off from the point by (dx, dy) as CTextUtil::Add places it
    // (right-justified for dx < 0, hanging for dy < 0), posted to model
    // space on the layer, then given the width factor. The text's id, also
    // when it cannot be opened to take the factor.
    static cad::ObjectId AddText(const cad::Point3d& point, const std::wstring& text, double dx, double dy,
                                 double height, const std::wstring& layerName, double widthFactor,
                                 cad::ObjectId textStyleId, double rotation, cad::Database* database);
};
