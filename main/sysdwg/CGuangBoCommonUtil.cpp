/*
 * Gathers what the broadcast system drawings need from the plan: insertion point, style, layer,
 * symbol size, the one controller, its loops and the rooms of its devices. Which constructor is
 * used decides the mode; in room-group mode loading the loops also collects the rooms and sums the
 * speakers' power. The usual data path is controller, loops, links, device rooms, then groups of
 * like devices. Links without cables stop the work with a refusal, while differing cables and
 * missing power are collected into reports and let it go on.
 */
#include "main/sysdwg/CGuangBoCommonUtil.h"

#include "main/sysdwg/CGuangBoDeviceGroup.h"
#include "main/sysdwg/CGuangBoDeviceRoom.h"
#include "main/sysdwg/CGuangBoLoop.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CErrorDescUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/projectdb/CDeviceLoop.h"
#include "appcommon/projectdb/CDeviceProperty.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CFileUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "entities/device/OstrelRDRoom.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace {

const wchar_t* const kGuangBoLayer = L"广播系统图";
const wchar_t* const kPowerProperty = L"功率";
constexpr int kGuangBoLayerColor = 7;
// The rooms' index cells hold about this many rooms.
constexpr int kGuangBoRoomsPerCell = 10;

// Both ends belong to the range; the symbols of these types decide the device cell size in
// SetUpDrawing.
bool IsBroadcastDevice(int nType)
{
    return nType >= 1502 && nType <= 1507;
}

// A subset of the broadcast types: 1504, 1505 and 1507 are left out, so they neither add power to
// a loop nor bring up a notice when the property is missing.
bool IsSpeaker(int nType)
{
    return nType == 1502 || nType == 1503 || nType == 1506;
}

std::wstring DeviceNameAndNumber(const CStationModel& model, const CDeviceIdentity& identity)
{
    const CDevice device = model.GetDevice(identity);
    return device.Name + L"(" + device.GetNumber() + L")";
}

} // namespace

// Layout in rows of a given number of devices, 1000 high. The room flag is off, so LoadLoops
// neither collects rooms nor adds up power.
CGuangBoCommonUtil::CGuangBoCommonUtil(const CStationModel& model, int nDrawingScale, int nDevicesPerRow)
    : m_dRowHeight(1000.0), m_model(model), m_nDrawingScale(nDrawingScale), m_nDevicesPerRow(nDevicesPerRow), m_bRoomGroup(false)
{
}

// Layout by room, with rows 2000 high. The flag makes LoadLoops collect the rooms before it reads
// the loops.
CGuangBoCommonUtil::CGuangBoCommonUtil(const CStationModel& model, int nDrawingScale)
    : m_dRowHeight(2000.0), m_model(model), m_nDrawingScale(nDrawingScale), m_bRoomGroup(true)
{
}

CGuangBoCommonUtil::~CGuangBoCommonUtil() = default;

bool CGuangBoCommonUtil::PrepareDrawing(cad::Point3d& ptInsert)
{
    // A local point keeps the caller's value unchanged on a cancel, and nothing is set up in the
    // drawing before the point is known.
    cad::Point3d pt;
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", pt))
        return false;
    ptInsert = pt;
    SetUpDrawing(m_model.GetDevices());
    return true;
}

bool CGuangBoCommonUtil::PrepareCabinetDrawing(cad::Point3d& ptInsert, std::wstring& strBackgroundFile)
{
    if (!PrepareDrawing(ptInsert))
        return false;
    strBackgroundFile = CAppDirectoryUtility::GetBlockDirectory() + L"GuangBo/广播子系统机柜.dwg";
    // Checked after the preparation, so when the file is missing the point has been returned and
    // the layer exists although the result is false.
    if (CFileUtil::Exist(strBackgroundFile))
        return true;
    CRefusalUtil::ShowBox(cad::format(L"后台文件\"%s\"丢失,请确认", strBackgroundFile.c_str()),
                          L"no system drawing was made: " + strBackgroundFile + L" does not exist");
    return false;
}

void CGuangBoCommonUtil::SetUpDrawing(const std::vector<CDevice>& devices)
{
    m_textStyleId = COptionUtil::GetTextStyleId(L"弱电文字");
    m_strLayer = kGuangBoLayer;
    CLayerUtil::CreateIfNotExist(m_strLayer, kGuangBoLayerColor, cad::workingDatabase());
    // One cell size is taken for all devices, from the largest symbol among the broadcast devices
    // at the drawing scale, so that each of them fits.
    const CSystemDrawingPreamble::Size largest = CSystemDrawingPreamble::MeasureLargestSymbol(
        devices, [](const CDevice& device) { return IsBroadcastDevice(device.DeviceTypeID); }, m_nDrawingScale);
    m_dDeviceWidth = largest.dWidth;
    m_dDeviceHeight = largest.dHeight;
}

