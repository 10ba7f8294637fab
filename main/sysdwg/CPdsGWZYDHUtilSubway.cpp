// The metro layout: the cabinet drawing with the central frame, a trunk to
// a column of frames on its right, every frame's outlets in room boxes
// wrapped in rows, the outlets in no room hanging from the trunk.
#include "main/sysdwg/CPdsGWZYDHUtil.h"

#include "main/sysdwg/CPdsLinkLine.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/sysdwg/CZhsbXDataUtil.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CEntityUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <cmath>

namespace {

const wchar_t* const kPdsJunctionBoxBlock = L"电缆分线盒_程序插入";
const wchar_t* const kPdsTrunkMarker = L"连接点";

// The trunk starts at the first marker the cabinet drawing holds, which
// leaves the drawing once read.
cad::Point3d TakeFirstTrunkMarkerCenter(CDrawingCopy& copy)
{
    // Entities already dropped are passed over, and the text must equal the marker as a whole,
    // case aside. A drawing without a marker yields the origin.
    std::wstring text;
    for (const cad::Entity* entity : copy.Entities())
        if (!copy.IsDropped(entity) && CZhsbXDataUtil::GetValueFromObject(entity, text) &&
            CStringUtil::CompareNoCase(text, kPdsTrunkMarker) == 0) {
            // The centre is read after the drop, so Drop has to leave the entity in memory.
            // Returning at once also ends the walk over a list that has just changed.
            copy.Drop(entity);
            return CEntityUtil::GetCenterPoint(entity);
        }
    return cad::Point3d::kOrigin;
}

} // namespace

bool CPdsGWZYDHUtil::CompareLinkLineDrop(const CPdsLinkLine& a, const CPdsLinkLine& b)
{
    // The drop is a plain height, whether the frame lies above or below: from a trunk end at 20,
    // attach points at 5 and at 35 both give 15.
    return std::fabs(a.m_trunkEnd.y - a.m_attachPoint.y) < std::fabs(b.m_trunkEnd.y - b.m_attachPoint.y);
}

