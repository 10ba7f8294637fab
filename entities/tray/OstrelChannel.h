#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"
#include "entities/tray/OstrelComponent.h"

#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>

namespace cad {
class GiWorldDraw;
class Polyline;
class Polyline3d;
} // namespace cad

// A straight cable trench between a start and an end point: a width, a
// depth and the elevation of its top, walls along both sides, optional walls
// across the ends, and brackets at a regular spacing along one or both side
// walls.
//
// Left is the plan direction from start to end turned by +90 degrees, right
// by -90 degrees. The side walls run between four corners kept as fields:
// the start and end points offset left by half the width (the "top"
// corners) and right (the "bottom" corners). Changing an end or the width
// recomputes them; a drawing keeps them as filed.
//
// Listing and erasing are the host entity's own.
class OSTRELWEAKCURRENTDB_API OstrelChannel : public OstrelComponent {
    CAD_RX_DECLARE_MEMBERS(OstrelChannel)
public:
    static constexpr std::uint16_t kCurrentVersion = 1;

    // Which walls carry brackets, and how long they are (GetBracketStyle).
    enum BracketStyle : std::int32_t {
        kNoBrackets = 0,
        kLeftBrackets = 1,
        kRightBrackets = 2,
        kBothBrackets = 3,
        // Left ones begin half a spacing in, so they alternate with the right.
        kStaggeredBrackets = 4,
        // Both walls, each bracket half the trench wide.
        kHalfWidthBrackets = 5,
    };

    OstrelChannel();
    ~OstrelChannel() override;
    // Every own field, the unfiled ones too, and the component number; not
    // the entity's identity or properties.
    OstrelChannel& operator=(const OstrelChannel& other);

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    cad::Point3d GetStartPoint() const { return m_ptStart; }
    void SetStartPoint(const cad::Point3d& pt);
    cad::Point3d GetEndPoint() const { return m_ptEnd; }
    void SetEndPoint(const cad::Point3d& pt);
    // The enforced length when it is 0 or more, else the distance between
    // the ends.
    double GetLength() const;
    void SetEnforceLength(double dLength);
    double GetWidth() const { return m_dWidth; }
    void SetWidth(double dWidth);
    double GetDepth() const { return m_dDepth; }
    void SetDepth(double dDepth);
    double GetElevation() const { return m_dElevation; }
    void SetElevation(double dElevation);
    int GetBracketStyle() const { return m_nBracketStyle; }
    void SetBracketStyle(int nStyle);
    double GetBracketSpace() const { return m_dBracketSpace; }
    void SetBracketSpace(double dSpace);
    int GetMaxCableCount() const { return m_nMaxCableCount; }
    void SetMaxCableCount(int nCount);
    // A name, a hyphen and the bracket length in real millimetres.
    std::wstring GetLeftBracketModel() const { return m_strLeftBracketModel; }
    void SetLeftBracketModel(const wchar_t* szModel);
    std::wstring GetRightBracketModel() const { return m_strRightBracketModel; }
    void SetRightBracketModel(const wchar_t* szModel);
    // These getters answer empty values unless the trench is open for read.
    bool GetStartClose() const;
    void SetStartClose(bool bClose);
    bool GetEndClose() const;
    void SetEndClose(bool bClose);
    cad::Point3d GetStartTop() const;
    void SetStartTop(const cad::Point3d& pt);
    cad::Point3d GetStartBottom() const;
    void SetStartBottom(const cad::Point3d& pt);
    cad::Point3d GetEndTop() const;
    void SetEndTop(const cad::Point3d& pt);
    cad::Point3d GetEndBottom() const;
    void SetEndBottom(const cad::Point3d& pt);
    bool GetIsDrawCenterLine() const;
    void SetIsDrawCenterLine(bool bDraw);
    double GetCenterLineWidth() const { return m_dCenterLineWidth; }
    void SetCenterLineWidth(double dWidth);
    // The corners from the ends and the width, both ends closed.
    void SetDefaultDrawStyle();

    // Start left, end left, end right, start right, from the current width
    // (not the kept corners).
    cad::Point3dArray GetBoundaryPoints() const;
    // New polylines in plan at elevation 0 (the 3D one along the axis); the
    // caller owns them.
    cad::Polyline* GetBoundaryPolyline() const;
    cad::Polyline* GetCenterPolyline() const;
    cad::Polyline3d* Get3dCenterPolyline() const;

