// The table as the host edits and queries it: its outline (extents and
// snaps), grips that move it, widen a column or scale it to a corner,
// stretch points, transforms, transformed copies and its listing.

#include "common/table/OstrelDwgTable.h"

#include "common/drawing/CTextStyleUtil.h"

#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Vector3d.h"
#include "host/platform/CommandLineOutput.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Answers the host's requests to measure, snap to, grip, transform and list a table.
// GetBoundaryPoints walks the outline in steps along and across the rotation, and the extents and
// snap points are taken from it. Grips are known by their order in subGetGripPoints, and
// subMoveGripPointsAt acts on those numbers, so the two have to change together. Edits change the
// stored sizes, text heights and insertion point; the part drawings are derived from these at the
// next draw.
cad::Point3d TableStep(const cad::Point3d& from, double dAngle, double dDistance)
{
    return {from.x + dDistance * std::cos(dAngle), from.y + dDistance * std::sin(dAngle), from.z};
}

// How much the transform stretches a length along x at the point.
double TableScaleUnder(const cad::Matrix3d& xform, const cad::Point3d& at)
{
    const cad::Point3d beside(at.x + 100.0, at.y, 0.0);
    // The probe is 100 long, so a transform that doubles lengths gives 200 / 100 = 2. Being a
    // distance, the result stays positive for a mirror too.
    return (xform * beside).distanceTo(xform * at) / 100.0;
}

} // namespace

// Neighbouring corners must stay adjacent in the list, as the outline and snap edges join them in
// order. With the left-top at (10, 50), no rotation, height 20 and width 30, they are (10, 50),
// (10, 30), (40, 30) and (40, 50).
std::vector<cad::Point3d> OstrelDwgTable::GetBoundaryPoints() const
{
    const double h = DrawnHeight();
    const double w = DrawnWidth();
    const cad::Point3d leftTop = ComputeLeftTopPoint();
    const cad::Point3d p0(leftTop.x, leftTop.y, 0.0);
    const cad::Point3d p1 = TableStep(p0, m_dRotation - std::numbers::pi / 2.0, h);
    const cad::Point3d p2 = TableStep(p1, m_dRotation, w);
    const cad::Point3d p3 = TableStep(p2, m_dRotation + std::numbers::pi / 2.0, h);
    return {p0, p1, p2, p3};
}

// The caller owns the returned polyline.
cad::Polyline* OstrelDwgTable::CreateBoundaryPoly() const
{
    auto* outline = new cad::Polyline();
    for (const cad::Point3d& corner : GetBoundaryPoints())
        outline->addVertexAt(outline->numVerts(), cad::Point2d(corner.x, corner.y), 0.0);
    outline->setClosed(true);
    return outline;
}

// A turned table gets the upright box around its turned corners. Text running out of its cell is
// not counted.
cad::Status OstrelDwgTable::subGetGeomExtents(cad::Extents3d& extents) const
{
    const std::unique_ptr<cad::Polyline> outline(CreateBoundaryPoly());
    return outline->getGeomExtents(extents);
}

cad::Status OstrelDwgTable::subGetOsnapPoints(cad::OsnapMode mode, cad::GsMarker gsSelectionMark,
                                              const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                              const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                              cad::IntArray& geomIds) const
{
    const std::vector<cad::Point3d> corners = GetBoundaryPoints();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The modulo joins the last corner to the first. Only these outer edges are asked for snap
        // points, not the inner ruling lines.
        const cad::Line edge(corners[i], corners[(i + 1) % corners.size()]);
        edge.getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    }
    return cad::Status::ok;
}

// Grip 0 is the left-top corner, 1 to n belong to the n columns, and n + 1 is the right-bottom
// corner, so three columns make five grips.
cad::Status OstrelDwgTable::subGetGripPoints(cad::Point3dArray& grips, cad::IntArray&, cad::IntArray&) const
{
    const cad::Point3d leftTop = ComputeLeftTopPoint();
    grips.push_back(leftTop);
    double right = leftTop.x;
    for (const double width : m_columnWidths) {
        right += width;
        grips.emplace_back(right, leftTop.y, 0.0);
    }
    grips.emplace_back(leftTop.x + DrawnWidth(), leftTop.y - DrawnHeight(), 0.0);
    return cad::Status::ok;
}