// Works in passes for each central frame: its own rooms first, which fix how far right and how low
// the rest must start, then the column of sub-frames, then the links to them, and last the outlets
// in no room. The links wait in a list because their corners depend on the order of all the drops.
void CPdsGWZYDHUtil::DrawSubwayFrames(const cad::Point3d& ptInsert, const std::wstring& strBackgroundPath,
                                      const cad::ObjectId& subFrameBlockId, const std::vector<CPdsFrameInfo>& frames,
                                      CDrawingPen& pen)
{
    double w = 0.0, h = 0.0;
    CSystemDrawingUtil::GetBlockSize(subFrameBlockId, 1.0 / m_nScale, w, h);
    // A junction box is reached at its insertion point, other blocks at their sides, so this flag
    // changes both the attach point of the link and the start of the outlet line.
    const bool junctionBox = cad::equalsNoCase(CBlockUtil::GetBlkDefName(subFrameBlockId), kPdsJunctionBoxBlock);
    const double W = m_dUnitWidth, U = m_dUnitHeight;
    std::vector<const CPdsFrameInfo*> centrals;
    for (const CPdsFrameInfo& frame : frames)
        if (frame.m_bCentral && !(frame.m_subFrameLinks.empty() && frame.m_socketLinks.empty()))
            centrals.push_back(&frame);
    // Every cabinet drawing goes before the rest of the drawing.
    if (!centrals.empty())
        m_cabinet.Read(strBackgroundPath);
    // Runs parallel to centrals: entry i is the trunk start of central frame i.
    std::vector<cad::Point3d> trunkStarts;
    for (const CPdsFrameInfo* central : centrals)
        trunkStarts.push_back(CopySubwayCabinet(ptInsert, *central, pen));
    for (std::size_t i = 0; i < centrals.size(); ++i) {
        const CPdsFrameInfo& central = *centrals[i];
        const cad::Point3d& C = trunkStarts[i];
        double extentX = 0.0, centralBottom = 0.0;
        DrawSubwayCentralFrame(C, ptInsert, central, extentX, centralBottom, pen);
        const double trunkX = C.x + 2.0 * W;
        std::vector<CPdsLinkLine> lines;
        double previousBottom = 0.0;
        for (const CPdsLinkInfo& link : central.m_subFrameLinks)
            for (const CPdsFrameInfo* subFrame : FramesOfLink(link, frames)) {
                const std::size_t j = lines.size();
                // One spacing per link is kept free to the right of the central rooms for the
                // vertical runs of the links. A later frame has its top 4 U below the bottom of
                // the one before; its title stands U above the block, which leaves 3 U between
                // them.
                const cad::Point3d Q(extentX + static_cast<double>(central.m_subFrameLinks.size()) * m_dSpacing,
                                     j == 0 ? ptInsert.y : previousBottom - 4.0 * U - h, 0.0);
                // Sets previousBottom to the lowest point of this frame's outlets, which the next
                // pass needs to place its own block.
                DrawSubwaySubFrame(subFrameBlockId, Q, *subFrame, w, h, junctionBox, previousBottom, pen);
                // The trunk ends step down by 1.5 U per frame so that the level runs leaving the
                // trunk do not coincide.
                const cad::Point2d E(trunkX, centralBottom - 1.5 * U * static_cast<double>(j));
                AddLine(pen, {{C.x, C.y}, {trunkX, C.y}, E});
                const cad::Point2d A = junctionBox ? cad::Point2d(Q.x, Q.y) : cad::Point2d(Q.x - 0.5 * w, Q.y + 0.5 * h);
                lines.push_back(CPdsLinkLine{E, A, link});
            }
        // Equal drops keep their link order, so every run draws alike.
        std::stable_sort(lines.begin(), lines.end(), &CPdsGWZYDHUtil::CompareLinkLineDrop);
        // The link with the smallest drop turns nearest to its frame. The others count outwards
        // separately for frames above and below that first one, so a longer run passes outside the
        // shorter ones. Three frames below with drops of 10, 30 and 50 get staggers 0, 1 and 2 and
        // turn 1, 2 and 3 spacings left of their attach points.
        int above = 0, below = 0;
        double lowestY = centralBottom;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            int stagger = 0;
            if (k > 0)
                stagger = lines[k].m_attachPoint.y > lines.front().m_attachPoint.y ? ++above : ++below;
            DrawSubFrameLink(lines[k].m_trunkEnd, lines[k].m_attachPoint, stagger + 1, lines[k].m_link, pen);
            lowestY = std::min(lowestY, lines[k].m_trunkEnd.y);
        }
        // The same variable serves as the fixed top, taken by value, and as the running bottom,
        // taken by reference; the top therefore stays put while the outlets go down.
        DrawRoomlessSockets(central.m_socketLinks, trunkX, lowestY, lowestY, pen);
    }
}

void CPdsGWZYDHUtil::DrawSubFrameLink(const cad::Point2d& ptTrunkEnd, const cad::Point2d& ptAttach, int nStagger,
                                      const CPdsLinkInfo& link, CDrawingPen& pen)
{
    // The link runs level from the trunk to this corner, vertically to the height of the frame and
    // level again into it. Its cable label is centred on the first level run.
    const double cornerX = ptAttach.x - nStagger * m_dSpacing;
    AddLine(pen, {ptTrunkEnd, {cornerX, ptTrunkEnd.y}, {cornerX, ptAttach.y}, ptAttach});
    std::vector<CDimensionItem> items;
    const bool warning = GetLinkCableItems(link, items);
    AddCableLabel(pen, cad::Point3d(0.5 * (ptTrunkEnd.x + cornerX), ptTrunkEnd.y, 0.0), items, warning);
}

cad::Point3d CPdsGWZYDHUtil::CopySubwayCabinet(const cad::Point3d& ptInsert, const CPdsFrameInfo& frame,
                                               CDrawingPen& pen) const
{
    CDrawingCopy* copy = m_cabinet.Copy(ptInsert, pen);
    // With no copy the trunk starts at the origin, the same answer a cabinet without a marker
    // gives.
    if (!copy)
        return cad::Point3d::kOrigin;
    for (cad::Entity* entity : copy->Entities()) {
        std::vector<CGcslItem> quantities;
        // The frame's identity goes on the first entity that carries quantities and on no other,
        // hence the break.
        if (CGcslXDataUtil::GetGcslItems(entity, quantities) && !quantities.empty()) {
            CSystemDrawingUtil::SetSourceIdentityXData(entity, {frame.identity});
            break;
        }
    }
    return TakeFirstTrunkMarkerCenter(*copy);
}

