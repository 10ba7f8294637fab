#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"
#include "entities/tray/BridgeObliqueType.h"
#include "entities/tray/OstrelComponent.h"

#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Vector2d.h"
#include "host/geometry/Vector3d.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {
class GiWorldDraw;
class Polyline;
class Polyline3d;
} // namespace cad

// A straight run of cable tray: a box-shaped channel from a start to an end
// point on its bottom centre line (their z values are the bottom elevations),
// with a width across, a height (the thickness) and an up direction (the
// normal). Beside the geometry it carries its drawing options and the tray
// type's design data.
//
// Plan display shows the outline with optional caps, centre line, section
// marks and, on a sloped run, arrows pointing downhill; a vertical run shows
// as a three-sided box. Hidden and shaded views show the open channel with
// its cover. Grips, snaps, extents and transforms work in plan: elevations
// change only through the accessors.
class OSTRELWEAKCURRENTDB_API OstrelBridge : public OstrelComponent {
    CAD_RX_DECLARE_MEMBERS(OstrelBridge)
public:
    static constexpr std::uint16_t kCurrentVersion = 2;

    OstrelBridge();
    ~OstrelBridge() override;
    // Copies the run's own fields and its number, not the entity's identity
    // or properties.
    OstrelBridge& operator=(const OstrelBridge& other);

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    // Points and elevations -------------------------------------------------
    cad::Point3d GetStartPoint() const { return m_ptStart; }
    cad::Point3d GetEndPoint() const { return m_ptEnd; }
    // x and y always; z only with bSetZ, so false keeps the elevation.
    void SetStartPoint(const cad::Point3d& pt, bool bSetZ);
    void SetEndPoint(const cad::Point3d& pt, bool bSetZ);
    // For callers holding the run open for write that edit an end in place.
    cad::Point3d* GetStartPointPtr() { return &m_ptStart; }
    cad::Point3d* GetEndPointPtr() { return &m_ptEnd; }
    double GetStartElevation() const { return m_ptStart.z; }
    double GetEndElevation() const { return m_ptEnd.z; }
    void SetStartElevation(double dElevation);
    void SetEndElevation(double dElevation);
    void SetConstElevation(double dElevation);
    double GetMinElevation() const;
    double GetLength() const;
    cad::Point3d GetCenterPoint() const;
    // Only the points change places: the caps keep their names.
    void SwapStartAndEnd();
    // The start when the point is the end (within 1e-5), else the end.
    cad::Point3d GetTheotherPoint(const cad::Point3d& pt) const;
    cad::Point3d* GetTheotherPointPtr(const cad::Point3d* pPoint);
    // The end nearer the plan point (the end on a tie) becomes the point.
    void MoveClosestVert(const cad::Point2d& ptPlan, const cad::Point3d& ptNew);
    // The end opposite the one at the plan point (within 1e-4) becomes the
    // point; nothing when neither end is there.
    void MoveOtherVert(const cad::Point2d& ptPlan, const cad::Point3d& ptNew);
    cad::Vector3d GetNormal() const { return m_vNormal; }
    // Stored as given (not normalised).
    void SetNormal(const cad::Vector3d& normal);

    // Drawing options and design data ---------------------------------------
    double GetWidth() const { return m_dWidth; }
    void SetWidth(double dWidth);
    double GetThickness() const { return m_dThickness; }
    void SetThickness(double dThickness);
    double GetLineWidth() const { return m_dLineWidth; }
    void SetLineWidth(double dLineWidth);
    bool GetHasBreakLine() const { return m_bHasBreakLine; }
    void SetHasBreakLine(bool bHasBreakLine);
    double GetSegLength() const { return m_dSegLength; }
    void SetSegLength(double dSegLength);
    bool GetIsDrawCenterLine() const;
    void SetIsDrawCenterLine(bool bDraw);
    double GetCenterLineWidth() const { return m_dCenterLineWidth; }
    void SetCenterLineWidth(double dWidth);
    std::int32_t GetCenterLineColorIndex() const { return m_nCenterLineColorIndex; }
    void SetCenterLineColorIndex(std::int32_t nColorIndex);
    std::wstring GetName() const { return m_strName; }
    void SetName(const wchar_t* szName);
    std::wstring GetMaterialName() const;
    void SetMaterialName(const wchar_t* szMaterialName);
    std::wstring GetSpec() const { return m_strSpec; }
    void SetSpec(const wchar_t* szSpec);
    std::wstring GetUnit() const;
    void SetUnit(const wchar_t* szUnit);
    std::wstring GetFormula() const;
    void SetFormula(const wchar_t* szFormula);
    std::wstring GetRemark() const;
    void SetRemark(const wchar_t* szRemark);
    bool GetHasCover() const { return m_bHasCover; }
    void SetHasCover(bool bHasCover);
    double GetFillRate() const { return m_dFillRate; }
    void SetFillRate(double dFillRate);
    std::int32_t GetMaxCableCount() const { return m_nMaxCableCount; }
    void SetMaxCableCount(std::int32_t nCount);
    bool GetIsDrawStartCap() const;
    void SetIsDrawStartCap(bool bDraw);
    bool GetIsDrawEndCap() const;
    void SetIsDrawEndCap(bool bDraw);

