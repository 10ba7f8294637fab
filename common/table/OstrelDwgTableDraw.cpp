// Drawing and exploding the table: the part drawings (the title rows and
// each part's rows side by side), their ruling lines as merged intervals,
// and the cells' texts of one or more lines, blocks and hatches.

#include "common/table/OstrelDwgTable.h"

#include "common/drawing/CTextUtil.h"
#include "common/drawing/CWorldDrawUtil.h"

#include "host/database/Database.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/gi/GiGeometry.h"
#include "host/gi/GiSubEntityTraits.h"
#include "host/gi/GiTextStyle.h"
#include "host/gi/GiCommonDraw.h"
#include "host/geometry/Vector3d.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// Lays the table out as parts side by side and renders them, either to a draw context or, when pWd
// is null, as new entities in an array. InitDraw derives the left-top point, the row and column
// offsets and the part drawings; DrawTableLines and AddCellText read that state, so it has to be
// fresh before they run. While AppendLines builds the parts, AddInterval gathers cell edges into
// runs of grid indices. Positions are worked out unrotated in a part's frame, with y negative
// downwards, and PartPoint turns them into drawing coordinates.
void OstrelDwgTable::AddInterval(IntervalArray& intervals, int nFirst, int nEnd)
{
    for (auto& [first, end] : intervals)
        if (first <= nEnd && end >= nFirst) {
            first = std::min(first, nFirst);
            end = std::max(end, nEnd);
            return;
        }
    intervals.emplace_back(nFirst, nEnd);
}

// The insertion point is the left-bottom corner for anchor kind 1, the right-top for 2, the
// right-bottom for 3 and the left-top otherwise. With kind 3, insertion at (100, 0), scaled width
// 60 and scaled height 40, the result is (40, 40).
cad::Point3d OstrelDwgTable::ComputeLeftTopPoint() const
{
    cad::Point3d point = m_insertPoint;
    const double height = m_dScaleFactor * std::accumulate(m_rowHeights.begin(), m_rowHeights.end(), 0.0);
    const double width = m_dScaleFactor * std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0);
    if (m_nAnchorKind == 1 || m_nAnchorKind == 3)
        point.y += height;
    if (m_nAnchorKind == 2 || m_nAnchorKind == 3)
        point.x -= width;
    return point;
}

// Both offsets must already carry the scale factor, and dY is negative below the top edge. At a
// rotation of 90 degrees the offset (10, -5) lands at origin + (5, 10).
cad::Point3d OstrelDwgTable::PartPoint(const cad::Point3d& origin, double dX, double dY) const
{
    const double c = std::cos(m_dRotation);
    const double s = std::sin(m_dRotation);
    return {origin.x + dX * c - dY * s, origin.y + dX * s + dY * c, 0.0};
}

namespace {

// 0, then the running sums of the sizes.
std::vector<double> TableRunningSums(const std::vector<double>& sizes)
{
    // One entry more than there are sizes, so the last one is the far edge: sizes 10, 20, 5 give
    // 0, 10, 30, 35.
    std::vector<double> sums(sizes.size() + 1, 0.0);
    std::partial_sum(sizes.begin(), sizes.end(), sums.begin() + 1);
    return sums;
}

} // namespace

// The distance down from the top edge, positive and unscaled; callers negate it to get y. An index
// equal to the row count gives the last row's foot, and one out of range falls back to 0.
double OstrelDwgTable::DrawnRowTop(int nRow) const
{
    return nRow >= 0 && nRow < static_cast<int>(m_drawnRowTops.size()) ? m_drawnRowTops[nRow] : 0.0;
}

double OstrelDwgTable::DrawnColumnLeft(int nColumn) const
{
    return nColumn >= 0 && nColumn < static_cast<int>(m_drawnColumnLefts.size()) ? m_drawnColumnLefts[nColumn] : 0.0;
}

void OstrelDwgTable::InitDraw()
{
    // Comes before AppendLines, which places the parts from this point.
    m_leftTopPoint = ComputeLeftTopPoint();
    m_drawnRowTops = TableRunningSums(m_rowHeights);
    m_drawnColumnLefts = TableRunningSums(m_columnWidths);
    AppendLines();
    for (SubDrawTable& part : m_subDrawTables) {
        // The outermost lines take the border width whatever their cells' weights, so this has to
        // follow AppendLines. Only the width changes: where the outer cells have no edge, still no
        // line appears.
        for (std::vector<double>* widths : {&part.horizontalWidths, &part.verticalWidths})
            if (!widths->empty()) {
                widths->front() = m_dBorderWidth;
                widths->back() = m_dBorderWidth;
            }
    }
}

