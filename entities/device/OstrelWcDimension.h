#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"

#include "appcommon/CDimensionItem.h"

#include "host/base/ObjectId.h"
#include "host/base/RxClass.h"
#include "host/database/Entity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {
class Polyline;
}

// A multi-item label of cables and protection conduits: a lead line from
// the start point to the elbow (EndPoint), a shelf of a given length and
// direction from there, rows of items above the shelf (top items, the
// first the top-most) and below it (bottom items, the first next to the
// shelf). Without a lead line the same rows group around the elbow and
// always read upright. The far end of the shelf is
// F = EndPoint + Length * dir(Rotation).
class OSTRELWEAKCURRENTDB_API OstrelWcDimension : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelWcDimension)
public:
    // Where the rows sit along the shelf; any value other than the first two
    // means the far end.
    enum TextAlignment : std::int32_t { kStartEnd = 0, kMiddle = 1, kTerminalEnd = 2 };

    static constexpr std::uint16_t kVersion = 1;

    OstrelWcDimension();
    OstrelWcDimension(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, double dLength, double dTextHeight,
                      double dWidthFactor, TextAlignment alignment, cad::ObjectId textStyleId, bool bLeadLine,
                      const std::vector<CDimensionItem>& topItems, const std::vector<CDimensionItem>& bottomItems);
    ~OstrelWcDimension() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    // The name as the design modules call it.
    cad::Point3d GetSatrtPoint() const { return m_startPoint; }
    double GetRotation() const { return m_dRotation; }
    void SetRotation(double dRotation);
    double GetTextHeight() const { return m_dTextHeight; }
    void SetTextHeight(double dHeight);
    double GetWidthFactor() const { return m_dWidthFactor; }
    void SetWidthFactor(double dWidthFactor);
    // Null: the rows are drawn in the drawing's current text style, and the
    // label keeps no style of its own.
    cad::ObjectId GetTextStyle() const { return m_textStyleId; }
    void SetTextStyle(cad::ObjectId styleId);
    std::wstring GetSubSystemName() const { return m_strSubSystemName; }
    void SetSubSystemName(const wchar_t* pszName);
    bool HasLeadLine() const { return m_bLeadLine; }
    void SetLeadLine(bool bLeadLine);

    void SetDimensionItems(const std::vector<CDimensionItem>& topItems,
                           const std::vector<CDimensionItem>& bottomItems);
    // The top items followed by the bottom items.
    void GetAllDimensionItems(std::vector<CDimensionItem>& items) const;
    void GetAllDimensionItems(std::vector<CDimensionItem>& topItems, std::vector<CDimensionItem>& bottomItems) const;
    // Every row text, top items first, one a line.
    std::wstring GetAllDimString() const;
    // The shelf just holds the widest row with a margin of 0.15 times the
    // text height at each end; a shelf running backwards stays backwards.
    void UpdateLength();

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    // A polyline of the lead line and shelf, then the rows as texts.
    cad::Status subExplode(cad::EntityArray& entitySet) const override;
    void subList() const override;
    // With a lead line: 0 StartPoint, 1 EndPoint, 2 the shelf's end;
    // without: 0 EndPoint (the whole label moves), 1 the shelf's end (turns
    // the shelf).
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    // Snaps, extents and intersections of the outline StartPoint, EndPoint,
    // F: the rows do not count.
    cad::Status subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                  const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                  const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                  cad::IntArray& geomIds) const override;
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;
    cad::Status subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, cad::Point3dArray& points,
                                 cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const override;
    cad::Status subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, const cad::Plane& projPlane,
                                 cad::Point3dArray& points, cad::GsMarker thisGsMarker,
                                 cad::GsMarker otherGsMarker) const override;
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;

private:
    // One row where it is written: its text and the start of its baseline.
    struct PlacedRow {
        std::wstring text;
        cad::Point3d position;
    };

    // 0.15 times the text height.
    double GetMargin() const;
    // The far end of the shelf as drawn, and the shelf's grip
    // (EndPoint + |Length| * dir(Rotation)).
    cad::Point3d GetFarEnd() const;
    cad::Point3d GetShelfGrip() const;
    // Whether the rows read along the shelf: always without a lead line;
    // with one, unless the shelf points against the current UCS's X axis.
    bool IsLeftToRight() const;
    // The style the rows are drawn and measured in: the label's own, or the
    // current style of its drawing (the working drawing for a label in none).
    cad::ObjectId GetDrawingTextStyle() const;
    double GetTextMaxWidth(cad::ObjectId styleId) const;
    // The outline StartPoint, EndPoint, F as a new polyline the caller owns.
    cad::Polyline* GetPolyline() const;
    // The rows, top items first, laid out for that reading direction.
    std::vector<PlacedRow> PlaceRows(bool bLeftToRight, cad::ObjectId styleId) const;
    cad::Point3d PlaceRow(const std::wstring& strText, const cad::Point3d& ptRow, double dMaxWidth,
                          double dReadingAngle, bool bLeftToRight, cad::ObjectId styleId) const;
    static void DimensionItemDwgOut(cad::DwgFiler* pFiler, const CDimensionItem& item);
    static void DimensionItemDwgIn(cad::DwgFiler* pFiler, CDimensionItem& item);

    cad::Point3d m_startPoint;
    cad::Point3d m_endPoint;
    double m_dLength = 10.0;
    double m_dRotation = 0.0;
    double m_dTextHeight = 3.5;
    double m_dWidthFactor = 0.7;
    TextAlignment m_textAlignment = kStartEnd;
    cad::ObjectId m_textStyleId;
    bool m_bLeadLine = true;
    std::wstring m_strSubSystemName;
    std::vector<CDimensionItem> m_topItems;
    std::vector<CDimensionItem> m_bottomItems;
};