bool CGuangBoCommonUtil::FindController(CDevice& controller) const
{
    const std::vector<CDevice> controllers = m_model.GetDevicesOfType(kControllerType);
    // None and several are refused alike, since the drawing starts from a single controller; the
    // output is then left unchanged.
    if (controllers.size() != 1) {
        CRefusalUtil::ShowBox(L"应该有且只有一个输出控制器!", L"no system drawing was made: the plan has not one output controller");
        return false;
    }
    controller = controllers.front();
    return true;
}

bool CGuangBoCommonUtil::LoadLoops(const CDevice& controller, const CTopologyMap& topology,
                                   std::vector<CGuangBoLoop>& directLoops, std::vector<CGuangBoLoop>& loops)
{
    if (m_bRoomGroup)
        CollectRooms();
    std::vector<std::wstring> mismatchLines, missingPowerLines;
    if (!ReadLoops(controller, topology, directLoops, loops, mismatchLines, missingPowerLines))
        return false;
    // The reports follow a complete reading. After a refusal the function has already returned, so
    // lines gathered up to then are not shown.
    CErrorDescUtil::SaveAndOpenReport(mismatchLines, L"广播回路连接线规格不一致.txt");
    CErrorDescUtil::SaveAndOpenReport(missingPowerLines, L"设备缺少功率属性.txt");
    return true;
}

// Builds one loop per direct link and one per named controller loop that has links. The lists are
// cleared and then filled as it goes, so after false they may hold part of the result and must not
// be used.
bool CGuangBoCommonUtil::ReadLoops(const CDevice& controller, const CTopologyMap& topology,
                                   std::vector<CGuangBoLoop>& directLoops, std::vector<CGuangBoLoop>& loops,
                                   std::vector<std::wstring>& mismatchLines,
                                   std::vector<std::wstring>& missingPowerLines) const
{
    // The holders are read once for all loops, not once per loop.
    const CHeldDeviceLinks& held = m_model.GetHeldLinks();
    const std::vector<CDeviceLink> directLinks = held.ChildLinks(controller.identity, L"");
    directLoops.clear();
    // Each direct link stands for itself: it becomes a loop of one link with that link's cables
    // and length, and there is no cable list to compare it with.
    for (const CDeviceLink& link : directLinks) {
        if (link.cables.empty()) {
            CSystemDrawingPreamble::RefuseUndefinedCables();
            return false;
        }
        CGuangBoLoop loop;
        loop.m_links.push_back(link);
        CDeviceLink::ParseCables(link.cables, loop.m_cables);
        loop.m_dCableLength = topology.GetLinkCableLength(link.GetKey());
        directLoops.push_back(std::move(loop));
    }
    std::vector<CDeviceLoop> controllerLoops;
    CFasUtil::GetDeviceLoops(controller.identity, controllerLoops);
    if (directLinks.empty() && controllerLoops.empty())
        cad::printToCommandLine(cad::format(L"\n注意, 标识为\"%s\",编号为\"%s\"的输出控制器下没有设备关联!",
                                            controller.identity.ToString().c_str(), controller.GetNumber().c_str()));
    loops.clear();
    for (const CDeviceLoop& controllerLoop : controllerLoops) {
        CGuangBoLoop loop;
        loop.m_links = held.ChildLinks(controller.identity, controllerLoop.name);
        // All links are checked before any is evaluated, so a loop with an undefined cable adds
        // nothing to the report lines.
        for (const CDeviceLink& link : loop.m_links)
            if (link.cables.empty()) {
                CSystemDrawingPreamble::RefuseUndefinedCables();
                return false;
            }
        // A loop without links is not drawn; the skip also guards the front() below, which needs
        // at least one link.
        if (loop.m_links.empty())
            continue;
        // Refers to text inside loop.m_links, so the links must not be changed or moved before the
        // loop over them has ended.
        const std::wstring& referenceText = loop.m_links.front().cables;
        CDeviceLink::ParseCables(referenceText, loop.m_cables);
        long power = 0;
        for (std::size_t i = 0; i < loop.m_links.size(); ++i) {
            const CDeviceLink& link = loop.m_links[i];
            // Lengths add up over the links: segments of 12, 8 and 5 give a loop length of 25.
            loop.m_dCableLength += topology.GetLinkCableLength(link.GetKey());
            std::vector<CLinkCable> cables;
            CDeviceLink::ParseCables(link.cables, cables);
            // The first link is the reference and is not compared with itself. The parsed lists
            // are compared, not the texts, and a difference is noted without leaving the link out
            // of length or power.
            if (i > 0 && !CDeviceLink::IsSameCableList(loop.m_cables, cables))
                mismatchLines.push_back(cad::format(
                    L"\"%s\"到\"%s\"之间的连接的线缆类型\"%s\"与回路\"%s\"首段连接的线缆类型\"%s\"不一致.",
                    DeviceNameAndNumber(m_model, link.parentDeviceIdentity).c_str(),
                    DeviceNameAndNumber(m_model, link.childDeviceIdentity).c_str(), link.cables.c_str(),
                    controllerLoop.name.c_str(), referenceText.c_str()));
            const CDevice child = m_model.GetDevice(link.childDeviceIdentity);
            // Power counts in room-group mode and for speakers alone; length and cable check above
            // have already been done for this link, so skipping the rest loses nothing.
            if (!m_bRoomGroup || !IsSpeaker(child.DeviceTypeID))
                continue;
            CDeviceProperty property;
            if (child.GetProperty(kPowerProperty, property))
                power += CConvertUtil::ToLong(property.PropertyValue);
            else
                missingPowerLines.push_back(
                    cad::format(L"编号为 %s 的设备无功率属性，请检查", child.GetNumber().c_str()));
        }
        loop.m_dPower = static_cast<double>(power);
        loops.push_back(std::move(loop));
    }
    return true;
}

