/*
 * Lays out the video devices linked under one head as rows in columns beside a copied template.
 * InsertTemplate comes first and turns the template's two markers into a top point and a span;
 * DrawDeviceColumns then walks the head's children down that span, opening a new column to the
 * right when a row does not fit. DrawDeviceRow draws each child's symbol and joins it to the
 * column's bus line. Everything goes into the caller's pen, which this code does not post, and
 * route problems gather in the caller's report lines.
 */
#include "main/railsys/CSPJKSubwayLayout.h"

#include "main/sysdwg/CGcslUtil.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgTreeNode.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/sysdwg/CTemplateDrawing.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CMorvekUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CDrawingPen.h"

#include "host/database/entities/BlockReference.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kVideoDeviceColor = 0;
constexpr std::uint16_t kVideoCableColor = 2;
// Rows are at least this many text heights high; symbols are rescaled to
// kVideoSymbolHeights text heights.
constexpr double kVideoRowHeights = 6.0;
// At a text height of 250 a symbol is brought to 1000 while its row is at least 1500 high.
constexpr double kVideoSymbolHeights = 4.0;
// The signal line runs this many text heights above the row's middle, the
// power line as far below it.
constexpr double kVideoLineOffsetHeights = 0.75;

// A line without a layer, with the cable label of the link.
void DrawVideoLinkLine(CDrawingPen& pen, const cad::Point3d& ptFrom, const cad::Point3d& ptTo,
                       const CDeviceLink& link, double dLength, const std::wstring& strSubSystem,
                       const CStationDrawingFrame::Style& style, bool bUpperTakesMore)
{
    pen.Line(ptFrom, ptTo);
    CSystemDrawingUtil::AddLinkCableDimension(pen, link, dLength, strSubSystem, ptFrom, ptTo, style.dTextHeight,
                                              style.dWidthFactor, style.textStyleId, style.strLayer,
                                              kVideoCableColor, bUpperTakesMore);
}

} // namespace

// Model and catalogue are kept as references, so both must outlive the layout.
CSPJKSubwayLayout::CSPJKSubwayLayout(const CStationModel& model, CGcslCatalogRun& catalog) : m_model(model), m_catalog(catalog) {}

std::vector<CDevice> CSPJKSubwayLayout::GetHeadDevices() const
{
    return CSystemDrawingUtil::FilterDevicesOfType(m_model.GetDevices(), kHeadType, true);
}

CSPJKSubwayLayout::Columns CSPJKSubwayLayout::InsertTemplate(const CTemplateDrawing& drawing, const cad::Point3d& pt,
                                                            CDrawingPen& pen)
{
    CDrawingCopy* copy = drawing.Copy(pt, pen);
    // With a span of 0 even the first row is too high, so a head with children ends in noSpace and
    // one without children in none.
    if (!copy)
        return {cad::Point3d::kOrigin, 0.0};
    CSystemDrawingUtil::DropMarkedCircles(*copy);
    const cad::Point3d top = CSystemDrawingUtil::GetMarkedEntityPosition(copy->Entities(), 1);
    // Positive when marker 2 lies below marker 1: markers at y 20000 and 5000 give a span of
    // 15000.
    return {top, top.y - CSystemDrawingUtil::GetMarkedEntityPosition(copy->Entities(), 2).y};
}

