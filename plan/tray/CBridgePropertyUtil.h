#pragma once

#include "host/base/ObjectId.h"

#include <map>
#include <string>

// Tray statistics: level runs grouped by their bottom elevation, and the
// three numbers of a "length*width*height" size text.
class CBridgePropertyUtil {
public:
    CBridgePropertyUtil() = default;
    virtual ~CBridgePropertyUtil();

    // Clears the map, then files every level run of the ids under its bottom
    // elevation (ascending keys, ids in the order met). Ids that are no runs
    // or do not open, and sloped or vertical runs, are left out.
    static void GroupByElevation(const cad::ObjectIdArray& ids, std::map<double, cad::ObjectIdArray>& groups);
    // Reads the numbers before, between and after the first two asterisks;
    // a part without a number reads 0.
    static void ParseLengthWidthHeight(std::wstring strText, double& dFirst, double& dSecond, double& dThird);
};
