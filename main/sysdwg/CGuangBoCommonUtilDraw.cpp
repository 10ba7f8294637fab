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
#include "main/topology/CStationModel.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/CMorvekUtil.h"
#include "appcommon/projectdb/CDeviceProperty.h"
#include "common/base/CConvertUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CLineUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/Format.h"

#include <algorithm>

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

cad::ObjectId CGuangBoCommonUtil::AddText(const cad::Point3d& position, const std::wstring& text, double dHeight,
                                          bool bTopAligned) const
{
    const cad::ObjectId textId = CTextUtil::Add(position, text.c_str(), dHeight, kGuangBoWidthFactor, m_textStyleId,
                                                0.0, m_strLayer.c_str(), cad::workingDatabase());
    CTextUtil::SetAlignment(textId, cad::TextHorzMode::center,
                            bTopAligned ? cad::TextVertMode::top : cad::TextVertMode::middle);
    return textId;
}

void CGuangBoCommonUtil::DrawLoopHeader(double dTopY, double dOffset, double dStartX, double dLength,
                                        const CGuangBoLoop& loop, double dUnit, int nTextAlignment, bool bCaption,
                                        int& nLoopCounter, double& dHeaderY, double& dHeaderEndX) const
{
    dHeaderY = dTopY - dOffset;
    dHeaderEndX = dStartX + 0.75 * dLength;
    CLineUtil::Add(GuangBoPoint(dStartX, dHeaderY), GuangBoPoint(dHeaderEndX, dHeaderY), m_strLayer.c_str());
    if (bCaption) {
        const std::wstring loopName = loop.m_links.empty() ? std::wstring() : loop.m_links.front().parentSubDeviceName;
        const std::wstring caption =
            loop.m_dPower > kGuangBoPowerEpsilon
                ? cad::format(L"%d %s %sW", nLoopCounter, loopName.c_str(),
                              CConvertUtil::ToString(loop.m_dPower, 2, true).c_str())
                : cad::format(L"%d %s", nLoopCounter, loopName.c_str());
        ++nLoopCounter;
        CTextUtil::Add(GuangBoPoint(dStartX + 0.25 * dUnit, dHeaderY + 0.25 * dUnit), caption.c_str(), m_dTextHeight,
                       kGuangBoWidthFactor, m_textStyleId, 0.0, m_strLayer.c_str(), cad::workingDatabase());
    }
    std::vector<CDimensionItem> items;
    CSystemDrawingUtil::GetMergedCableDimensionItems(kGuangBoSubSystem, loop.m_dCableLength, loop.m_cables, items);
    CSystemDrawingUtil::AddLabelAtPoint(GuangBoPoint(dStartX + 7.0 * dUnit, dHeaderY + 0.2 * dUnit), items,
                                        nTextAlignment, kGuangBoSubSystem, m_dTextHeight, kGuangBoWidthFactor,
                                        m_textStyleId, m_strLayer);
}

void CGuangBoCommonUtil::DrawFanLinks(const cad::Point3d& ptStart, const std::vector<CSysDwgLineTarget>& targets) const
{
    if (targets.empty())
        return;
    const double size = 0.25 * m_dDeviceHeight;
    CSysDwgPatternUtil::DrawFanLinksHorizontal(cad::Point2d(ptStart.x, ptStart.y), targets,
                                               CSysDwgPatternUtil::kJunctionDot, size, size, kGuangBoWidthFactor,
                                               m_textStyleId, m_strLayer, 256);
}

