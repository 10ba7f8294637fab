#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"

#include "host/base/RxClass.h"
#include "host/database/Entity.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>

namespace cad {
class Polyline;
}

// The part of a drawing that shows one floor (or a range of floors): a
// closed boundary, the floor's base point drawn as a circled cross, and the
// label "number, description" above it. Everything lies in the XY plane.
// The boundary is straight from vertex to vertex; the bulges are kept and
// filed only.
class OSTRELWEAKCURRENTDB_API OstrelFloorExtent : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelFloorExtent)
public:
    static constexpr std::uint16_t kCurrentVersion = 1;

    OstrelFloorExtent();
    // The base point keeps the given point's X and Y. A null style means the
    // drawing's current text style; the mark size is the radius of the
    // base point's circle, its cross arms three times as long.
    OstrelFloorExtent(const cad::Point3d& ptBase, const cad::Point2dArray& vertices, const cad::DoubleArray& bulges,
                      const wchar_t* szNumber, const wchar_t* szDescription, cad::ObjectId textStyleId,
                      double dTextHeight, double dMarkSize);
    ~OstrelFloorExtent() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    cad::Point2d GetBasePoint() const;
    std::wstring GetNumber() const;
    // The vertices at Z = 0.
    cad::Point3dArray GetBoundaryVerts() const;
    // A new closed polyline through the vertices, straight segments; the caller's.
    cad::Polyline* GetBoundaryPolyline() const;

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    void subList() const override;
    // The base point, the only grip.
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    // The boundary's; the mark and the label do not count.
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;

private:
    cad::Point2d m_ptBase;
    cad::Point2dArray m_vertices;
    cad::DoubleArray m_bulges;
    std::wstring m_strNumber;
    std::wstring m_strDescription;
    cad::ObjectId m_textStyleId;
    double m_dTextHeight = 0.0;
    double m_dMarkSize = 0.0;
};
