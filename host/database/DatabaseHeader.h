#pragma once

#include "host/base/Color.h"
#include "host/base/Handle.h"
#include "host/base/LineWeight.h"
#include "host/base/ObjectId.h"
#include "host/base/ResBuf.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <string>
#include <vector>

namespace cad {

// The header variables a drawing keeps by value, in one piece so that undo
// can take and give back the whole header at once.
struct CAD_API DatabaseHeader {
    ObjectId clayer, textstyle, celtype, dimstyle, cmlstyle, currentLayout;
    Color cecolor;
    LineWeight celweight = LineWeight::byLayer;
    double celtscale = 1.0, ltscale = 1.0, textsize = 2.5, pdsize = 0.0;
    Point3d insbase, extmin{1e20, 1e20, 1e20}, extmax{-1e20, -1e20, -1e20};
    Point2d limmin{0, 0}, limmax{420, 297};
    bool tilemode = true;
    int pdmode = 0, insunits = 4, measurement = 1, lunits = 2, luprec = 4, proxygraphics = 1;
    // Variables kept for files but not interpreted, by name ("$ACADMAINTVER").
    std::map<std::wstring, ResBuf> otherVars;
    Handle handseed{1};

    // The system-variable names of the variables whose values differ from
    // another header's (what reactors are told after undo).
    std::vector<std::wstring> changedNames(const DatabaseHeader& other) const;
};

} // namespace cad