// Each part gets copies of the title rows, then its own share of the other rows, then the ruling
// lines for both. A part count below 1 leaves no parts, and nothing is drawn.
void OstrelDwgTable::AppendLines()
{
    m_subDrawTables.clear();
    if (m_nFenlanCount < 1)
        return;
    const int title = std::min(m_nTitleRowCount, m_nRowCount);
    const int perPart = std::max(GetFenlanRowCount(), 0);
    const int partRows = title + perPart;
    const double partWidth = std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0);
    for (int p = 0; p < m_nFenlanCount; ++p) {
        SubDrawTable& part = m_subDrawTables.emplace_back();
        part.leftTopPoint = PartPoint(m_leftTopPoint, partWidth * p, 0.0);
        part.cells.assign(m_cells.begin(), m_cells.begin() + title);
        for (int k = 0; k < perPart; ++k) {
            // With 1 title row and 3 rows per part, part 1 takes the table's rows 4, 5 and 6.
            const int source = title + p * perPart + k;
            if (source >= m_nRowCount) {
                // Rows past the table's end become default cells, so that each part has partRows
                // rows.
                part.cells.emplace_back(static_cast<std::size_t>(m_nColumnCount));
                continue;
            }
            // This refers to the copy just added, so cutting a span leaves m_cells alone. In a
            // part of 4 rows, a merge of 3 rows starting at row 2 is cut to 4 - 2 = 2.
            std::vector<CTableCell>& row = part.cells.emplace_back(m_cells[source]);
            const int i = static_cast<int>(part.cells.size()) - 1;
            // No merge runs out of its part.
            for (CTableCell& cell : row)
                if (cell.GetMergeType() == CTableCell::kMergeOrigin && i + cell.GetRowSpan() - 1 >= partRows - 1)
                    cell.SetRowSpan(partRows - i);
        }
        // Entry i is the line above row i, and the extra last entry is the part's bottom edge; the
        // vertical lines work alike.
        part.horizontalLines.assign(static_cast<std::size_t>(partRows) + 1, {});
        part.horizontalWidths.assign(static_cast<std::size_t>(partRows) + 1, 0.0);
        part.verticalLines.assign(static_cast<std::size_t>(m_nColumnCount) + 1, {});
        part.verticalWidths.assign(static_cast<std::size_t>(m_nColumnCount) + 1, 0.0);
        for (int i = 0; i < static_cast<int>(part.cells.size()); ++i)
            for (int j = 0; j < static_cast<int>(part.cells[i].size()); ++j) {
                const CTableCell& cell = part.cells[i][j];
                // The merge's first cell rules the outline of the whole block; ruling covered
                // cells too could put lines through the merged area.
                if (cell.GetMergeType() == CTableCell::kMergeCovered)
                    continue;
                const int rs = cell.GetRowSpan();
                const int cs = cell.GetColumnSpan();
                // A line has one width, the largest weight on it: edges of 0 and 30 draw the whole
                // line at 30. Touching runs join, so cells in columns 0 and 1 give one run from 0
                // to 2.
                auto rule = [](IntervalArray& line, double& width, int first, int end, int weight) {
                    AddInterval(line, first, end);
                    width = std::max(width, static_cast<double>(weight));
                };
                // A negative weight means no line, while 0 still gives one of zero width.
                if (cell.GetTopEdgeWeight() >= 0)
                    rule(part.horizontalLines[i], part.horizontalWidths[i], j, j + cs, cell.GetTopEdgeWeight());
                // Title rows keep their spans uncut, so a block may reach past the part; the bound
                // keeps it from indexing beyond the last line.
                if (cell.GetBottomEdgeWeight() >= 0 && i + rs <= partRows)
                    rule(part.horizontalLines[i + rs], part.horizontalWidths[i + rs], j, j + cs,
                         cell.GetBottomEdgeWeight());
                if (cell.GetLeftEdgeWeight() >= 0)
                    rule(part.verticalLines[j], part.verticalWidths[j], i, i + rs, cell.GetLeftEdgeWeight());
                if (cell.GetRightEdgeWeight() >= 0 && j + cs <= m_nColumnCount)
                    rule(part.verticalLines[j + cs], part.verticalWidths[j + cs], i, i + rs,
                         cell.GetRightEdgeWeight());
            }
    }
}