void CGuangBoCommonUtil::DrawDirectLoop(const CGuangBoLoop& loop, double dTopY, double dOffset, double dStartX,
                                        double dLength, int nTextAlignment, double dNumberDrop,
                                        bool bSourceIdentity) const
{
    const double h = m_dDeviceHeight;
    const CDeviceIdentity& childIdentity = loop.m_links.front().childDeviceIdentity;
    const CDevice child = m_model.GetDevice(childIdentity);
    int counter = 0;
    double y = 0.0, xe = 0.0;
    DrawLoopHeader(dTopY, dOffset, dStartX, dLength, loop, h, nTextAlignment, false, counter, y, xe);
    CLineUtil::Add(GuangBoPoint(xe, y), GuangBoPoint(xe + 5.0 * h, y), m_strLayer.c_str());
    const cad::ObjectId entityId = childIdentity.GetObjectId();
    const cad::ObjectId blockId =
        CBlockUtil::InsertBlockRef(OstrelRDDevice::GetBlkDefId(entityId), GuangBoPoint(xe + 5.3 * h, y),
                                   OstrelRDDevice::GetScale(entityId).sx, 0.0, m_strLayer.c_str());
    CSystemDrawingUtil::AddDeviceGcslXData(child, blockId, 1.0);
    if (bSourceIdentity)
        CSystemDrawingUtil::SetSourceIdentity(blockId, childIdentity);
    AddText(GuangBoPoint(xe + 5.3 * h, y - dNumberDrop), child.GetNumber(), 0.25 * h, true);
}

void CGuangBoCommonUtil::DrawSystemDrawing(const cad::Point3d& ptInsert, const CDevice& controller,
                                           const std::vector<CGuangBoLoop>& directLoops,
                                           const std::vector<CGuangBoLoop>& loops) const
{
    const double h = m_dDeviceHeight, w = m_dDeviceWidth, R = m_dRowHeight;
    auto rect = std::make_unique<OstrelDeviceRect>(ptInsert + cad::Vector3d(0.5 * w, 7.5 * h, 0.0), w, 15.0 * h);
    rect->SetName(L"广播输出控制器");
    rect->SetTextHeight(m_dTextHeight);
    rect->SetTextStyleId(m_textStyleId);
    rect->SetWidthFactor(kGuangBoWidthFactor);
    const double x0 = ptInsert.x + 2.0 * w;
    const double y0 = ptInsert.y + 15.0 * h;
    double offset = 0.0;
    int counter = 1;
    for (const CGuangBoLoop& loop : loops) {
        double y = 0.0, xe = 0.0;
        DrawLoopHeader(y0, offset, x0, 10.0 * w, loop, h, 1, true, counter, y, xe);
        std::vector<CGuangBoDeviceRoom> deviceRooms;
        if (!FindDeviceRooms(loop.m_links, deviceRooms))
            return;
        std::vector<CGuangBoDeviceGroup> groups;
        GroupDevicesByRoom(deviceRooms, groups);
        double shift = 0.0;
        std::vector<CSysDwgLineTarget> targets;
        for (const CGuangBoDeviceGroup& group : groups) {
            const cad::Point3d position = GuangBoPoint(xe + shift + 4.0 * h, y - 0.6 * h);
            const cad::ObjectId entityId = group.m_members.front().GetObjectId();
            const cad::ObjectId blockId =
                CBlockUtil::InsertBlockRef(OstrelRDDevice::GetBlkDefId(entityId), position,
                                           OstrelRDDevice::GetScale(entityId).sx, 0.0, m_strLayer.c_str());
            const CDevice first = m_model.GetDevice(group.m_members.front());
            CSystemDrawingUtil::AddDeviceGcslXData(first, blockId, static_cast<double>(group.m_members.size()));
            CSystemDrawingUtil::SetSourceIdentities(blockId, group.m_members);
            CSysDwgLineTarget target;
            target.m_entityId = blockId;
            targets.push_back(target);
            CDeviceProperty power;
            const long watts = first.GetProperty(L"功率", power) ? CConvertUtil::ToLong(power.PropertyValue) : 0;
            AddText(GuangBoPoint(position.x, position.y - h),
                    cad::format(L"%dW×%d %s", static_cast<int>(watts), static_cast<int>(group.m_members.size()),
                                group.m_strRoomName.c_str()),
                    m_dTextHeight, false);
            shift += 4.0 * h;
        }
        // The loop is one row: its links are drawn once, after its last group.
        DrawFanLinks(GuangBoPoint(xe, y), targets);
        offset += R;
    }
    for (const CGuangBoLoop& loop : directLoops) {
        DrawDirectLoop(loop, y0, offset, x0, 10.0 * w, 1, h, false);
        offset += R;
    }
    const double y1 = y0 - offset + R;
    CLineUtil::Add(GuangBoPoint(x0, y0), GuangBoPoint(x0, y1), m_strLayer.c_str());
    cad::Point3d side;
    rect->AddPoint(GuangBoPoint(x0, y1), side);
    const cad::Point3d centre = rect->GetBasePoint();
    CLineUtil::Add(GuangBoPoint(centre.x + 0.5 * w, centre.y), GuangBoPoint(x0, centre.y), m_strLayer.c_str());
    const cad::ObjectId rectId = CDwgDatabaseUtil::PostToModelSpace(rect.release(), m_strLayer.c_str());
    CSystemDrawingUtil::AddDeviceGcslXData(controller, rectId, 1.0);
    CSystemDrawingUtil::SetSourceIdentity(rectId, controller.identity);
}

