#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>

// Where a point of the plan lies among the axis grids of the working
// drawing: the grid cell's range text ("A~B-2~3") or one XML element
// placing the point relative to the grid. The first grid in drawing order
// that holds the point answers; nothing is written to the drawing.
class CRdAxisGridUtil {
public:
    CRdAxisGridUtil() = default;
    virtual ~CRdAxisGridUtil();

    // False, with the text untouched, when no grid holds the point.
    static bool FindAxisRangeText(const cad::Point3d& pt, std::wstring& strText);
    // The same among these grids (in their order), for callers that place
    // many points.
    static bool FindAxisRangeText(const cad::ObjectIdArray& gridIds, const cad::Point3d& pt, std::wstring& strText);
    // "" when no grid holds the point.
    static std::wstring GetAxisRangeText(const cad::Point3d& pt);
    // <point axisHandle="H" x="%f" y="%f" elevation="%.3f" rotation="%f" />
    // with the point's offsets from the grid's first axes, its z and the
    // rotation as given; "" when no grid holds the point.
    static std::wstring GetAxisPointXml(const cad::Point3d& pt, double dRotation);
    // The same among these grids (in their order), for callers that place
    // many points: the grids of the working drawing are then looked up once.
    static std::wstring GetAxisPointXml(const cad::ObjectIdArray& gridIds, const cad::Point3d& pt, double dRotation);
    // The axis grids of the working drawing's model space, in drawing order.
    static cad::ObjectIdArray GetAxisGridIds();
};
