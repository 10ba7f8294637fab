#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"
#include "entities/tray/OstrelComponent.h"

#include "host/geometry/Point3d.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class LinkPlanPen;

namespace cad {
class GiWorldDraw;
class Polyline;
class Polyline3d;
} // namespace cad

// The base of the tray fittings (elbow, tee, cross): where the fitting
// stands, how big it is and how it is drawn, and the branch end points the
// joined runs end on.
//
// Everything the fittings compute uses the show values: a positive show
// width is drawn instead of the true width, and the lengths grow with it in
// proportion; the thickness (tray height) never does.
//
// Corner styles: 0 inner chamfer, 1 inner fillet, 2 inner and outer
// chamfer, 3 inner and outer fillet.
//
// The branch end points are never filed: every path that changes what they
// depend on (Set, SetCenterPoint, SetShowWidth, transforms, reading, the
// constructors) computes them again.
class OSTRELWEAKCURRENTDB_API OstrelLink : public OstrelComponent {
    CAD_RX_DECLARE_MEMBERS(OstrelLink)
public:
    static constexpr std::uint16_t kCurrentVersion = 2;

    OstrelLink();
    ~OstrelLink() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    // The closed outline in WCS.
    virtual cad::Point3dArray GetBoundaryPoints() const = 0;
    virtual cad::Point3dArray GetBranchEndpoints() const;
    // The centre point for an index that is not a branch's.
    virtual cad::Point3d GetVert(int index) const;
    virtual cad::Point3dArray GetVerts() const;
    // The kind text ("水平等径" ...); empty for a kind the fitting lacks.
    virtual std::wstring GetLinkType() const;
    // Writes the fitting's 3D faces into model space of the working drawing,
    // on the fitting's layer.
    virtual void Export3DFace() const = 0;
    // Switches the end line of a branch; other indexes change nothing.
    virtual void SetIsDrawCap(int index, bool bDraw) = 0;

    cad::Point3d GetCenterPoint() const;
    void SetCenterPoint(const cad::Point3d& pt);
    // The stored values, not the show values.
    double GetLength() const;
    double GetLength1() const;
    double GetWidth() const;
    double GetThickness() const;
    double GetElevation() const { return m_centerPoint.z; }
    // Moves the centre point up or down; the branch end points follow only
    // with the next Set (the edit dialog calls it right after).
    void SetElevation(double dElevation);
    double GetStartAngle() const { return m_dStartAngle; }
    bool GetIsDrawCenterLine() const;
    void SetIsDrawCenterLine(bool bDraw);
    double GetCenterLineWidth() const { return m_dCenterLineWidth; }
    void SetCenterLineWidth(double dWidth);
    double GetLineWidth() const { return m_dLineWidth; }
    void SetLineWidth(double dWidth);
    // -1 (any value not above 0) returns to drawing the true width.
    void SetShowWidth(double dShowWidth);
    short GetDisplayStyle() const { return m_nDisplayStyle; }
    void SetDisplayStyle(short nStyle);
    std::wstring GetSpec() const { return m_strSpec; }
    void SetSpec(const wchar_t* szSpec);
    bool GetHasCover() const { return m_bHasCover; }
    void SetHasCover(bool bHasCover);

    // New entities outside any database, owned by the caller: the outline
    // as a closed plan polyline at elevation 0, and as a closed 3D polyline.
    cad::Polyline* GetBoundaryPolyline() const;
    cad::Polyline3d* Get3dBoundaryPolyline() const;
    void FillMap() {}

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;
    cad::Status dxfOutFields(cad::DxfFiler* pFiler) const override;
    cad::Status dxfInFields(cad::DxfFiler* pFiler) override;

protected:
    // Branch end points from the fields, the list sized to the branch count.
    virtual void UpdateVerts() = 0;

    // A level fitting draws its plan with a pen, which also explodes it;
    // a riser fitting draws its plan symbol for display only.
    virtual bool IsLevel() const { return true; }
    virtual void DrawIn2dWireframe(const LinkPlanPen& pen) const = 0;
    virtual void DrawRiserPlan(cad::GiWorldDraw* pWd) const;
    // The 3D body, for hide, shade and render.
    virtual void DrawIn3dFacets(cad::GiWorldDraw* pWd) const = 0;