CSPJKSubwayLayout::Refusal CSPJKSubwayLayout::DrawDeviceColumns(const CDevice& head, const Columns& columns,
                                                                const Setting& setting, const CTopologyMap& topology,
                                                                std::vector<std::wstring>& reportLines,
                                                                CDrawingPen& pen) const
{
    const double textHeight = setting.style.dTextHeight;
    CSysDwgTreeNode node(head.identity);
    // Power supplies come back as nodes attached to the device they feed, not as rows of their
    // own; DrawDeviceRow reads them from there.
    CSystemDrawingUtil::BuildDeviceTree(m_model.GetDevices(), node, kPowerType);
    const cad::Point3d& top = columns.top;
    const double span = columns.span;
    cad::Point3d k = top;
    // The index moves on only after a row is drawn. A device that does not fit pushes k below the
    // span and is tried again, and the next pass then opens a column. With a span of 5000 and
    // steps of 1950, rows start at depths 0 and 1950; the third would end at 5850, so it goes to
    // the top of the next column.
    for (std::size_t i = 0; i < node.m_children.size();) {
        if (top.y - k.y > span) {
            // The new column stands 13000 to the right, the device offset plus the gap, and starts
            // again at the top marker's height.
            k = cad::Point3d(k.x + kDeviceOffset + kColumnGap, top.y, top.z);
            const double bottom = top.y - span;
            // The link runs along the bottom of the span from the first column's x, then up the
            // new column as its bus line.
            pen.Line(cad::Point3d(top.x, bottom, 0.0), cad::Point3d(k.x, bottom, 0.0));
            pen.Line(cad::Point3d(k.x, bottom, 0.0), k);
        }
        double h = 0.0, w = 0.0;
        node.m_children[i].GetDeviceBlockSize(h, w);
        const double rowHeight = std::max(h, kVideoRowHeights * textHeight);
        // A block no higher than 1500 at text height 250 takes 1500 + 200 + 250 = 1950.
        const double step = rowHeight + kRowGap + textHeight;
        if (top.y - k.y + step > span) {
            // A row that does not fit an empty column fits no column.
            if (k.y == top.y)
                return Refusal::noSpace;
            k.y -= step;
            continue;
        }
        DrawDeviceRow(head, node.m_children[i], k, rowHeight, w, setting.style, topology, reportLines, pen);
        k.y -= step;
        ++i;
    }
    return Refusal::none;
}

void CSPJKSubwayLayout::DrawDeviceRow(const CDevice& head, const CSysDwgTreeNode& child, const cad::Point3d& ptRow,
                                      double dRowHeight, double dBlockWidth, const CStationDrawingFrame::Style& style,
                                      const CTopologyMap& topology, std::vector<std::wstring>& reportLines,
                                      CDrawingPen& pen) const
{
    const CDevice device = m_model.GetDevice(child.m_identity);
    const CSysDwgLineLabel label = style.Label(kVideoDeviceColor);
    const cad::Point3d ptSymbol(ptRow.x + kDeviceOffset - dBlockWidth / 2.0, ptRow.y - dRowHeight / 2.0, ptRow.z);
    cad::BlockReference* symbol =
        CSystemDrawingUtil::DrawDeviceBlock(pen, ptSymbol, child.m_identity, style.strLayer, kVideoDeviceColor, label);
    // Scaling comes before the number text and the closest-point search, since both are given the
    // symbol and depend on its final size.
    CMorvekUtil::ScaleBlockToSize(symbol, kVideoSymbolHeights * style.dTextHeight, true);
    CSystemDrawingUtil::DrawDeviceNumberText(pen, device, symbol, label, CSystemDrawingUtil::kNumberBelow);
    CGcslUtil::AddDeviceGcsl(device, symbol, pen, m_catalog);

    // The point on the bus line level with the symbol's middle. From it the nearest point of the
    // symbol is sought, of which only x is used, so both lines stay horizontal and end at the same
    // x.
    const cad::Point3d q(ptRow.x, ptSymbol.y, 0.0);
    cad::Point3d e = ptSymbol;
    double distance = 0.0;
    CBlockUtil::GetClosestPoint(symbol, q, e, distance);
    const double offset = kVideoLineOffsetHeights * style.dTextHeight;
    const std::wstring subSystem = head.GetSubSystem().m_strName;
    DrawVideoLinkLine(pen, cad::Point3d(q.x, q.y + offset, 0.0), cad::Point3d(e.x, q.y + offset, 0.0), child.m_link,
                      CStationModel::GetRouteLength(head, device, topology, reportLines), subSystem, style, true);
    if (!child.HasAttachedNodes())
        return;
    // Only the first attached supply gets a line. Its length is the route from the supply to the
    // device, not from the head, while the label still carries the head's subsystem.
    const CSysDwgTreeNode power = child.GetFirstAttachedNode();
    DrawVideoLinkLine(pen, cad::Point3d(q.x, q.y - offset, 0.0), cad::Point3d(e.x, q.y - offset, 0.0), power.m_link,
                      CStationModel::GetRouteLength(m_model.GetDevice(power.m_identity), device, topology, reportLines),
                      subSystem, style, false);
}
