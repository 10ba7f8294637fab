#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"
#include "entities/tray/OstrelComponent.h"

#include "host/geometry/Point3d.h"
#include "host/geometry/Vector3d.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace cad {
class GiWorldDraw;
class Polyline3d;
} // namespace cad

// A tray riser: from the lower tray it runs level through a squared lower
// (concave) elbow, rises through a vertical tray section and turns level
// again through a squared upper (convex) elbow at the upper tray.
//
// With e the elbow length, t the thickness, w the width and h the height,
// its plan is 2e + t long: the lower elbow over [0, e], the foot of the
// vertical section over [e, e + t] and the upper elbow over [e + t, 2e + t]
// along the direction, w wide across it. The direction's z is not used.
//
// Listing and intersections are the host entity's own; so are stretching
// (the grips) and the extents, which are those of what it draws in plan.
class OSTRELWEAKCURRENTDB_API OstrelVerticalLink : public OstrelComponent {
    CAD_RX_DECLARE_MEMBERS(OstrelVerticalLink)
public:
    static constexpr std::uint16_t kCurrentVersion = 1;

    OstrelVerticalLink();
    ~OstrelVerticalLink() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    // Getters answer empty values unless the riser is open for read.
    cad::Point3d GetStartPoint() const;
    void SetStartPoint(const cad::Point3d& pt);
    cad::Vector3d GetDirection() const;
    void SetDirection(const cad::Vector3d& direction);
    double GetElbowLength() const;
    void SetElbowLength(double dLength);
    double GetWidth() const;
    void SetWidth(double dWidth);
    double GetThickness() const;
    void SetThickness(double dThickness);
    double GetHeight() const;
    void SetHeight(double dHeight);
    std::wstring GetConcaveModel() const;
    void SetConcaveModel(const wchar_t* szModel);
    std::wstring GetConvexModel() const;
    void SetConvexModel(const wchar_t* szModel);
    std::wstring GetBridgeModel() const;
    void SetBridgeModel(const wchar_t* szModel);

    // The centre of the upper end: the plan length along the direction, at
    // the start's elevation plus the height.
    cad::Point3d GetEndPoint() const;
    // 2e + t.
    double GetLength() const;
    // h - 2e; negative when the elbows are taller than the riser.
    double GetVerticalBridgeLength() const;
    // The centre line: the lower end, both ends of the vertical section's
    // foot, its top and the upper end.
    cad::Point3dArray GetPathPoints() const;
    // New closed 3D polylines the caller owns: the vertical plate, the
    // lower elbow and the upper elbow.
    cad::Polyline3d* GetVBridge3dBorderPolyline() const;
    cad::Polyline3d* GetConcave3dBorderPolyline() const;
    cad::Polyline3d* GetConvex3dBorderPolyline() const;

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;
    cad::Status dxfOutFields(cad::DxfFiler* pFiler) const override;
    cad::Status dxfInFields(cad::DxfFiler* pFiler) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    // The start point is the only grip; it moves in plan only.
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    // The start point and the outline's corners whatever the mode, then the
    // snaps of each outline edge.
    cad::Status subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                  const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                  const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                  cad::IntArray& geomIds) const override;
    // The start point follows the matrix and the direction turns with it in
    // plan; width and elbow length follow its scale, height and thickness
    // stay.
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;
    // The three border polylines on the riser's layer go straight into model
    // space of the riser's drawing; the pieces are those of the host's
    // explode of what the riser draws.
    cad::Status subExplode(cad::EntityArray& entitySet) const override;

private:
    friend class EntityFiling;
    // Every filed field, once, in file order, with the version that added it.
    template <class Link, class Visit> static void ForEachFiledField(Link& link, const Visit& visit);

    // Ten points: the left side (+w/2) from the lower end up to the upper
    // end (0 to 4), then the right side back down (5 to 9).
    cad::Point3dArray GetBoundaryPoints() const;
    static cad::Point3dArray PickPoints(const cad::Point3dArray& outline, std::initializer_list<int> indices);
    cad::Polyline3d* NewBorderPolyline(std::initializer_list<int> indices) const;
    void DrawPlan(cad::GiWorldDraw* pWd) const;
    void DrawFaces(cad::GiWorldDraw* pWd) const;

    cad::Point3d m_ptStart;
    double m_dElbowLength = 200.0;
    double m_dWidth = 100.0;
    double m_dThickness = 50.0;
    double m_dHeight = 2000.0;
    std::wstring m_strConcaveModel;
    std::wstring m_strConvexModel;
    std::wstring m_strBridgeModel;
    cad::Vector3d m_direction{1.0, 0.0, 0.0};
};
