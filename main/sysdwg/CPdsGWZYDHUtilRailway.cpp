// The railway layout: the central and the regional frames in a row, each
// frame's outlets in two columns beside it, the greater numbers on the right.
#include "main/sysdwg/CPdsGWZYDHUtil.h"

#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/CRdAxisGridUtil.h"
#include "appcommon/CDeviceUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CTextUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Tol.h"

#include <algorithm>

namespace {

// How far the outlet columns stand from their frame.
constexpr double kPdsColumnOffset = 8000.0;

// The width the text takes in the drawing, measured before it is posted.
double PdsEntityWidth(const cad::Entity& entity)
{
    // An entity without measurable extents counts as zero wide; the text beside it is then set off
    // by the fixed gap alone.
    cad::Extents3d extents;
    if (entity.getGeomExtents(extents) != cad::Status::ok)
        return 0.0;
    return extents.maxPoint().x - extents.minPoint().x;
}

} // namespace

// Strictly greater, so sorting with it puts the highest number first. Equal numbers give false
// both ways, as the sort requires.
bool CPdsGWZYDHUtil::CompareSocketNumbers(const CPdsLinkInfo& a, const CPdsLinkInfo& b) const
{
    return CompareTrailingNumbers(m_model.GetNumber(a.childDeviceIdentity), m_model.GetNumber(b.childDeviceIdentity)) >
           0;
}

// Draws the central frame at ptInsert and sets the regional frames to its right in the order of
// its links. Each step needs the width the frame before it turned out to have, so the frames must
// be drawn one after another.
void CPdsGWZYDHUtil::DrawRailwayFrames(const cad::Point3d& ptInsert, const cad::ObjectId& centralBlockId,
                                       const cad::ObjectId& regionalBlockId, const std::vector<CPdsFrameInfo>& frames,
                                       CDrawingPen& pen)
{
    double a1 = 0.0, b1 = 0.0, a2 = 0.0, b2 = 0.0;
    // Measured at the scale DrawFrameBlock inserts with, so that offsets taken from these sizes
    // meet the drawn blocks.
    CSystemDrawingUtil::GetBlockSize(centralBlockId, 1.0 / m_nScale, a1, b1);
    CSystemDrawingUtil::GetBlockSize(regionalBlockId, 1.0 / m_nScale, a2, b2);
    for (const CPdsFrameInfo& central : frames) {
        if (!central.m_bCentral || (central.m_subFrameLinks.empty() && central.m_socketLinks.empty()))
            continue;
        double previousWidth = 0.0;
        DrawRailwayFrame(centralBlockId, ptInsert, central, a1, b1, previousWidth, pen);
        double previousX = ptInsert.x;
        const double linkY = ptInsert.y - 0.25 * b1;
        for (const CPdsLinkInfo& link : central.m_subFrameLinks)
            for (const CPdsFrameInfo* regional : FramesOfLink(link, frames)) {
                // The step is 1.1 times the whole width of the frame before plus half a regional
                // block: a width of 20000 and a2 of 1000 put the next frame 22500 further right.
                // It has to be worked out before the call below overwrites previousWidth.
                const double x = previousX + 1.1 * previousWidth + 0.5 * a2;
                DrawRailwayFrame(regionalBlockId, cad::Point3d(x, ptInsert.y, 0.0), *regional, a2, b2,
                                 previousWidth, pen);
                // The line starts at the frame drawn last, not at the central one, so the frames
                // form a chain. With ptInsert.y at 0 and b1 at 400 it drops to -100, runs across
                // and rises again.
                AddLine(pen, {{previousX, ptInsert.y}, {previousX, linkY}, {x, linkY}, {x, ptInsert.y}});
                std::vector<CDimensionItem> items;
                const bool warning = GetLinkCableItems(link, items);
                // The label stands midway between the two frames at insertion height, a quarter of
                // b1 above the horizontal run.
                AddCableLabel(pen, cad::Point3d(0.5 * (previousX + x), ptInsert.y, 0.0), items, warning);
                previousX = x;
            }
    }
}

