#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"

#include "host/base/RxClass.h"
#include "host/database/Entity.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>

namespace cad {
class Polyline;
}

// A named area of a plan (a room or a zone): a closed boundary in the XY
// plane whose segments may be arcs (the bulge of a segment is kept at the
// index of its first vertex), with the name shown at every vertex but the
// last. It tells whether a point lies inside.
class OSTRELWEAKCURRENTDB_API OstrelLocationExtent : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelLocationExtent)
public:
    static constexpr std::uint16_t kCurrentVersion = 1;

    OstrelLocationExtent();
    // A null style means the drawing's current text style. The second value
    // is kept and filed for whoever gave it.
    OstrelLocationExtent(const cad::Point2dArray& vertices, const cad::DoubleArray& bulges, const wchar_t* szName,
                         cad::ObjectId textStyleId, double dTextHeight, double dSecondValue);
    ~OstrelLocationExtent() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    std::wstring Name() const;
    void Name(const std::wstring& strName);
    // Inside the boundary, or on it within the tolerance (X and Y only).
    bool IsIn(const cad::Point3d& pt, double dTolerance) const;

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;

private:
    // A new closed polyline, the caller's; a vertex without a bulge of its
    // own is joined to the next one straight.
    cad::Polyline* GetBoundaryPolyline() const;

    cad::Point2dArray m_vertices;
    cad::DoubleArray m_bulges;
    std::wstring m_strName;
    double m_dTextHeight = 0.0;
    double m_dSecondValue = 0.0;
    cad::ObjectId m_textStyleId;
};
