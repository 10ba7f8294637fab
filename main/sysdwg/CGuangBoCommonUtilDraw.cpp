// The drawing half of CGuangBoCommonUtil: loop headers, the room-group
// drawing beside the controller rectangle and the rows drawing in the
// cabinet background.
#include "main/sysdwg/CGuangBoCommonUtil.h"

#include "main/sysdwg/CGuangBoDeviceGroup.h"
#include "main/sysdwg/CGuangBoDeviceRoom.h"
#include "main/sysdwg/CGuangBoLoop.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/sysdwg/CTemplateDrawing.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/projectdb/CDeviceProperty.h"
#include "common/base/CConvertUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CExtentUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/Format.h"


namespace {

const wchar_t* const kGuangBoSubSystem = L"广播";
constexpr double kGuangBoWidthFactor = 0.7;
// Loop captions carry the power only above this.
constexpr double kGuangBoPowerEpsilon = 1e-5;

cad::Point3d GuangBoPoint(double x, double y)
{
    return cad::Point3d(x, y, 0.0);
}

} // namespace

// Centres a text on the position and gives it to the pen. Vertically the position is the text's
// top edge when bTopAligned is set and its middle otherwise, so a top-aligned text grows
// downwards, away from what is drawn above it.
void CGuangBoCommonUtil::AddText(CDrawingPen& pen, const cad::Point3d& position, const std::wstring& text,
                                 double dHeight, bool bTopAligned) const
{
    auto* entity = new cad::Text(position, text, m_textStyleId, dHeight, 0.0);
    entity->setWidthFactor(kGuangBoWidthFactor);
    entity->setHorizontalMode(cad::TextHorzMode::center);
    entity->setVerticalMode(bTopAligned ? cad::TextVertMode::top : cad::TextVertMode::middle);
    entity->setPosition(position);
    entity->setAlignmentPoint(position);
    pen.Add(entity, m_strLayer);
}

// Draws what both drawings share at the start of a loop. The two output values tell the caller
// where its devices attach: the height of the header line and its right end. A top of 5000 with an
// offset of 2000 and a length of 8000 from x 0 gives a line at height 3000 that ends at x 6000.
void CGuangBoCommonUtil::DrawLoopHeader(double dTopY, double dOffset, double dStartX, double dLength,
                                        const CGuangBoLoop& loop, double dUnit, int nTextAlignment, bool bCaption,
                                        int& nLoopCounter, double& dHeaderY, double& dHeaderEndX,
                                        CDrawingPen& pen) const
{
    dHeaderY = dTopY - dOffset;
    dHeaderEndX = dStartX + 0.75 * dLength;
    pen.Line(GuangBoPoint(dStartX, dHeaderY), GuangBoPoint(dHeaderEndX, dHeaderY), m_strLayer);
    if (bCaption) {
        const std::wstring loopName = loop.m_links.empty() ? std::wstring() : loop.m_links.front().parentSubDeviceName;
        const std::wstring caption =
            loop.m_dPower > kGuangBoPowerEpsilon
                ? cad::format(L"%d %s %sW", nLoopCounter, loopName.c_str(),
                              CConvertUtil::ToString(loop.m_dPower, 2, true).c_str())
                : cad::format(L"%d %s", nLoopCounter, loopName.c_str());
        // Advanced only for a captioned header, so loops drawn without a caption take no number
        // and the captions stay consecutive.
        ++nLoopCounter;
        auto* text = new cad::Text(GuangBoPoint(dStartX + 0.25 * dUnit, dHeaderY + 0.25 * dUnit), caption,
                                   m_textStyleId, m_dTextHeight, 0.0);
        text->setWidthFactor(kGuangBoWidthFactor);
        pen.Add(text, m_strLayer);
    }
    std::vector<CDimensionItem> items;
    CSystemDrawingUtil::GetMergedCableDimensionItems(kGuangBoSubSystem, loop.m_dCableLength, loop.m_cables, items);
    CSystemDrawingUtil::AddLabelAtPoint(pen, GuangBoPoint(dStartX + 7.0 * dUnit, dHeaderY + 0.2 * dUnit), items,
                                        nTextAlignment, kGuangBoSubSystem, m_dTextHeight, kGuangBoWidthFactor,
                                        m_textStyleId, m_strLayer);
}