// Draws the block, its number above it and up to two outlet columns, and returns in dWidth the
// distance between the outer ends of the columns, which the caller uses to place the next frame.
void CPdsGWZYDHUtil::DrawRailwayFrame(const cad::ObjectId& blockId, const cad::Point3d& ptInsert,
                                      const CPdsFrameInfo& frame, double dBlockWidth, double dBlockHeight,
                                      double& dWidth, CDrawingPen& pen)
{
    const double a = dBlockWidth, b = dBlockHeight, W = m_dUnitWidth;
    DrawFrameBlock(pen, blockId, ptInsert, frame.identity);
    // Outlets whose numbers end alike keep their link order.
    std::vector<CPdsLinkInfo> sockets = frame.m_socketLinks;
    std::stable_sort(sockets.begin(), sockets.end(),
                     [this](const CPdsLinkInfo& x, const CPdsLinkInfo& y) { return CompareSocketNumbers(x, y); });
    AddText(pen, cad::Point3d(ptInsert.x, ptInsert.y + b + 0.3 * m_dUnitHeight, 0.0), frame.GetNumber(),
            cad::TextHorzMode::center, cad::TextVertMode::base, false);
    // These are the extents for a side without outlets; drawing a column replaces its own. With a
    // and W both 1000 each side gets 8000, so a frame without outlets is 16000 wide.
    double left = ptInsert.x - (4.0 * a + 4.0 * W), right = ptInsert.x + 4.0 * a + 4.0 * W;
    // The list runs from the highest number down, and the halving rounds down: outlets 5, 4, 3, 2,
    // 1 give 5 and 4 to the right and 3, 2, 1 to the left. A single outlet goes to the left.
    const auto split = sockets.begin() + static_cast<std::ptrdiff_t>(sockets.size() / 2);
    const std::vector<CPdsLinkInfo> rightColumn(sockets.begin(), split), leftColumn(split, sockets.end());
    if (!leftColumn.empty()) {
        const cad::Point2d B1(ptInsert.x + 0.75 * a, ptInsert.y + 0.8 * b);
        AddLine(pen, {{ptInsert.x + 0.5 * a, B1.y}, B1});
        DrawRailwaySocketColumn(leftColumn, true, cad::Point3d(B1.x, B1.y, 0.0), b, m_dTextHeight, left, pen);
    }
    if (!rightColumn.empty()) {
        // Both feeds leave from the block's right side. This one starts lower and runs 2000
        // further out to clear the left feed, then climbs from 0.5 to 0.8 of the block height, so
        // both columns start from the same level.
        const cad::Point2d B2(ptInsert.x + 0.75 * a + 2000.0, ptInsert.y + 0.5 * b);
        const cad::Point2d B3(B2.x, B2.y + 0.3 * b);
        AddLine(pen, {{ptInsert.x + 0.5 * a, B2.y}, B2});
        AddLine(pen, {B2, B3});
        DrawRailwaySocketColumn(rightColumn, false, cad::Point3d(B3.x, B3.y, 0.0), b, m_dTextHeight, right, pen);
    }
    dWidth = right - left;
}