// Turns runs of grid indices into segments. Without a draw context each becomes a new polyline
// appended to result, and whoever holds that array is responsible for it. Offsets are scaled here,
// while line widths are passed on as they are.
void OstrelDwgTable::DrawTableLines(cad::GiWorldDraw* pWd, cad::EntityArray& result) const
{
    const double k = m_dScaleFactor;
    auto segment = [&](const cad::Point3d& start, const cad::Point3d& end, double width) {
        if (pWd) {
            CWorldDrawUtil::Draw_Pline(pWd, start, end, width, false);
            return;
        }
        auto* line = new cad::Polyline();
        line->addVertexAt(0, cad::Point2d(start.x, start.y), 0.0, width, width);
        line->addVertexAt(1, cad::Point2d(end.x, end.y), 0.0, width, width);
        line->setLayer(layerId(), true);
        line->setColor(color(), true);
        result.push_back(line);
    };
    for (const SubDrawTable& part : m_subDrawTables) {
        const cad::Point3d origin(part.leftTopPoint.x, part.leftTopPoint.y, 0.0);
        for (std::size_t i = 0; i < part.horizontalLines.size(); ++i) {
            const double y = -DrawnRowTop(static_cast<int>(i)) * k;
            for (const auto& [a, b] : part.horizontalLines[i])
                segment(PartPoint(origin, DrawnColumnLeft(a) * k, y),
                        PartPoint(origin, DrawnColumnLeft(b) * k, y), part.horizontalWidths[i]);
        }
        for (std::size_t j = 0; j < part.verticalLines.size(); ++j) {
            const double x = DrawnColumnLeft(static_cast<int>(j)) * k;
            // On a vertical line the run's ends are row lines; on a horizontal one they are column
            // lines.
            for (const auto& [a, b] : part.verticalLines[j])
                segment(PartPoint(origin, x, -DrawnRowTop(a) * k),
                        PartPoint(origin, x, -DrawnRowTop(b) * k), part.verticalWidths[j]);
        }
    }
}

// Lays the table out anew on each draw, so changed sizes or cells need no separate refresh. pWd
// must not be null here, as it would select the entity output and is dereferenced as well.
bool OstrelDwgTable::subWorldDraw(cad::GiWorldDraw* pWd)
{
    InitDraw();
    cad::EntityArray unused;
    DrawTableLines(pWd, unused);
    ChangeToNotVerticalTextStyle();
    // While dragging, the ruling lines alone are drawn and the cells' contents are skipped.
    if (pWd->isDragging())
        return true;
    for (const SubDrawTable& part : m_subDrawTables)
        for (int row = 0; row < static_cast<int>(part.cells.size()); ++row)
            for (int column = 0; column < m_nColumnCount; ++column)
                if (ColumnWidthAt(column) > 1e-5)
                    AddCellText(pWd, part, row, column, unused);
    return true;
}

cad::Status OstrelDwgTable::subExplode(cad::EntityArray& pieces) const
{
    if (!CanRead())
        return cad::Status::notOpenForRead;
    // The part drawings are derived state that every drawing refreshes; an
    // explode lays the table out afresh too, so that a table never drawn
    // since it was made, read or changed explodes as it now stands.
    const_cast<OstrelDwgTable*>(this)->InitDraw();
    DrawTableLines(nullptr, pieces);
    for (const SubDrawTable& part : m_subDrawTables)
        for (int row = 0; row < static_cast<int>(part.cells.size()); ++row)
            for (int column = 0; column < m_nColumnCount; ++column)
                if (ColumnWidthAt(column) > 1e-5)
                    AddCellText(nullptr, part, row, column, pieces);
    return cad::Status::ok;
}

// Takes over pEntity either way: it passes to result, or it is drawn and deleted. After a call
// with a draw context the pointer must not be used again.
void OstrelDwgTable::DrawOrKeep(cad::GiWorldDraw* pWd, cad::Entity* pEntity, cad::EntityArray& result) const
{
    if (!pWd) {
        result.push_back(pEntity);
        return;
    }
    if (!pEntity->layerId().isNull())
        pWd->subEntityTraits().setLayer(pEntity->layerId());
    pWd->geometry().draw(pEntity);
    pWd->subEntityTraits().setLayer(layerId());
    delete pEntity;
}

