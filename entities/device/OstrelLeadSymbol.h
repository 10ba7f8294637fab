#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"
#include "entities/device/CLeadSymbolParam.h"

#include "host/base/RxClass.h"
#include "host/database/Entity.h"

#include <cstdint>
#include <string>

namespace cad {
class Database;
class GiWorldDraw;
} // namespace cad

// Joins two points of the run network that the plan does not join by a
// drawn run: its from block stands at the start point, its to block at the
// end point, each optionally with a number text (the symbol's own handle,
// so the two ends can be matched), and optionally a dashed link line
// between them. It carries the parameters of the connection.
//
// The start point is (from point, start elevation), the end point (to
// point, end elevation); elevations are metres. Symbol sizes follow the
// drawing's information scale s: blocks at 1/s, the link line's linetype
// scale 100/s.
class OSTRELWEAKCURRENTDB_API OstrelLeadSymbol : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelLeadSymbol)
public:
    static constexpr std::uint16_t kCurrentVersion = 2;
    // The dashed linetype of the link line, loaded from "acadiso.lin".
    static constexpr const wchar_t* kLinkLinetype = L"HIDDEN";

    OstrelLeadSymbol();
    OstrelLeadSymbol(const CLeadSymbolParam& param, cad::ObjectId fromBlockId, cad::ObjectId toBlockId);
    ~OstrelLeadSymbol() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    void GetLeadSymbolParam(CLeadSymbolParam& param) const;
    // Every parameter but the two points, which grips and transforms move.
    void SetLeadSymbolParam(const CLeadSymbolParam& param);
    // With bConvert, Z is the elevation in drawing units: metres × 1000 / s,
    // s being 100 when the drawing has no scale record.
    cad::Point3d GetFromPoint(bool bConvert) const;
    cad::Point3d GetToPoint(bool bConvert) const;
    double GetTextHeight() const;
    void SetTextHeight(double dHeight);
    double GetWidthFactor() const;
    void SetWidthFactor(double dWidthFactor);
    // Null: the host's default text style values.
    cad::ObjectId GetTextStyleId() const;
    void SetTextStyleId(cad::ObjectId textStyleId);
    bool GetShowLinkLine() const;
    // Showing the line on a symbol in a drawing loads its linetype first.
    void SetShowLinkLine(bool bShow);
    // Not filed: a symbol read from a drawing or copied shows its numbers.
    bool GetShowNumberText() const;
    void SetShowNumberText(bool bShow);

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    // From block, [from number], to block, [to number], [link line]; the
    // drawing gets the link line's linetype first when it lacks it.
    cad::Status subExplode(cad::EntityArray& entitySet) const override;
    void subList() const override;
    // Grip 0 the start point, grip 1 the end point.
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    // Only the first index counts; elevations never change.
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    // Node snaps only: the start and the end point.
    cad::Status subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                  const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                  const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                  cad::IntArray& geomIds) const override;
    // Carries both points in the XY plane; the elevations stay.
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;
    // The two points only; blocks and texts do not count.
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;
    // The blocks at the two ends.
    void subGetSymbolExtents(std::vector<cad::Extents3d>& boxes) const override;

private:
    // The drawing the symbol belongs to, or the working one.
    cad::Database* GetDrawing() const;
    // The information scale for drawing: 1 without a scale record.
    int GetDrawingScale() const;
    cad::Point3d GetStartPoint() const;
    cad::Point3d GetEndPoint() const;
    // The fields of a version, after the version.
    void WriteFields(cad::DwgFiler* pFiler) const;
    void ReadFields(cad::DwgFiler* pFiler, std::uint16_t version);
    // Loads the link line's linetype into the symbol's drawing, when it is in one.
    void LoadLinkLinetype() const;
    // Draws onto the world draw when there is one, otherwise appends the
    // pieces, new entities in no database, to the list.
    void DrawLeadSymbol(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet) const;
    void DrawBlock(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet, cad::ObjectId blockId,
                   const cad::Point3d& ptPosition, int nScale) const;
    void DrawNumber(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet, const cad::Point3d& ptPosition) const;
    void DrawLinkLine(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet, int nScale) const;

    cad::ObjectId m_fromBlockId;
    cad::ObjectId m_toBlockId;
    CLeadSymbolParam m_param;
    double m_dTextHeight = 350.0;
    double m_dWidthFactor = 0.7;
    cad::ObjectId m_textStyleId;
    bool m_bShowNumberText = true;
};