void CGuangBoCommonUtil::DrawCabinetSystemDrawing(const cad::Point3d& ptInsert, const std::wstring& strBackgroundFile,
                                                  const CDevice& controller,
                                                  const std::vector<CGuangBoLoop>& directLoops,
                                                  const std::vector<CGuangBoLoop>& loops) const
{
    const double h = m_dDeviceHeight, w = m_dDeviceWidth, R = m_dRowHeight;
    cad::ObjectIdArray ids;
    CMorvekUtil::InsertDwgFile(strBackgroundFile, ptInsert, 1.0, ids);
    // The copy answers the newest entity first: the background's own order
    // decides which marked entity is taken.
    std::reverse(ids.begin(), ids.end());
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        std::vector<CGcslItem> items;
        if (CGcslXDataUtil::GetGcslItems(*it, items)) {
            CSystemDrawingUtil::SetSourceIdentity(*it, controller.identity);
            break;
        }
    }
    const cad::Point3d start = CSystemDrawingUtil::TakeMarkedEntityCenter(L"连接点", ids);
    const double xs = start.x, ys = start.y;
    double offset = 0.0;
    int counter = 1;
    for (const CGuangBoLoop& loop : loops) {
        double y = 0.0, xe = 0.0;
        DrawLoopHeader(ys, offset, xs, 20.0 * w, loop, h, 0, true, counter, y, xe);
        double shift = 0.0;
        int inRow = 0;
        std::vector<CSysDwgLineTarget> targets;
        for (const CDeviceLink& link : loop.m_links) {
            if (inRow == m_nDevicesPerRow) {
                // The row is complete: its links once, then the next row
                // hangs one row height lower from the header's end.
                DrawFanLinks(GuangBoPoint(xe, y), targets);
                inRow = 0;
                shift = 0.0;
                CLineUtil::Add(GuangBoPoint(xe, y), GuangBoPoint(xe, y - R), m_strLayer.c_str());
                y -= R;
                offset += R;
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
            const cad::ObjectId blockId =
                CBlockUtil::InsertBlockRef(blockDefId, position, scale, 0.0, m_strLayer.c_str());
            const CDevice child = m_model.GetDevice(link.childDeviceIdentity);
            CSystemDrawingUtil::AddDeviceGcslXData(child, blockId, 1.0);
            CSystemDrawingUtil::SetSourceIdentity(blockId, link.childDeviceIdentity);
            CSysDwgLineTarget target;
            target.m_entityId = blockId;
            targets.push_back(target);
            AddText(GuangBoPoint(position.x, position.y - 0.5 * h), child.GetNumber(), 0.25 * h, false);
            shift += 4.0 * h;
            ++inRow;
        }
        DrawFanLinks(GuangBoPoint(xe, y), targets);
        offset += R;
    }
    for (const CGuangBoLoop& loop : directLoops) {
        DrawDirectLoop(loop, ys, offset, xs, 20.0 * w, 0, 0.75 * h, true);
        offset += R;
    }
    CLineUtil::Add(GuangBoPoint(xs, ys), GuangBoPoint(xs, ys - offset + 2.5 * h), m_strLayer.c_str());
}
