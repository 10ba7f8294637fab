#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"
#include "entities/tray/OstrelLink.h"

#include "host/geometry/Matrix3d.h"

#include <array>
#include <cstdint>
#include <numbers>
#include <vector>

// The kinds of elbow. The level elbow joins two level runs at a corner; the
// others turn a level run into a riser: the lower elbows (1 to 3) turn up,
// the upper ones (4, 5) down, kinds 3 and 5 at 45 degrees back.
enum ElbowType : std::int32_t {
    kElbowLevel = 0,
    kElbowLowerOuter = 1,
    kElbowLowerInner = 2,
    kElbowLower135 = 3,
    kElbowUpper = 4,
    kElbowUpper135 = 5,
};

// 弯通: a fitting of two branches. Branch 0 leaves the centre point along
// the start angle; branch 1 leaves it at the sweep angle from branch 0 in
// plan (level elbow) or goes up or down as a riser (the other kinds).
//
// For a right-angle level elbow the length is measured along each leg's
// outer edge, from the outer corner to the branch end.
class OSTRELWEAKCURRENTDB_API OstrelElbow : public OstrelLink {
    CAD_RX_DECLARE_MEMBERS(OstrelElbow)
public:
    static constexpr std::uint16_t kCurrentVersion = 2;

    // A right-angle level elbow of no size at the origin.
    OstrelElbow();
    OstrelElbow(const cad::Point3d& ptCenter, double dLength, double dWidth, double dThickness, ElbowType type,
                double dStartAngle, double dSweepAngle);
    ~OstrelElbow() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    void Set(const cad::Point3d& ptCenter, double dLength, double dWidth, double dThickness, ElbowType type,
             double dStartAngle, double dSweepAngle);
    ElbowType GetElbowType() const { return m_elbowType; }
    double GetSweepAngle() const { return m_dSweepAngle; }

    std::wstring GetLinkType() const override;
    // Empty for a kind outside the table.
    cad::Point3dArray GetBoundaryPoints() const override;
    void SetIsDrawCap(int index, bool bDraw) override;
    void Export3DFace() const override;

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    bool IsLevel() const override { return m_elbowType == kElbowLevel; }
    void DrawIn2dWireframe(const LinkPlanPen& pen) const override;
    void DrawRiserPlan(cad::GiWorldDraw* pWd) const override;
    void DrawIn3dFacets(cad::GiWorldDraw* pWd) const override;

    // Branch end 0, branch end 1, centre point.
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    void subList() const override;

private:
    // A kind keeps its branch end points when it is not in the table.
    void UpdateVerts() override;
    bool IsKnownType() const { return m_elbowType >= kElbowLevel && m_elbowType <= kElbowUpper135; }
    // Half the width (or the thickness) times tan((π - sweep) / 2): how far
    // an edge's corner lies from the centre along a leg.
    double GetCornerOffset(double dSize) const;

    // X toward branch end 0, Z the normal of the plane through the branch
    // ends and the centre: a plan frame for the level elbow; Y up for the
    // lower elbows, down for the upper ones.
    cad::Matrix3d GetTranslateMatrix() const;
    cad::Point3dArray GetPlaneElbowBoundaryPoints() const;

    // The 3D body, in the elbow frame (OstrelElbow3d.cpp).
    void Draw3DElbowFace() const;
    // The level elbow's points in the frame: the inner edge from Pa (branch 0)
    // over its cut Q1-Q2 to Pb (branch 1), the outer edge from F (branch 0)
    // over the corner G, or its cut Q3-Q4, to H (branch 1).
    struct PlaneElbowPoints {
        cad::Point3d pa, pb, q1, q2, f, g, h, q3, q4;
        double bulge;  // of the corner arcs
    };
    PlaneElbowPoints GetPlaneElbowPoints() const;
    // The inner and the outer wall chain.
    std::vector<cad::Point3dArray> GetPlaneElbowChains(const PlaneElbowPoints& pts) const;
    // The two side profiles and the strips between them of a riser elbow.
    std::vector<cad::Point3dArray> GetRiserElbowFaces() const;

    ElbowType m_elbowType = kElbowLevel;
    double m_dSweepAngle = std::numbers::pi / 2.0;
    std::array<bool, 2> m_bDrawCap{true, true};
};