// In a live drawing the colour comes from the traits that AddCellText sets; a text entity outlives
// them, so it is given its own layer and colour index.
void OstrelDwgTable::EmitText(cad::GiWorldDraw* pWd, const cad::Point3d& position, double dAngle,
                              const std::wstring& strText, const cad::ObjectId& styleId, double dHeight,
                              double dWidthFactor, cad::EntityArray& result) const
{
    if (pWd) {
        cad::GiTextStyle giStyle;
        giStyle.fromTextStyleRecord(styleId);
        // Size and width factor follow the loading of the style record, so that the cell's values
        // win over the style's.
        giStyle.setTextSize(dHeight);
        giStyle.setXScale(dWidthFactor);
        const cad::Vector3d direction(std::cos(dAngle), std::sin(dAngle), 0.0);
        pWd->geometry().text(position, cad::Vector3d::kZAxis, direction, strText, -1, false, giStyle);
        return;
    }
    auto* text = new cad::Text(position, strText, styleId, dHeight, dAngle);
    text->setWidthFactor(dWidthFactor);
    text->setLayer(layerId(), true);
    text->setColorIndex(m_nTextColorIndex, true);
    result.push_back(text);
}

cad::ObjectId OstrelDwgTable::DrawingTextStyle() const
{
    if (!m_textStyleId.isNull())
        return m_textStyleId;
    const cad::Database* db = DrawingDatabase();
    return db ? db->textstyle() : cad::ObjectId();
}

// Picks the drawing routine by what the cell holds. Covered cells are left to the merge's first
// cell. An empty text string returns before the kind is looked at, so a block or hatch cell needs
// a non-empty one too.
void OstrelDwgTable::AddCellText(cad::GiWorldDraw* pWd, const SubDrawTable& part, int nRow, int nColumn,
                                 cad::EntityArray& result) const
{
    const CTableCell& cell = part.cells[nRow][nColumn];
    if (cell.GetMergeType() == CTableCell::kMergeCovered || cell.GetTextString().empty())
        return;
    const double k = m_dScaleFactor;
    // The cell's rectangle in the part's frame, the block of a merged cell.
    double height = 0.0;
    for (int row = nRow; row < nRow + cell.GetRowSpan(); ++row)
        height += RowHeightAt(row);
    double width = 0.0;
    for (int column = nColumn; column < nColumn + cell.GetColumnSpan(); ++column)
        width += ColumnWidthAt(column);
    // The scale is applied to the rectangle here, and the routines below take it as final: with a
    // factor of 2, a column starting at 30 and 20 wide runs from 60 to 100.
    const double left = DrawnColumnLeft(nColumn) * k;
    const double top = -DrawnRowTop(nRow) * k;
    const double right = left + width * k;
    const double bottom = top - height * k;
    const double margin = cell.GetMargin() * k;
    std::uint16_t previousColor = 0;
    cad::ObjectId previousLayer;
    // The traits carry over to whatever is drawn next, so colour and layer are saved here and put
    // back at the end.
    if (pWd) {
        previousColor = pWd->subEntityTraits().color();
        previousLayer = pWd->subEntityTraits().layerId();
        pWd->subEntityTraits().setColor(static_cast<std::uint16_t>(m_nTextColorIndex));
    }
    if (cell.IsBlockReferce()) {
        AddCellBlock(pWd, cell, part.leftTopPoint, left, bottom, right, top, result);
    } else if (cell.IsHatch()) {
        AddCellHatch(pWd, cell, part.leftTopPoint, left, bottom, right, top, result);
    } else {
        std::wstring text = cell.GetTextString();
        // For a text of spaces alone, find_last_not_of gives npos, npos + 1 wraps to 0, and the
        // whole string is erased.
        text.erase(text.find_last_not_of(L' ') + 1);
        const std::vector<std::wstring> lines = SplitLines(text, false);
        if (lines.size() == 1 && cell.GetOrientation() != 0)
            DrawTurnedText(pWd, cell, lines.front(), part.leftTopPoint, left, bottom, right, top, margin, result);
        else if (lines.size() == 1)
            DrawSingleLineText(pWd, cell, lines.front(), part.leftTopPoint, left, bottom, right, top, margin, result);
        else if (!lines.empty())
            SetMultiRowTextInfo(pWd, cell, lines, part.leftTopPoint, left, bottom, right, top, margin, result);
    }
    if (pWd) {
        pWd->subEntityTraits().setColor(previousColor);
        pWd->subEntityTraits().setLayer(previousLayer);
    }
}

