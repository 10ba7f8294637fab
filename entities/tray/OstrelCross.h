#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"
#include "entities/tray/OstrelLink.h"

#include "host/geometry/Matrix3d.h"

#include <array>
#include <cstdint>
#include <vector>

// 四通: four level branches at right angles, branch i leaving the centre
// point at the start angle plus i quarter turns. The length runs between
// opposite branch ends.
class OSTRELWEAKCURRENTDB_API OstrelCross : public OstrelLink {
    CAD_RX_DECLARE_MEMBERS(OstrelCross)
public:
    static constexpr std::uint16_t kCurrentVersion = 2;

    OstrelCross();
    OstrelCross(const cad::Point3d& ptCenter, double dLength, double dWidth, double dThickness, double dStartAngle);
    ~OstrelCross() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    void Set(const cad::Point3d& ptCenter, double dLength, double dWidth, double dThickness, double dStartAngle);

    std::wstring GetLinkType() const override;
    cad::Point3dArray GetBoundaryPoints() const override;
    void SetIsDrawCap(int index, bool bDraw) override;
    void Export3DFace() const override;

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    void DrawIn2dWireframe(const LinkPlanPen& pen) const override;
    void DrawIn3dFacets(cad::GiWorldDraw* pWd) const override;
    // The four branch ends.
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;

private:
    void UpdateVerts() override;
    // Origin at the centre point, X along the start angle, Z up.
    cad::Matrix3d GetTranslateMatrix() const;
    // The outline in the cross frame, counter-clockwise, four points per
    // corner k between branches k and k + 1: the end of branch k, the inner
    // cut (straight), the end of branch k + 1.
    cad::Point3dArray GetPlaneLocal16Points() const;
    // The four corners' wall chains.
    std::vector<cad::Point3dArray> GetCornerChains() const;

    std::array<bool, 4> m_bDrawCap{true, true, true, true};
};
