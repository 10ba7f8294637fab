#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"
#include "entities/device/CAxisNameValue.h"

#include "host/base/RxClass.h"
#include "host/database/Entity.h"
#include "host/geometry/Point2d.h"

#include <cstdint>
#include <string>
#include <vector>

// Where the bubbles of the horizontal axes stand; any other value draws none.
enum HorizontalAxisLocation : std::uint32_t { kHorizontalAxisTop = 0, kHorizontalAxisBottom = 1, kHorizontalAxisBoth = 2 };

// Where the bubbles of the vertical axes stand; any other value draws none.
enum VerticalAxisLocation : std::uint32_t { kVerticalAxisLeft = 0, kVerticalAxisRight = 1, kVerticalAxisBoth = 2 };

// A building's structural axis grid: horizontal axes (grid lines parallel
// to Y, at X positions) and vertical axes (parallel to X, at Y positions),
// both lists kept in ascending order of position. It draws labelled bubbles
// round the grid and, on request, every grid line, and names the grid cell
// that holds a point ("A~B-2~3").
//
// The grid is valid when both lists hold an axis; every drawing and query
// needs that. Its corners are (xmin, ymin), (xmax, ymin), (xmax, ymax),
// (xmin, ymax) at Z = 0, from the first and last axis of each list.
class OSTRELWEAKCURRENTDB_API OstrelRdAxisGrid : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelRdAxisGrid)
public:
    static constexpr std::uint16_t kCurrentVersion = 1;

    OstrelRdAxisGrid();
    ~OstrelRdAxisGrid() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    std::wstring GetAGName() const;
    // The name of the grid of that id; empty when it does not open as one.
    static std::wstring GetAGName(cad::ObjectId gridId);
    void SetAGName(const wchar_t* szName);
    HorizontalAxisLocation Hal() const;
    void Hal(HorizontalAxisLocation location);
    VerticalAxisLocation Val() const;
    void Val(VerticalAxisLocation location);
    std::vector<CAxisNameValue> HorizontalAxiss() const;
    // Replaces the list and sorts it by position.
    void HorizontalAxiss(const std::vector<CAxisNameValue>& axes);
    std::vector<CAxisNameValue> VerticalAxiss() const;
    void VerticalAxiss(const std::vector<CAxisNameValue>& axes);
    bool ShowInternalGrid() const;
    void ShowInternalGrid(bool bShow);
    double Radius() const;
    void Radius(double dRadius);

    bool IsVaild() const;
    // The grid cell of the point as "vertical~next vertical-horizontal~next
    // horizontal"; false, with the text untouched, for a point outside the
    // grid (bounds included) or a grid that is not valid. A point on an axis
    // belongs to the cell below or left of it.
    bool GetRangeStr(const cad::Point3d& pt, std::wstring& strText) const;
    static bool GetRangeStr(cad::ObjectId gridId, const cad::Point3d& pt, std::wstring& strText);
    // The point's offset from (xmin, ymin), under the same conditions.
    bool GetPosInAxis(const cad::Point3d& pt, cad::Point2d& offset) const;
    static bool GetPosInAxis(cad::ObjectId gridId, const cad::Point3d& pt, cad::Point2d& offset);

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    // Moves the grid with its first corner; the axes keep their spacing and
    // stay parallel to X and Y.
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    cad::Status subGetStretchPoints(cad::Point3dArray& stretchPoints) const override;
    cad::Status subMoveStretchPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    cad::Status subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                  const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                  const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                  cad::IntArray& geomIds) const override;
    // The corners only: bubbles and stubs lie outside.
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;

private:
    cad::Point3dArray GetCornerPoints() const;
    // The height at which the label is as wide as the width, but never so
    // small that it measures below 3.8 high.
    static double GetTextHeightByRealWidth(const wchar_t* szText, double dWidth, cad::ObjectId textStyleId);
    static bool CompareAxisNameValue(const CAxisNameValue& a, const CAxisNameValue& b);
    // One stub from the grid edge outwards and its bubble with the label.
    void DrawAxisEnd(cad::GiWorldDraw* pWd, const std::wstring& strName, const cad::Point3d& ptEdge,
                     const cad::Vector3d& outwards) const;

    std::wstring m_strAGName;
    std::vector<CAxisNameValue> m_horizontalAxiss;
    HorizontalAxisLocation m_hal = kHorizontalAxisTop;
    std::vector<CAxisNameValue> m_verticalAxiss;
    VerticalAxisLocation m_val = kVerticalAxisLeft;
    bool m_bShowInternalGrid = false;
    double m_dRadius = 600.0;
};