    double GetShowWidth() const;
    double GetShowLength() const;
    double GetShowLength1() const;
    // X+ and X-: the point moved by half the show width to the left or the
    // right of the start angle.
    cad::Point3d GetSidePoint(const cad::Point3d& pt, bool bLeft) const;
    // from+, to+, to-, from-.
    cad::Point3dArray GetPlanRectangle(const cad::Point3d& ptFrom, const cad::Point3d& ptTo) const;
    // Inner corners: chamfers for styles 0 and 2, fillets for the others.
    bool HasInnerArcs() const { return m_nDisplayStyle != 0 && m_nDisplayStyle != 2; }

    // Stores what Set of every fitting stores; the caller recomputes the
    // branch end points.
    void SetGeometry(const cad::Point3d& ptCenter, double dLength, double dLength1, double dWidth, double dThickness,
                     double dStartAngle);
    // Prints the start angle in degrees, then the host's listing.
    void ListWithStartAngle() const;

    // The record of a fitting: the base's, then the fitting's version and
    // what writeFields writes. Reading reads the base's part and the version
    // (a newer one stays a proxy), lets readFields read the fields of a
    // version from 1 on, and makes the branch end points again.
    cad::Status OutFittingFields(cad::DwgFiler* pFiler, std::uint16_t version,
                                 const std::function<void()>& writeFields) const;
    cad::Status InFittingFields(cad::DwgFiler* pFiler, std::uint16_t currentVersion,
                                const std::function<void(std::uint16_t version)>& readFields);
    // A kind, filed as a signed 16-bit number.
    static std::int32_t ReadKind(cad::DwgFiler* pFiler, std::int32_t kind);
    static void WriteCaps(cad::DwgFiler* pFiler, std::span<const bool> caps);
    static void ReadCaps(cad::DwgFiler* pFiler, std::span<bool> caps);
    // A fitting's SetIsDrawCap on its flags, one per branch.
    void SetCap(std::span<bool> caps, int index, bool bDraw);

    // 3D forms are built in a local frame of the fitting. The points of a
    // corner from P over its cut P1-Q1 to Q: P, P1, Q1, Q as a chamfer; as a
    // fillet P, the arc points from Q1 to P1 taken from P1, then Q.
    static cad::Point3dArray CornerChain(const cad::Point3d& p, const cad::Point3d& p1, const cad::Point3d& q1,
                                         const cad::Point3d& q, bool bArc, double dBulge);
    // A quarter-circle fan of triangles from the apex over the arc from its
    // start to its end (the arc counter-clockwise).
    struct ArcFan {
        cad::Point3d apex, arcEnd, arcStart;
    };
    // The body of a level fitting in its frame: walls of the thickness
    // between neighbouring points of each chain, the floor through all
    // chains in order and, with a cover, the floor again at the top.
    void DrawBody(cad::GiWorldDraw* pWd, const std::vector<cad::Point3dArray>& chains,
                  const cad::Matrix3d& frame) const;
    // The same walls as 3D faces; the floor as fans and quadrilaterals, at
    // the top again with a cover.
    void ExportBody(const std::vector<cad::Point3dArray>& chains, const std::vector<ArcFan>& fans,
                    const std::vector<cad::Point3dArray>& quads, const cad::Matrix3d& frame) const;

    // The plan for display, explode and proxy graphics; the 3D body for
    // hide, shade and render; nothing for other regenerations.
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    // A level fitting explodes into one polyline per piece of its plan, with
    // its own layer, colour and linetype; a riser fitting into what its plan
    // symbol draws.
    cad::Status subExplode(cad::EntityArray& entitySet) const override;
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;
    cad::Status subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                  const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                  const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                  cad::IntArray& geomIds) const override;
    // Grips show where the branches end; dragging them changes nothing.
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    // Plan only: the elevation stays, and the shape is rebuilt from the new
    // direction of branch 0, so a mirror turns the fitting without flipping it.
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;

    cad::Point3d m_centerPoint;
    double m_dStartAngle = 0.0;
    double m_dLength = 0.0;
    double m_dLength1 = 0.0;
    double m_dWidth = 0.0;
    double m_dShowWidth = -1.0;
    double m_dThickness = 0.0;
    double m_dLineWidth = 0.0;
    bool m_bDrawCenterLine = false;
    double m_dCenterLineWidth = 0.5;
    std::wstring m_strSpec;
    std::int16_t m_nDisplayStyle = 0;
    bool m_bHasCover = false;
    cad::Point3dArray m_verts;

private:
    void ReadFields(cad::DwgFiler* pFiler, std::uint16_t version);
};