// Measures with the same style, height, width factor and ratio that the text is drawn with, so
// that the aligned box fits the output. The corner is found in the unrotated frame and only then
// turned.
void OstrelDwgTable::DrawSingleLineText(cad::GiWorldDraw* pWd, const CTableCell& cell, const std::wstring& strText,
                                        const cad::Point3d& origin, double dLeft, double dBottom, double dRight,
                                        double dTop, double dMargin, cad::EntityArray& result) const
{
    const double h = cell.GetTextHeight() * m_dScaleFactor;
    const cad::ObjectId style = DrawingTextStyle();
    const double w =
        CWorldDrawUtil::GetTextMinWidth(strText, style, h, cell.GetWidthFactor(), CTableCell::GetTopTextRatio());
    const cad::Point3d corner = AlignedBoxCorner(cell, w, h, dLeft, dBottom, dRight, dTop, dMargin);
    const cad::Point3d start = PartPoint(origin, corner.x, corner.y);
    if (pWd)
        CWorldDrawUtil::DrawTextWithSubScript(pWd, strText, style, start, h, cell.GetWidthFactor(),
                                              CTableCell::GetTopTextRatio(), m_dRotation);
    else
        CWorldDrawUtil::DrawTextWithSubScript(strText, style, layerId(), m_nTextColorIndex, start, h,
                                              cell.GetWidthFactor(), CTableCell::GetTopTextRatio(), m_dRotation,
                                              result);
}

// Gives the box's lower left corner; centring ignores the margin. In a cell from 0 to 100 with
// margin 2, a box 30 wide starts at 2, 35 or 68 for left, centre and right.
cad::Point3d OstrelDwgTable::AlignedBoxCorner(const CTableCell& cell, double dWidth, double dHeight, double dLeft,
                                              double dBottom, double dRight, double dTop, double dMargin)
{
    double x = dLeft + dMargin;
    if (cell.GetHorAlignment() == CTableCell::kCenterAlignment)
        x = (dLeft + dRight - dWidth) / 2.0;
    else if (cell.GetHorAlignment() == CTableCell::kRightAlignment)
        x = dRight - dMargin - dWidth;
    double y = dBottom + dMargin;
    if (cell.GetVerAlignment() == CTableCell::kTopAlignment)
        y = dTop - dMargin - dHeight;
    else if (cell.GetVerAlignment() == CTableCell::kMiddleAlignment)
        y = (dTop + dBottom - dHeight) / 2.0;
    return {x, y, 0.0};
}

// Stacks the lines downwards, each aligned by its own width. The list must not be empty, as the
// first line is measured before the loop.
void OstrelDwgTable::SetMultiRowTextInfo(cad::GiWorldDraw* pWd, const CTableCell& cell,
                                         const std::vector<std::wstring>& lines, const cad::Point3d& origin,
                                         double dLeft, double dBottom, double dRight, double dTop,
                                         double dMargin, cad::EntityArray& result) const
{
    const double h = cell.GetTextHeight() * m_dScaleFactor;
    const cad::ObjectId style = DrawingTextStyle();
    double firstWidth = 0.0;
    double lineHeight = 0.0;
    // The first line's height serves for all of them, which keeps the spacing even.
    CTextUtil::GetTextHeightAndWidth(lines.front().c_str(), h, cell.GetWidthFactor(), style, firstWidth, lineHeight);
    const double gap = cell.GetRowBlankSpacing() * m_dScaleFactor;
    const double n = static_cast<double>(lines.size());
    const double blockHeight = n * lineHeight + (n - 1.0) * gap;
    // This is the foot of the first line. With 3 lines of height 5, a gap of 1, a margin of 2 and
    // the cell's bottom at 0, the block is 17 high and the lines sit at 14, 8 and 2.
    double y = dBottom + dMargin + blockHeight - lineHeight;
    if (cell.GetVerAlignment() == CTableCell::kTopAlignment)
        y = dTop - dMargin - lineHeight;
    else if (cell.GetVerAlignment() == CTableCell::kMiddleAlignment)
        y = (dTop + dBottom + blockHeight) / 2.0 - lineHeight;
    for (const std::wstring& line : lines) {
        double w = 0.0;
        double lh = 0.0;
        CTextUtil::GetTextHeightAndWidth(line.c_str(), h, cell.GetWidthFactor(), style, w, lh);
        double x = dLeft + dMargin;
        if (cell.GetHorAlignment() == CTableCell::kCenterAlignment)
            x = (dLeft + dRight - w) / 2.0;
        else if (cell.GetHorAlignment() == CTableCell::kRightAlignment)
            x = dRight - dMargin - w;
        EmitText(pWd, PartPoint(origin, x, y), m_dRotation, line, style, h, cell.GetWidthFactor(), result);
        y -= lineHeight + gap;
    }
}
