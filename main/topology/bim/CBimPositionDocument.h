#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>

// The XML text of InstPosition and Location: the declaration and a points
// element holding one point element per drawing point placed in the first
// axis grid that contains it (a point outside every grid adds nothing).
// The grids of the working drawing are looked up once, when made.
class CBimPositionDocument {
public:
    CBimPositionDocument();
    virtual ~CBimPositionDocument();

    // Every point with the same rotation, in order.
    std::wstring Of(const cad::Point3dArray& points, double dRotation) const;
    std::wstring Of(const cad::Point3d& point, double dRotation) const;
    // Whether the drawing has an axis grid at all.
    bool HasGrids() const { return !m_gridIds.empty(); }

private:
    cad::ObjectIdArray m_gridIds;
};
