#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

namespace cad {
class Dimension;
class Entity;
} // namespace cad

// Linear dimensions in the working drawing's model space, and where a
// dimension's graphics meet another entity. A dimension is posted with the
// layer when the drawing has it (else it stays on the current layer); the
// null id when it cannot be added. A null text shows the measurement, a
// null style id takes the drawing's current dimension style.
class VRELCOMMONLIB_API CDimensionUtil {
public:
    CDimensionUtil() = default;
    virtual ~CDimensionUtil();

    static cad::ObjectId AddRotatedDimension(const cad::Point3d& pt1, const cad::Point3d& pt2,
                                             const cad::Point3d& ptLine, double dRotation,
                                             const wchar_t* szLayerName, const wchar_t* szText,
                                             cad::ObjectId dimStyleId);
    // The dimension line passes the offsets beyond the points: dx after the
    // larger x when dx > 0, else from the smaller; dy likewise; z 0.
    static cad::ObjectId AddRotatedDimension(const cad::Point3d& pt1, const cad::Point3d& pt2, double dx, double dy,
                                             double dRotation, const wchar_t* szLayerName, const wchar_t* szText,
                                             cad::ObjectId dimStyleId);
    static cad::ObjectId AddAlignedDimension(const cad::Point3d& pt1, const cad::Point3d& pt2,
                                             const cad::Point3d& ptLine, const wchar_t* szLayerName,
                                             const wchar_t* szText, cad::ObjectId dimStyleId);

    // Appends where the entities of the dimension's block meet the entity
    // (both bounded, not projected); its multiline text only with
    // bIncludeText.
    static void IntersectWith(const cad::Dimension* pDim, const cad::Entity* pEnt, cad::Point3dArray& points,
                              bool bIncludeText);
};