void CGuangBoCommonUtil::DrawFanLinks(CDrawingPen& pen, const cad::Point3d& ptStart,
                                      const std::vector<CSysDwgLineTarget>& targets) const
{
    if (targets.empty())
        return;
    const double size = 0.25 * m_dDeviceHeight;
    CSysDwgPatternUtil::DrawDottedFanLinks(pen, cad::Point2d(ptStart.x, ptStart.y), targets, size, size,
                                           kGuangBoWidthFactor, m_textStyleId, m_strLayer, false, 256);
}

cad::BlockReference* CGuangBoCommonUtil::AddDeviceBlock(CDrawingPen& pen, const cad::ObjectId& blockId,
                                                        const cad::Point3d& position, double dScale,
                                                        const CDevice& device, double dQuantity,
                                                        const std::vector<CDeviceIdentity>& sources,
                                                        std::vector<CSysDwgLineTarget>* targets) const
{
    cad::BlockReference* reference = pen.Block(blockId, position, dScale, m_strLayer);
    // The target starts with default extents and is added even when the pen returns no block or
    // the extents can't be read, so the list keeps one entry per call.
    CSysDwgLineTarget target;
    if (reference) {
        CSystemDrawingUtil::AddDeviceGcslXData(device, reference, dQuantity);
        if (!sources.empty())
            CSystemDrawingUtil::SetSourceIdentityXData(reference, sources);
        cad::Extents3d extents;
        if (reference->getGeomExtents(extents) == cad::Status::ok)
            target.m_extents = extents;
    }
    if (targets)
        targets->push_back(target);
    return reference;
}

// Draws a loop of one device, reusing the loop header without its caption. The loop must have a
// link, as the first one is read unchecked. With a device height of 400 the stub runs 2000 on from
// the header's end, the symbol stands 2120 from that end at the header's own height, and the
// number is 100 high.
void CGuangBoCommonUtil::DrawDirectLoop(const CGuangBoLoop& loop, double dTopY, double dOffset, double dStartX,
                                        double dLength, int nTextAlignment, double dNumberDrop,
                                        bool bSourceIdentity, CDrawingPen& pen) const
{
    const double h = m_dDeviceHeight;
    const CDeviceIdentity& childIdentity = loop.m_links.front().childDeviceIdentity;
    const CDevice child = m_model.GetDevice(childIdentity);
    int counter = 0;
    double y = 0.0, xe = 0.0;
    DrawLoopHeader(dTopY, dOffset, dStartX, dLength, loop, h, nTextAlignment, false, counter, y, xe, pen);
    pen.Line(GuangBoPoint(xe, y), GuangBoPoint(xe + 5.0 * h, y), m_strLayer);
    const cad::ObjectId entityId = childIdentity.GetObjectId();
    AddDeviceBlock(pen, OstrelRDDevice::GetBlkDefId(entityId), GuangBoPoint(xe + 5.3 * h, y),
                   OstrelRDDevice::GetScale(entityId).sx, child, 1.0,
                   bSourceIdentity ? std::vector<CDeviceIdentity>{childIdentity} : std::vector<CDeviceIdentity>(),
                   nullptr);
    AddText(pen, GuangBoPoint(xe + 5.3 * h, y - dNumberDrop), child.GetNumber(), 0.25 * h, true);
}

