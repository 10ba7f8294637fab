#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"
#include "entities/tray/OstrelLink.h"

#include "host/geometry/Matrix3d.h"

#include <array>
#include <cstdint>

// The kinds of tee: the level tee's branch leaves the through run at a
// right angle in plan; a lower tee's branch rises, an upper tee's drops.
enum TeeType : std::int32_t {
    kTeeLevel = 0,
    kTeeLower = 1,
    kTeeUpper = 2,
};

// 三通: a through run (branch 0 along the start angle, branch 2 opposite)
// and one branch (1). The length is the through run's, from branch end 2 to
// branch end 0; length1 the branch's depth, from the back edge of the
// through run to the branch end.
class OSTRELWEAKCURRENTDB_API OstrelTee : public OstrelLink {
    CAD_RX_DECLARE_MEMBERS(OstrelTee)
public:
    static constexpr std::uint16_t kCurrentVersion = 2;

    // A level tee of no size at the origin.
    OstrelTee();
    OstrelTee(const cad::Point3d& ptCenter, double dLength, double dLength1, double dWidth, double dThickness,
              TeeType type, double dStartAngle);
    ~OstrelTee() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    void Set(const cad::Point3d& ptCenter, double dLength, double dLength1, double dWidth, double dThickness,
             TeeType type, double dStartAngle);
    TeeType GetTeeType() const { return m_teeType; }

    std::wstring GetLinkType() const override;
    // The level tee's outline; a plan rectangle over the through run for the
    // other kinds.
    cad::Point3dArray GetBoundaryPoints() const override;
    void SetIsDrawCap(int index, bool bDraw) override;
    void Export3DFace() const override;

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    bool IsLevel() const override { return m_teeType == kTeeLevel; }
    void DrawIn2dWireframe(const LinkPlanPen& pen) const override;
    void DrawRiserPlan(cad::GiWorldDraw* pWd) const override;
    void DrawIn3dFacets(cad::GiWorldDraw* pWd) const override;

    // Branch ends 0, 1, 2, centre point.
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    void subList() const override;

private:
    // A kind outside the table keeps the branch end points it had.
    void UpdateVerts() override;
    bool IsRiser() const { return m_teeType == kTeeLower || m_teeType == kTeeUpper; }
    // Origin at the centre point, X along the start angle, Y to the branch
    // side, Z up.
    cad::Matrix3d GetTranslateMatrix() const;
    // The level tee's outline in the tee frame.
    cad::Point3dArray GetPlaneLocal10Points() const;
    // The wall chains of the level tee: the two corners and the back edge.
    std::vector<cad::Point3dArray> GetPlaneChains() const;

    // A riser tee's side profile lies in a vertical frame: X along the start
    // angle, Y up for the lower tee and down for the upper one, so that the
    // branch reaches its end point; the width is the frame's Z.
    cad::Matrix3d GetRiserFrame() const;
    cad::Point3dArray GetRiserProfile() const;
    // The walls across the width between points of the side profile.
    std::vector<std::array<int, 2>> GetRiserWalls() const;

    void Draw3dRiserTee(cad::GiWorldDraw* pWd) const;

    TeeType m_teeType = kTeeLevel;
    std::array<bool, 3> m_bDrawCap{true, true, true};
};
