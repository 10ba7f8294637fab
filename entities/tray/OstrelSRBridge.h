#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"
#include "entities/tray/OstrelComponent.h"

#include "host/geometry/Point3d.h"
#include "host/geometry/Vector2d.h"

#include <cstdint>
#include <string>

namespace cad {
class GiWorldDraw;
class Polyline3d;
} // namespace cad

// A reducer: a straight tray piece whose width goes from the start width to
// the end width. In plan it is symmetric about its axis: a straight section
// of the start width, a taper, and a straight section of the end width, the
// two straight sections equally long. The whole piece lies at the start
// point's elevation.
//
// Grips, stretching, snaps, listing and intersections are the host entity's
// own; so are the extents, which are those of the outline it draws.
class OSTRELWEAKCURRENTDB_API OstrelSRBridge : public OstrelComponent {
    CAD_RX_DECLARE_MEMBERS(OstrelSRBridge)
public:
    static constexpr std::uint16_t kCurrentVersion = 1;
    // The side walls' height in 3D when nobody set it: that of a straight
    // run. It is not filed, so a reducer read from a drawing has it too.
    static constexpr double kDefaultThickness = 100.0;

    OstrelSRBridge();
    ~OstrelSRBridge() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    cad::Point3d GetStartPoint() const { return m_ptStart; }
    void SetStartPoint(const cad::Point3d& pt);
    // Only its angle counts.
    cad::Vector2d GetDirection() const { return m_direction; }
    void SetDirection(const cad::Vector2d& direction);
    double GetLength() const { return m_dLength; }
    void SetLength(double dLength);
    double GetStartWidth() const { return m_dStartWidth; }
    void SetStartWidth(double dWidth);
    double GetEndWidth() const { return m_dEndWidth; }
    void SetEndWidth(double dWidth);
    // Degrees.
    double GetSRAngle() const { return m_dSRAngle; }
    void SetSRAngle(double dAngle);
    double GetThickness() const { return m_dThickness; }
    void SetThickness(double dThickness);
    std::wstring GetModelNumber() const { return m_strModelNumber; }
    void SetModelNumber(const wchar_t* szModelNumber);

    cad::Point3d GetEndPoint() const;
    double GetWidthDifference() const;
    // The taper's length along the axis: 0 for an angle below 0.01 degrees.
    double GetSRLength() const;
    // Each straight section's length; negative when the taper is longer
    // than the piece (the outline then crosses itself).
    double GetStraightLength() const;
    // Ten points at the start's elevation: the start, the left side from
    // start to end, the end, the right side from end to start.
    cad::Point3dArray GetBoundaryPoints() const;
    // A new closed 3D polyline through the outline; the caller owns it.
    cad::Polyline3d* Get3dBoundaryPolyline() const;

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;
    cad::Status dxfOutFields(cad::DxfFiler* pFiler) const override;
    cad::Status dxfInFields(cad::DxfFiler* pFiler) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    // The start point follows the matrix and the direction turns with it in
    // plan; length and widths follow its scale.
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;
    // The outline as a closed polyline on the reducer's layer, at elevation
    // 0, goes straight into model space of the reducer's drawing; the pieces
    // are those of the host's explode of what the reducer draws.
    cad::Status subExplode(cad::EntityArray& entitySet) const override;

private:
    void DrawPlan(cad::GiWorldDraw* pWd) const;
    void DrawWalls(cad::GiWorldDraw* pWd) const;
    void DrawProxy(cad::GiWorldDraw* pWd) const;

    std::wstring m_strModelNumber;
    cad::Point3d m_ptStart;
    cad::Vector2d m_direction{1.0, 0.0};
    double m_dStartWidth = 200.0;
    double m_dEndWidth = 100.0;
    double m_dLength = 5.0 * 200.0;
    double m_dSRAngle = 60.0;
    double m_dThickness = kDefaultThickness;
};