// Works from the top down with one running offset: the captioned loops first, then the direct
// ones, each row R lower than the last. The controller rectangle is made first but handed to the
// pen last, once its connection point and extended data are set.
void CGuangBoCommonUtil::DrawSystemDrawing(const cad::Point3d& ptInsert, const CDevice& controller,
                                           const std::vector<CGuangBoLoop>& directLoops,
                                           const std::vector<CGuangBoLoop>& loops, CDrawingPen& pen) const
{
    const double h = m_dDeviceHeight, w = m_dDeviceWidth, R = m_dRowHeight;
    // The rectangle is w wide and 15 h high about its centre, which puts the insertion point at
    // its lower left corner. The unique_ptr holds it until the pen takes it, so the early return
    // in the loop below frees it.
    auto rect = std::make_unique<OstrelDeviceRect>(ptInsert + cad::Vector3d(0.5 * w, 7.5 * h, 0.0), w, 15.0 * h);
    rect->SetName(L"广播输出控制器");
    rect->SetTextHeight(m_dTextHeight);
    rect->SetTextStyleId(m_textStyleId);
    rect->SetWidthFactor(kGuangBoWidthFactor);
    // The vertical trunk stands one width to the right of the rectangle, whose right edge is at
    // the insertion x plus w. The first header is level with the rectangle's top edge.
    const double x0 = ptInsert.x + 2.0 * w;
    const double y0 = ptInsert.y + 15.0 * h;
    double offset = 0.0;
    int counter = 1;
    for (const CGuangBoLoop& loop : loops) {
        double y = 0.0, xe = 0.0;
        DrawLoopHeader(y0, offset, x0, 10.0 * w, loop, h, 1, true, counter, y, xe, pen);
        std::vector<CGuangBoDeviceRoom> deviceRooms;
        if (!FindDeviceRooms(loop.m_links, deviceRooms))
            return;
        std::vector<CGuangBoDeviceGroup> groups;
        GroupDevicesByRoom(deviceRooms, groups);
        double shift = 0.0;
        std::vector<CSysDwgLineTarget> targets;
        for (const CGuangBoDeviceGroup& group : groups) {
            // Counted from the header's end the symbols stand at 4 h, 8 h, 12 h and so on, 0.6 h
            // under the header line, so the fan links run down to them.
            const cad::Point3d position = GuangBoPoint(xe + shift + 4.0 * h, y - 0.6 * h);
            const cad::ObjectId entityId = group.m_members.front().GetObjectId();
            const CDevice first = m_model.GetDevice(group.m_members.front());
            // One symbol carries the whole group: its quantity is the member count and all members
            // are stored as its sources, while the device data comes from the first member.
            AddDeviceBlock(pen, OstrelRDDevice::GetBlkDefId(entityId), position, OstrelRDDevice::GetScale(entityId).sx,
                           first, static_cast<double>(group.m_members.size()), group.m_members, &targets);
            CDeviceProperty power;
            // A device without the power property is shown with 0 W. Three devices of 10 W in room
            // A read as "10W×3 A".
            const long watts = first.GetProperty(L"功率", power) ? CConvertUtil::ToLong(power.PropertyValue) : 0;
            AddText(pen, GuangBoPoint(position.x, position.y - h),
                    cad::format(L"%dW×%d %s", static_cast<int>(watts), static_cast<int>(group.m_members.size()),
                                group.m_strRoomName.c_str()),
                    m_dTextHeight, false);
            shift += 4.0 * h;
        }
        // The loop is one row: its links are drawn once, after its last group.
        DrawFanLinks(pen, GuangBoPoint(xe, y), targets);
        offset += R;
    }
    for (const CGuangBoLoop& loop : directLoops) {
        DrawDirectLoop(loop, y0, offset, x0, 10.0 * w, 1, h, false, pen);
        offset += R;
    }
    // The offset has already moved past the last row, so one R is added back: three rows of 2000
    // leave it at 6000, and the trunk ends at y0 - 4000, the height of the last header.
    const double y1 = y0 - offset + R;
    pen.Line(GuangBoPoint(x0, y0), GuangBoPoint(x0, y1), m_strLayer);
    cad::Point3d side;
    rect->AddPoint(GuangBoPoint(x0, y1), side);
    const cad::Point3d centre = rect->GetBasePoint();
    pen.Line(GuangBoPoint(centre.x + 0.5 * w, centre.y), GuangBoPoint(x0, centre.y), m_strLayer);
    CSystemDrawingUtil::AddDeviceGcslXData(controller, rect.get(), 1.0);
    CSystemDrawingUtil::SetSourceIdentityXData(rect.get(), {controller.identity});
    // From here the pen owns the rectangle. Passing get() instead would let the unique_ptr delete
    // it at the end of the method.
    pen.Add(rect.release(), m_strLayer);
}

