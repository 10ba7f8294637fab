#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"

#include "host/base/RxClass.h"
#include "host/database/Entity.h"

#include <cstdint>

namespace cad {
class Polyline;
}

// A cable between two points drawn as three runs parallel to the axes: from
// the start straight to an offset line, along it, and straight to the end.
// Only the ends, the direction of the offset line and its offset are kept;
// the four vertices are derived on every query.
class OSTRELWEAKCURRENTDB_API OstrelSmartCable : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelSmartCable)
public:
    static constexpr std::uint16_t kVersion = 1;

    OstrelSmartCable();
    // bOffsetAlongX: the middle run is parallel to Y, at x = the smaller
    // (bFromMinimum) or larger end x plus the offset; otherwise parallel to
    // X, measured along Y the same way.
    OstrelSmartCable(const cad::Point2d& ptStart, const cad::Point2d& ptEnd, bool bOffsetAlongX, bool bFromMinimum,
                     double dOffset);
    ~OstrelSmartCable() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    void Set(const cad::Point2d& ptStart, const cad::Point2d& ptEnd, bool bOffsetAlongX, bool bFromMinimum,
             double dOffset);
    double GetOffset() const { return m_dOffset; }
    void SetOffset(double dOffset);

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    // The four vertices at z 0: 0 and 3 move the ends, 1 and 2 (the ends of
    // the middle run) change the offset.
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    // Snaps and extents of the polyline through the four vertices.
    cad::Status subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                  const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                  const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                  cad::IntArray& geomIds) const override;
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;
    // The ends move; the runs stay parallel to the axes.
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;

private:
    // Start, the two ends of the middle run, end.
    cad::Point2dArray CalculateVerts() const;
    cad::Polyline* NewPolyline() const;

    cad::Point2d m_startPoint;
    cad::Point2d m_endPoint;
    bool m_bOffsetAlongX = true;
    bool m_bFromMinimum = true;
    double m_dOffset = 0.0;
};