    // Addresses of the trench's own end points, for callers that hold it
    // open for write and edit an end in place.
    cad::Point3d* GetStartPointPtr() { return &m_ptStart; }
    cad::Point3d* GetEndPointPtr() { return &m_ptEnd; }
    // The end point's address when the end is strictly nearer the point.
    cad::Point3d* GetNearPointPtr(const cad::Point3d& pt);
    // The end point's address for the start point's, else the start's.
    cad::Point3d* GetTheotherPointPtr(const cad::Point3d* pPoint);

    // Where the axes of the two trenches meet (in 3D), appended to the
    // points; true when that succeeds and the list is not empty.
    bool intersectWith3d(const OstrelChannel* pOther, cad::Intersect type, cad::Point3dArray& points) const;

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;
    cad::Status dxfOutFields(cad::DxfFiler* pFiler) const override;
    cad::Status dxfInFields(cad::DxfFiler* pFiler) override;

protected:
    // False when the bracket spacing is 0 or less: the walls are drawn and
    // no bracket.
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    // Grip 0 is the start, grip 1 the end; they move in plan only, take
    // their corners along, and the corners are then recomputed and both ends
    // closed. Stretching is the same.
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    // Those of the plan centre line and outline (elevation 0).
    cad::Status subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                  const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                  const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                  cad::IntArray& geomIds) const override;
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;
    // With the plan centre line; a null entity is illegalEntityType.
    cad::Status subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, cad::Point3dArray& points,
                                 cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const override;
    // Ends and corners follow the matrix (z included); width and bracket
    // spacing its scale.
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;
    // The centre line (when drawn) and the walls as polylines with the
    // trench's properties go straight into model space of the trench's
    // drawing; the pieces are those of the host's explode of what the
    // trench draws.
    cad::Status subExplode(cad::EntityArray& entitySet) const override;

private:
    friend class EntityFiling;
    // Every filed field, once, in file order, with the version that added it.
    template <class Channel, class Visit> static void ForEachFiledField(Channel& channel, const Visit& visit);

    void CalculateCornerPoints();
    // What the plan shows; false when the brackets cannot be spaced.
    bool DrawPlan(cad::GiWorldDraw* pWd) const;
    void DrawWalls(cad::GiWorldDraw* pWd) const;
    void DrawBrackets(cad::GiWorldDraw* pWd) const;
    // One wall's row from its first point towards its last: the first
    // bracket at the offset, one every spacing on, each of the length in the
    // plan angle given.
    void DrawBracket(cad::GiWorldDraw* pWd, const cad::Point3d& ptFirst, const cad::Point3d& ptLast,
                     double dBracketAngle, double dBracketLength, double dFirstOffset) const;
    void DrawProxy(cad::GiWorldDraw* pWd) const;
    // The length the model text gives in drawing units; 0 unless it is a
    // name, one hyphen and a number.
    static double GetBraketLength(const std::wstring& strModel);
    double GetPlanAngle() const;
    // A new two-point polyline in plan with a constant width, at the first
    // point's elevation.
    static cad::Polyline* NewSegment(const cad::Point3d& ptFrom, const cad::Point3d& ptTo, double dWidth);

    cad::Point3d m_ptStart;
    cad::Point3d m_ptEnd;
    double m_dEnforceLength = -1.0;
    double m_dWidth = 500.0;
    double m_dDepth = 500.0;
    double m_dElevation = 0.0;
    bool m_bStartClose = true;
    bool m_bEndClose = true;
    cad::Point3d m_ptStartTop;
    cad::Point3d m_ptStartBottom;
    cad::Point3d m_ptEndTop;
    cad::Point3d m_ptEndBottom;
    double m_dBracketSpace = 500.0;
    std::int32_t m_nBracketStyle = kNoBrackets;
    std::wstring m_strLeftBracketModel;
    std::wstring m_strRightBracketModel;
    std::int32_t m_nMaxCableCount = 99999;
    // Not filed: a reopened drawing shows no centre line.
    bool m_bDrawCenterLine = false;
    double m_dCenterLineWidth = 0.5;
};
