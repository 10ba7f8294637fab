#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/table/OstrelDwgTable.h"

#include "host/geometry/Point2d.h"

#include <vector>

namespace cad {
class Polyline;
}

// A table that remembers the region of the drawing it was made from: a
// closed outline, shown in red with a line to the nearest table corner when
// asked.
class VRELCOMMONLIB_API OstrelDwgRegionTable : public OstrelDwgTable {
    CAD_RX_DECLARE_MEMBERS(OstrelDwgRegionTable)
public:
    OstrelDwgRegionTable();
    ~OstrelDwgRegionTable() override;

    void SetRegion(const std::vector<cad::Point2d>& vertices, const std::vector<double>& bulges);
    // The polyline's vertices, flattened to the XY plane, and its bulges.
    void SetRegionFromPolyline(const cad::Polyline* pPolyline);
    // A new polyline of the region, closed from three vertices on; the
    // caller deletes it.
    cad::Polyline* GetRegionPolyline() const;
    bool GetShowRegion() const;
    void SetShowRegion(bool bShow);

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;
    static void rxInit();

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    // The table's extents and the region's, shown or not.
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;

private:
    std::vector<cad::Point2d> m_regionVertices;
    std::vector<double> m_regionBulges;
    bool m_bShowRegion;
};