void CGuangBoCommonUtil::CollectRooms()
{
    m_roomIds.clear();
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        // Opening as a room gives an empty guard for other entities, which filters them out. Rooms
        // without a name are passed over too, as devices are grouped by room name.
        cad::ObjectGuard<OstrelRDRoom> room(id, cad::OpenMode::forRead);
        if (room && !room->GetName().empty())
            m_roomIds.push_back(id);
    }
    // A new index is made on each call, because the old one was built over the previous room list;
    // the two members must change together.
    m_roomIndex = std::make_unique<CEntitySpatialIndex>();
    // Without rooms the index would fall back to indexing model space.
    if (!m_roomIds.empty())
        m_roomIndex->CreateByBlockCount(m_roomIds, kGuangBoRoomsPerCell);
}

// Pairs each link's child device with the name of its room, in link order. Results are appended,
// so the caller must pass an empty list unless it wants to add to one; after a refusal the pairs
// found before it remain.
bool CGuangBoCommonUtil::FindDeviceRooms(const std::vector<CDeviceLink>& links,
                                         std::vector<CGuangBoDeviceRoom>& deviceRooms) const
{
    for (const CDeviceLink& link : links) {
        if (link.cables.empty()) {
            CSystemDrawingPreamble::RefuseUndefinedCables();
            return false;
        }
        CGuangBoDeviceRoom deviceRoom;
        deviceRoom.m_identity = link.childDeviceIdentity;
        // The index is null until CollectRooms has run; the room name then stays empty, and
        // GroupDevicesByRoom puts each such device in a group of its own.
        if (m_roomIndex)
            deviceRoom.m_strRoomName =
                CSystemDrawingUtil::GetRoomName(m_roomIds, *m_roomIndex, link.childDeviceIdentity.GetObjectId());
        deviceRooms.push_back(std::move(deviceRoom));
    }
    return true;
}

// Puts each device into the first group that matches in name, power and room, ignoring case, and
// opens a new group otherwise. Two equal 10 W speakers in room A and one in room B give a group of
// two and a group of one. A device lacking the power property or a room name never joins another.
void CGuangBoCommonUtil::GroupDevicesByRoom(const std::vector<CGuangBoDeviceRoom>& deviceRooms,
                                            std::vector<CGuangBoDeviceGroup>& groups) const
{
    for (const CGuangBoDeviceRoom& deviceRoom : deviceRooms) {
        const CDevice device = m_model.GetDevice(deviceRoom.m_identity);
        CDeviceProperty power;
        const bool hasPower = device.GetProperty(kPowerProperty, power);
        bool joined = false;
        for (CGuangBoDeviceGroup& group : groups) {
            if (!hasPower) {
                // Said at every comparison, as each one finds it missing.
                if (IsSpeaker(device.DeviceTypeID))
                    cad::printToCommandLine(
                        cad::format(L"\n编号\"%s\"的设备没有功率属性", device.GetNumber().c_str()));
                continue;
            }
            // Comparing with the first member is enough, because the others joined by matching it.
            // Groups made here start with one member, and groups passed in must not be empty.
            const CDevice first = m_model.GetDevice(group.m_members.front());
            CDeviceProperty firstPower;
            if (!first.GetProperty(kPowerProperty, firstPower) || !cad::equalsNoCase(first.Name, device.Name) ||
                !cad::equalsNoCase(firstPower.PropertyValue, power.PropertyValue) ||
                deviceRoom.m_strRoomName.empty() || !cad::equalsNoCase(deviceRoom.m_strRoomName, group.m_strRoomName))
                continue;
            group.m_members.push_back(deviceRoom.m_identity);
            joined = true;
            // Stops at the first match, so a device cannot land in two groups.
            break;
        }
        // The new group takes its room name from this device, and later devices are compared with
        // that name.
        if (!joined)
            groups.push_back(CGuangBoDeviceGroup{{deviceRoom.m_identity}, deviceRoom.m_strRoomName});
    }
}