    // Geometry (new polylines belong to the caller) ---------------------------
    // Local frame: origin the start, X towards the end (3D), Z the normal.
    cad::Matrix3d GetTranslateMatrix() const;
    // The bottom rectangle in world coordinates: right side 0-1, end cap
    // 1-2, left side 2-3, start cap 3-0.
    cad::Point3dArray GetBoundaryPoints() const;
    cad::Polyline* GetBoundaryPolyline() const;
    cad::Polyline3d* Get3dBoundaryPolyline() const;
    cad::Polyline* GetCenterPolyline() const;
    cad::Polyline3d* Get3dCenterPolyline() const;
    // Turns the normal up in the vertical plane through the run (its length
    // the plan length); false for a run vertical in plan.
    bool CalculateNormal();
    BridgeObliqueType GetObliqueType() const;
    // The bottom elevation at the point's position along the run's longer
    // plan axis (the point need not lie on the run).
    double GetElevationAtPoint(const cad::Point3d& pt) const;
    // The channel as 3D faces in model space on the run's layer.
    void Export3DFace() const;

    // Filing ------------------------------------------------------------------
    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;
    cad::Status dxfOutFields(cad::DxfFiler* pFiler) const override;
    cad::Status dxfInFields(cad::DxfFiler* pFiler) override;
    // The fields of a version 1 record (all but the caps), read in file
    // order from where the filer stands: no version, no checks.
    cad::Status DwgInFieldsForVersion1(cad::DwgFiler* pFiler);
    // Visits every filed field once, in file order, with the record version
    // that added it; the binary writer and reader both walk it.
    template <class Bridge, class Visit> static void ForEachFiledField(Bridge& bridge, const Visit& visit);

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    cad::Status subErase(bool erasing) override;
    void subList() const override;
    cad::Status subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                  const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                  const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                  cad::IntArray& geomIds) const override;
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;
    // Writes the outline (and centre line) as polylines into model space of
    // the run's drawing and hands nothing back.
    cad::Status subExplode(cad::EntityArray& entitySet) const override;
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;
    // The plan rectangle a run draws: a pick inside it means the run.
    void subGetSymbolOutlines(std::vector<cad::Point3dArray>& outlines) const override;
    cad::Status subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, cad::Point3dArray& points,
                                 cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const override;
    cad::Status subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType,
                                 const cad::Plane& projPlane, cad::Point3dArray& points,
                                 cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const override;

private:
    template <class T> void SetField(T& field, const T& value, bool bGraphicsChange);
    void SetText(std::wstring& field, const wchar_t* szText);

    cad::Point3dArray GetLocalBoundaryPoints() const;
    cad::Vector2d GetDirection() const;
    // The plan corners of the run's outline: right side 0-1, end cap 1-2,
    // left side 2-3, start cap 3-0.
    cad::Point2dArray GetPlanCorners() const;
    bool EndsCoincide() const;

    void DrawIn2dWireframe(cad::GiWorldDraw* pWd) const;
    void DrawVerticalSymbol(cad::GiWorldDraw* pWd) const;
    void DrawOutline(cad::GiWorldDraw* pWd, const cad::Point2dArray& corners, double dElevation) const;
    void DrawCenterLine(cad::GiWorldDraw* pWd, double dElevation) const;
    void DrawSectionMarks(cad::GiWorldDraw* pWd, const cad::Point2dArray& corners, double dElevation) const;
    void DrawSlopeArrows(cad::GiWorldDraw* pWd, double dElevation) const;
    void DrawIn3dFacets(cad::GiWorldDraw* pWd) const;
    void DrawProxyOutline(cad::GiWorldDraw* pWd) const;
    // Whether side i of the boundary (0 right, 1 end cap, 2 left, 3 start
    // cap) is drawn.
    bool IsSideDrawn(int nSide) const;

    cad::Point3d m_ptStart;
    cad::Point3d m_ptEnd;
    cad::Vector3d m_vNormal{0.0, 0.0, 1.0};
    double m_dWidth = 300.0;
    double m_dThickness = 100.0;
    double m_dLineWidth = 0.0;
    bool m_bHasBreakLine = false;
    double m_dSegLength = 2000.0;
    bool m_bIsDrawCenterLine = false;
    double m_dCenterLineWidth = 0.5;
    std::int32_t m_nCenterLineColorIndex = 255;
    std::wstring m_strName;
    std::wstring m_strMaterialName;
    std::wstring m_strSpec;
    std::wstring m_strUnit;
    std::wstring m_strFormula;
    std::wstring m_strRemark;
    bool m_bHasCover = false;
    double m_dFillRate = 0.4;
    std::int32_t m_nMaxCableCount = 99999;
    bool m_bIsDrawStartCap = true;
    bool m_bIsDrawEndCap = true;
};