cad::Status OstrelDwgTable::subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (!CanWrite())
        return cad::Status::notOpenForWrite;
    // Taken before the loop, so that the corner grip scales against the size the table had when
    // the move began.
    const double height = DrawnHeight();
    const double width = DrawnWidth();
    const cad::Point3d leftTop = ComputeLeftTopPoint();
    const int columns = static_cast<int>(m_columnWidths.size());
    for (const int index : indices) {
        if (index == 0) {
            m_insertPoint += offset;
            // The cached corner moves along, to agree with the insertion point until InitDraw
            // derives it again.
            m_leftTopPoint += offset;
        } else if (index <= columns) {
            m_columnWidths[index - 1] += offset.x;
        } else if (index == columns + 1) {
            // Dragging down makes offset.y negative and the table taller. The floor of a tenth
            // keeps the table from collapsing: at height 100, an offset of 95 upwards gives 10,
            // not 5.
            const double h = std::max(height - offset.y, 0.1 * height);
            const double w = std::max(width + offset.x, 0.1 * width);
            if (std::abs(height) > 1e-7)
                for (double& rowHeight : m_rowHeights)
                    rowHeight *= h / height;
            if (std::abs(width) > 1e-7)
                for (double& columnWidth : m_columnWidths)
                    columnWidth *= w / width;
            if (std::abs(height) > 1e-7) {
                // Texts follow the new height, and stretch or narrow with
                // the new width against it.
                const double widthRatio = std::abs(h) > 1e-7 ? (w / h) / (width / height) : -1.0;
                // From 200 by 100 to 300 by 100, text heights stay and width factors grow by 3 / 2
                // = 1.5; at 400 by 200 the ratio is 1 and only the heights double. The ratio -1
                // marks a new height near zero and leaves the factors alone.
                for (std::vector<CTableCell>& row : m_cells)
                    for (CTableCell& cell : row) {
                        cell.SetTextHeight(cell.GetTextHeight() * h / height);
                        if (widthRatio > 0.0)
                            cell.SetWidthFactor(cell.GetWidthFactor() * widthRatio);
                    }
            }
            // The left-top corner stays where it was.
            const double right = m_nAnchorKind == 0 || m_nAnchorKind == 1 ? 0.0 : w;
            const double down = m_nAnchorKind == 1 || m_nAnchorKind == 3 ? h : 0.0;
            // The reverse of ComputeLeftTopPoint: with anchor kind 3, a left-top of (0, 100) and a
            // new size of 300 by 50, the insertion point becomes (300, 50).
            m_insertPoint = m_nAnchorKind == 0 ? leftTop : cad::Point3d(leftTop.x + right, leftTop.y - down, 0.0);
        }
    }
    return cad::Status::ok;
}

cad::Status OstrelDwgTable::subGetStretchPoints(cad::Point3dArray& points) const
{
    const double height = DrawnHeight();
    const double width = DrawnWidth();
    const cad::Point3d leftTop = ComputeLeftTopPoint();
    points.push_back(leftTop);
    points.emplace_back(leftTop.x, leftTop.y - height, 0.0);
    points.emplace_back(leftTop.x + width, leftTop.y - height, 0.0);
    points.emplace_back(leftTop.x + width, leftTop.y, 0.0);
    return cad::Status::ok;
}

// Changes the stored sizes in place, so repeated calls compound. m_dScaleFactor, the border width
// and the cells' width factors stay as they are.
void OstrelDwgTable::ScaleSizes(double dFactor)
{
    for (double& height : m_rowHeights)
        height *= dFactor;
    for (double& width : m_columnWidths)
        width *= dFactor;
    for (std::vector<CTableCell>& row : m_cells)
        for (CTableCell& cell : row)
            cell.SetTextHeight(cell.GetTextHeight() * dFactor);
}

// The edge's ends and the factor have to be taken from the table as it was, before the insertion
// point and the sizes change.
cad::Status OstrelDwgTable::subTransformBy(const cad::Matrix3d& xform)
{
    if (!CanWrite())
        return cad::Status::notOpenForWrite;
    const cad::Point3d a = ComputeLeftTopPoint();
    const cad::Point3d b = TableStep(a, m_dRotation, DrawnWidth());
    // Subtracting the two images cancels any translation. Under a quarter turn, an edge of 50
    // along x becomes (0, 50), and atan2 gives pi / 2.
    const cad::Vector3d along = xform * b - xform * a;
    // A table of no width keeps its direction.
    if (std::hypot(along.x, along.y) > 0.0)
        m_dRotation = std::atan2(along.y, along.x);
    const double factor = TableScaleUnder(xform, m_insertPoint);
    m_insertPoint = xform * m_insertPoint;
    ScaleSizes(factor);
    return cad::Status::ok;
}

// On success the caller owns the copy; on failure the output pointer is left untouched.
cad::Status OstrelDwgTable::subGetTransformedCopy(const cad::Matrix3d& xform, cad::Entity*& copy) const
{
    auto* table = OstrelDwgTable::cast(clone());
    if (!table)
        return cad::Status::notApplicable;
    table->SetInsertPoint(xform * m_insertPoint);
    const double factor = TableScaleUnder(xform, m_insertPoint);
    for (int row = 0; row < m_nRowCount; ++row)
        table->SetRowHeight(row, RowHeightAt(row) * factor);
    for (int column = 0; column < m_nColumnCount; ++column)
        table->SetColumnWidth(column, ColumnWidthAt(column) * factor);
    for (std::vector<CTableCell>& row : table->m_cells)
        for (CTableCell& cell : row)
            cell.SetTextHeight(cell.GetTextHeight() * factor);
    copy = table;
    return cad::Status::ok;
}

void OstrelDwgTable::subList() const
{
    if (!CanRead())
        return;
    cad::print(L"\nOstrelDwgTable");
    std::wstring style;
    if (CTextStyleUtil::GetName(m_textStyleId, style))
        cad::print(L"\n文字样式:%s.", style.c_str());
    else
        cad::print(L"\n文字样式:空.");
    cad::print(L"\n表格行数: %d, 列数: %d", m_nRowCount, m_nColumnCount);
    // The bounds come from the rows actually held, not from the two counts printed above. Rows and
    // columns are listed from 0.
    for (int row = 0; row < static_cast<int>(m_cells.size()); ++row)
        for (int column = 0; column < static_cast<int>(m_cells[row].size()); ++column)
            cad::print(L"\n单元格(%d, %d), %s, %s", row, column, m_cells[row][column].GetTextString().c_str(),
                       m_cells[row][column].GetItemData().c_str());
    cad::Entity::subList();
}