void CPdsGWZYDHUtil::DrawSubwayCentralFrame(const cad::Point3d& ptTrunkStart, const cad::Point3d& ptInsert,
                                            const CPdsFrameInfo& frame, double& dExtentX, double& dBottom,
                                            CDrawingPen& pen)
{
    const cad::Point3d& C = ptTrunkStart;
    // These defaults hold for a frame without outlets. DrawRoomRows can only push the extent
    // further right, so the column of sub-frames starts at least 10 widths from the trunk start,
    // while the bottom is replaced by that of the rows.
    dExtentX = C.x + 10.0 * m_dUnitWidth;
    dBottom = ptInsert.y - 5.0 * m_dUnitHeight;
    if (frame.m_socketLinks.empty())
        return;
    // Has to match trunkX in DrawSubwayFrames, so that the feed to the rooms and the links to the
    // sub-frames share one vertical.
    const double x1 = C.x + 2.0 * m_dUnitWidth;
    AddLine(pen, {{C.x, C.y}, {x1, C.y}});
    dBottom = DrawRoomRows(pen, frame, x1, C.y, 1.5, dExtentX);
}

void CPdsGWZYDHUtil::DrawSubwaySubFrame(const cad::ObjectId& blockId, const cad::Point3d& ptInsert,
                                        const CPdsFrameInfo& frame, double dBlockWidth, double dBlockHeight,
                                        bool bJunctionBox, double& dBottom, CDrawingPen& pen)
{
    const double U = m_dUnitHeight;
    DrawFrameBlock(pen, blockId, ptInsert, frame.identity);
    AddText(pen, cad::Point3d(ptInsert.x, ptInsert.y + dBlockHeight + U, 0.0), frame.GetNumber(),
            cad::TextHorzMode::center, cad::TextVertMode::base, false);
    // Stands for a frame with no outlets and keeps the next frame clear of it.
    dBottom = ptInsert.y - 5.0 * U;
    if (frame.m_socketLinks.empty())
        return;
    // The outlet line leaves a frame block at its right edge, at 0.8 of its height, and a junction
    // box at its insertion point. With a block 8 wide and 10 high at (100, 0) it runs from (104,
    // 8) to (110, 8); for a junction box of that size from (100, 0) to (110, 0).
    const double dx = bJunctionBox ? 0.0 : 0.5 * dBlockWidth;
    const double dy = bJunctionBox ? 0.0 : 0.8 * dBlockHeight;
    const double x1 = ptInsert.x + 1.25 * dBlockWidth, y1 = ptInsert.y + dy;
    AddLine(pen, {{ptInsert.x + dx, y1}, {x1, y1}});
    double extentX = 0.0;
    dBottom = DrawRoomRows(pen, frame, x1, y1, 3.0, extentX);
    // Continues downwards from the bottom of the rows and lowers dBottom with each outlet, so the
    // caller gets the bottom of everything drawn for this frame.
    DrawRoomlessSockets(frame.m_socketLinks, x1, y1, dBottom, pen);
}