void CPdsGWZYDHUtil::DrawRailwaySocketColumn(const std::vector<CPdsLinkInfo>& links, bool bLeft,
                                             const cad::Point3d& ptBase, double dBlockHeight, double dTextHeight,
                                             double& dExtent, CDrawingPen& pen)
{
    const double W = m_dUnitWidth, direction = bLeft ? -1.0 : 1.0;
    // Starts beyond any real coordinate so that the first outlet sets the value. With an empty
    // list it would stay there, which is why the caller draws only columns that have outlets.
    dExtent = bLeft ? 1e20 : -1e20;
    std::vector<CSysDwgLineTarget> targets;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const CPdsLinkInfo& link = links[i];
        const cad::ObjectId entityId = link.childDeviceIdentity.GetObjectId();
        double bw = 0.0, bh = 0.0;
        CSystemDrawingUtil::GetBlockSize(OstrelRDDevice::GetBlkDefId(entityId), 1.0, bw, bh);
        // A tall symbol would overlap its neighbours in the column.
        const double factor = bh > 0.9 * m_dSpacing ? 0.5 : 1.0;
        // The column grows upwards, first link lowest. With a block height of 1000, a unit height
        // of 500 and a spacing of 800, the outlets stand 700, 1500 and 2300 above the base.
        const cad::Point3d N(ptBase.x + kPdsColumnOffset * direction,
                             ptBase.y + 0.2 * dBlockHeight + m_dUnitHeight + static_cast<double>(i) * m_dSpacing,
                             0.0);
        cad::BlockReference* reference =
            InsertChildBlock(pen, link.childDeviceIdentity, N, factor, bLeft ? 0.0 : cad::kPi);
        CSysDwgLineTarget target;
        cad::Extents3d extents;
        if (reference && reference->getGeomExtents(extents) == cad::Status::ok) {
            // The side facing the frame is brought to N.x, so symbols with different insertion
            // points line up. With N.x at 5000 and that side at 5120, the block moves by -120.
            const double edge = bLeft ? extents.maxPoint().x : extents.minPoint().x;
            const cad::Point3d position = reference->position();
            reference->setPosition(cad::Point3d(position.x + N.x - edge, position.y, position.z));
            // Measured again because the move made the first extents stale; the fan lines are
            // drawn to these. Without a block or extents the target keeps its default.
            if (reference->getGeomExtents(extents) == cad::Status::ok)
                target.m_extents = extents;
        }
        target.m_nColor = GetLinkCableItems(link, target.m_dimensionItems) ? 1 : 256;
        targets.push_back(target);

        const std::wstring number = m_model.GetNumber(link.childDeviceIdentity);
        cad::Point3d position;
        std::wstring location;
        if (CDeviceUtil::GetDevicePositionById(entityId, position))
            location = CRdAxisGridUtil::GetAxisRangeText(position);
        // An outlet with no position or no axis range still gets a location text, holding one
        // blank.
        if (location.empty())
            location = L" ";
        double numberWidth = 0.0, locationWidth = 0.0, measuredHeight = 0.0;
        if (bLeft) {
            // Here the location stands next to the symbol and the number outside it; the right
            // column has them the other way round. The inner text's drawn width decides where the
            // outer one starts.
            const double locationX = N.x - W / 3.0 - dTextHeight;
            const double shownLocationWidth =
                PdsEntityWidth(*AddText(pen, cad::Point3d(locationX, N.y, 0.0), location,
                                        cad::TextHorzMode::right, cad::TextVertMode::middle, true));
            AddText(pen, cad::Point3d(locationX - shownLocationWidth - dTextHeight, N.y, 0.0), number,
                    cad::TextHorzMode::right, cad::TextVertMode::middle, true);
            CTextUtil::GetTextHeightAndWidth(number.c_str(), dTextHeight, 0.7, m_textStyleId, numberWidth,
                                             measuredHeight);
            // With N.x at 0, W at 3000, a text height of 300 and widths of 800 and 600, locationX
            // is -1300 and the extent -1300 - 800 - 1500 - 600 = -4200. The lowest value over the
            // column is kept.
            dExtent = std::min(dExtent, locationX - shownLocationWidth - 0.5 * W - numberWidth);
        } else {
            const double numberX = N.x + W / 3.0;
            const double shownNumberWidth =
                PdsEntityWidth(*AddText(pen, cad::Point3d(numberX, N.y, 0.0), number,
                                        cad::TextHorzMode::left, cad::TextVertMode::middle, true));
            AddText(pen, cad::Point3d(numberX + shownNumberWidth + dTextHeight, N.y, 0.0), location,
                    cad::TextHorzMode::left, cad::TextVertMode::middle, true);
            CTextUtil::GetTextHeightAndWidth(location.c_str(), dTextHeight, 0.7, m_textStyleId, locationWidth,
                                             measuredHeight);
            // The mirror case with the same figures: 1000 + 800 + 1500 + 600 = 3900, and the
            // highest value is kept.
            dExtent = std::max(dExtent, numberX + shownNumberWidth + 0.5 * W + locationWidth);
        }
    }
    // Drawn once for the whole column, after the loop, because the fan needs the final extents,
    // colour and cable items of all its targets.
    CSysDwgPatternUtil::DrawFanLinks(pen, cad::Point2d(ptBase.x, ptBase.y), targets, CSysDwgPatternUtil::kRounded,
                                     0.5 * m_dUnitHeight, dTextHeight, 0.7, COptionUtil::GetTextStyleId(L"信息弱电"),
                                     m_strLayer, true, 256);
}