// Follows the same running offset as the room-group drawing, but gives each device its own symbol
// with quantity 1 and lets a long loop continue on further rows, so one loop may use up several
// row heights.
void CGuangBoCommonUtil::DrawCabinetSystemDrawing(const cad::Point3d& ptInsert, const CTemplateDrawing& background,
                                                  const CDevice& controller,
                                                  const std::vector<CGuangBoLoop>& directLoops,
                                                  const std::vector<CGuangBoLoop>& loops, CDrawingPen& pen) const
{
    const double h = m_dDeviceHeight, w = m_dDeviceWidth, R = m_dRowHeight;
    // The copy may be null; there is then no entity to mark for the controller, and the rows start
    // from the origin.
    CDrawingCopy* copy = background.Copy(ptInsert, pen);
    // The last quantity of the background stands for the controller.
    const std::vector<cad::Entity*> entities = copy ? copy->Entities() : std::vector<cad::Entity*>();
    for (auto it = entities.rbegin(); it != entities.rend(); ++it) {
        std::vector<CGcslItem> items;
        if (CGcslXDataUtil::GetGcslItems(*it, items)) {
            CSystemDrawingUtil::SetSourceIdentityXData(*it, {controller.identity});
            break;
        }
    }
    // The entity pointers collected above are finished with before this call takes the marker out
    // of the copy. The marker's centre becomes the top of the trunk and the start of the first
    // header.
    const cad::Point3d start =
        copy ? CSystemDrawingUtil::TakeMarkedEntityCenter(L"连接点", *copy) : cad::Point3d::kOrigin;
    const double xs = start.x, ys = start.y;
    double offset = 0.0;
    int counter = 1;
    for (const CGuangBoLoop& loop : loops) {
        double y = 0.0, xe = 0.0;
        DrawLoopHeader(ys, offset, xs, 20.0 * w, loop, h, 0, true, counter, y, xe, pen);
        double shift = 0.0;
        int inRow = 0;
        std::vector<CSysDwgLineTarget> targets;
        for (const CDeviceLink& link : loop.m_links) {
            // Tested before a device is placed, so a loop that exactly fills its row opens no
            // empty one. With 15 to a row, 31 devices make rows of 15, 15 and 1: the offset grows
            // by 2 R here and by one more R after the loop.
            if (inRow == m_nDevicesPerRow) {
                // The row is complete: its links once, then the next row
                // hangs one row height lower from the header's end.
                DrawFanLinks(pen, GuangBoPoint(xe, y), targets);
                inRow = 0;
                shift = 0.0;
                pen.Line(GuangBoPoint(xe, y), GuangBoPoint(xe, y - R), m_strLayer);
                y -= R;
                // y lowers the rest of this loop and offset lowers the loops after it. Both must
                // move, or the next header would run through this loop's later rows.
                offset += R;
                // The finished row's targets must go, or its links would be drawn again from the
                // next row.
                targets.clear();
            }
            const cad::Point3d position = GuangBoPoint(xe + shift + 4.0 * h, y - 0.6 * h);
            const cad::ObjectId entityId = link.childDeviceIdentity.GetObjectId();
            const cad::ObjectId blockDefId = OstrelRDDevice::GetBlkDefId(entityId);
            double scale = OstrelRDDevice::GetScale(entityId).sx;
            cad::Extents3d extents;
            CBlockUtil::GetBlkDefExtent(blockDefId, extents);
            // A tall symbol would reach into the next row.
            if (CExtentUtil::GetHeight(extents) > 0.4 * R)
                scale /= 2.0;
            const CDevice child = m_model.GetDevice(link.childDeviceIdentity);
            AddDeviceBlock(pen, blockDefId, position, scale, child, 1.0, {link.childDeviceIdentity}, &targets);
            AddText(pen, GuangBoPoint(position.x, position.y - 0.5 * h), child.GetNumber(), 0.25 * h, false);
            shift += 4.0 * h;
            ++inRow;
        }
        // Draws the links of the last or only row, which the wrap above leaves undone.
        DrawFanLinks(pen, GuangBoPoint(xe, y), targets);
        offset += R;
    }
    for (const CGuangBoLoop& loop : directLoops) {
        DrawDirectLoop(loop, ys, offset, xs, 20.0 * w, 0, 0.75 * h, true, pen);
        offset += R;
    }
    pen.Line(GuangBoPoint(xs, ys), GuangBoPoint(xs, ys - offset + 2.5 * h), m_strLayer);
}