// Draws one box per entry of m_roomNames, in that order, and returns the bottom of the last row,
// or dY1 when there are no rooms. The list has to name each room in use once: a link whose room is
// missing from it gets no box here, and DrawRoomlessSockets passes it over as well.
double CPdsGWZYDHUtil::DrawRoomRows(CDrawingPen& pen, const CPdsFrameInfo& frame, double dX1, double dY1,
                                    double dExtentFactor, double& dExtentX) const
{
    const double W = m_dUnitWidth, U = m_dUnitHeight, hb = 3.0 * U;
    double rowTop = dY1, rowsBottom = dY1, previousRight = 0.0;
    int inRow = 0;
    std::vector<CSysDwgLineTarget> targets;
    for (std::size_t r = 0; r < frame.m_roomNames.size(); ++r) {
        const std::wstring& room = frame.m_roomNames[r];
        std::vector<CPdsLinkInfo> sockets;
        for (const CPdsLinkInfo& link : frame.m_socketLinks)
            if (cad::equalsNoCase(link.m_strRoomName, room))
                sockets.push_back(link);
        // Each outlet takes one unit of width, so the box grows with their number.
        const double wb = W * static_cast<double>(sockets.size());
        // A full row was already fanned out at the end of the pass that filled it, so its targets
        // can go. A row limit of zero is met only before the first box, which leaves all rooms in
        // one row.
        if (inRow == m_nRoomsPerRow) {
            inRow = 0;
            rowTop = rowsBottom;
            targets.clear();
        }
        // The feed down to a row is drawn once, as its first box starts it.
        if (inRow == 0 && rowTop != dY1)
            AddLine(pen, {{dX1, dY1}, {dX1, rowTop}});
        // The first box starts half its own width right of the feed, later ones 2 W after their
        // neighbour. With W = 10 and dX1 = 100, rooms of two and three outlets span 110 to 130 and
        // 150 to 180.
        const double centreX = inRow == 0 ? dX1 + wb : previousRight + 2.0 * W + 0.5 * wb;
        // A row takes 18 U in all: 13.5 U for the fan and its labels, 3 U for the box and 1.5 U
        // below it before the next row.
        const double boxTop = rowTop - 4.5 * hb, centreY = boxTop - 0.5 * hb;
        CSysDwgLineTarget target;
        const cad::Vector2d half(0.5 * wb, 0.5 * hb);
        cad::Polyline* box = CPolylineUtil::NewRectangle(cad::Point2d(centreX, centreY) - half,
                                                         cad::Point2d(centreX, centreY) + half, 0.0);
        cad::Extents3d boxExtents;
        // The box is measured before it goes to the pen; if that fails, the target keeps its
        // default extents.
        if (box->getGeomExtents(boxExtents) == cad::Status::ok)
            target.m_extents = boxExtents;
        pen.Add(box, m_strLayer);
        previousRight = centreX + 0.5 * wb;
        // Each symbol stands in the middle of its own unit of width: two outlets in a box from 110
        // to 130 lie at 115 and 125.
        for (std::size_t l = 0; l < sockets.size(); ++l)
            InsertChildBlock(pen, sockets[l].childDeviceIdentity,
                             cad::Point3d(centreX - 0.5 * wb + 0.5 * W + static_cast<double>(l) * W, boxTop - U, 0.0),
                             1.0, 0.0);
        target.m_nColor = GetCableStatItems(sockets, target.m_dimensionItems) ? 1 : 256;
        targets.push_back(target);
        AddText(pen, cad::Point3d(centreX, boxTop - 2.0 * U, 0.0), room,
                cad::TextHorzMode::center, cad::TextVertMode::middle, true)->setColorIndex(1);
        rowsBottom = centreY - hb;
        ++inRow;
        // The box itself ends at half its width from the centre, so a factor of 1.5 leaves one
        // more box width free beside it.
        dExtentX = std::max(dExtentX, centreX + dExtentFactor * wb);
        // With three rooms per row and five rooms, the fans are drawn after the third and the
        // fifth. A last room that also fills its row still gives one fan.
        if (inRow == m_nRoomsPerRow || r + 1 == frame.m_roomNames.size())
            FanToRow(pen, dX1, rowTop, targets);
    }
    return rowsBottom;
}

void CPdsGWZYDHUtil::FanToRow(CDrawingPen& pen, double dX1, double dRowTop,
                              const std::vector<CSysDwgLineTarget>& targets) const
{
    // The fan starts where the feed down to this row ends, so dRowTop has to be the row's own top.
    CSysDwgPatternUtil::DrawFanLinks(pen, cad::Point2d(dX1, dRowTop), targets, CSysDwgPatternUtil::kRounded,
                                     m_dUnitHeight, m_dTextHeight, 0.7, m_textStyleId, m_strLayer, false, 256);
}

void CPdsGWZYDHUtil::DrawRoomlessSockets(const std::vector<CPdsLinkInfo>& links, double dX, double dTopY,
                                         double& dBottomY, CDrawingPen& pen)
{
    const double W = m_dUnitWidth;
    for (const CPdsLinkInfo& link : links) {
        if (!link.m_strRoomName.empty())
            continue;
        // Each outlet hangs one spacing below the one before on a line of its own from the top.
        // From a bottom of 50 and a spacing of 10, two outlets lie at 40 and 30, and the caller
        // gets 30 back.
        dBottomY -= m_dSpacing;
        AddLine(pen, {{dX, dTopY}, {dX, dBottomY}, {dX + 4.0 * W, dBottomY}});
        std::vector<CDimensionItem> items;
        const bool warning = GetLinkCableItems(link, items);
        AddCableLabel(pen, cad::Point3d(dX + 2.0 * W, dBottomY, 0.0), items, warning);
        InsertChildBlock(pen, link.childDeviceIdentity, cad::Point3d(dX + 4.0 * W + W / 6.0, dBottomY, 0.0), 1.0, 0.0);
    }
}
