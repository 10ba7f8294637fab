/*
 * Turns the entities of a drawing into rows of a BIM database, keyed by texts made of entity
 * handles. WritePlaceholders has to run first, since it fetches the building id that WriteRooms
 * puts into each room. WriteEntities then loads the record of rows the drawing wrote before, lends
 * it to the connection while WriteRows goes through the kinds of entity, and stores the record
 * with the new rows added. Rows refer to one another by id, so the steps run from rooms to cables,
 * and the cable step reads terminals back from the database.
 */
#include "main/topology/bim/CBimExport.h"

#include "main/topology/bim/CBimConnection.h"
#include "main/topology/bim/CBimCrossedTrays.h"
#include "main/topology/bim/CBimDrawingWork.h"
#include "main/topology/bim/CBimPositionDocument.h"
#include "main/topology/bim/CBimStatementLog.h"
#include "main/topology/bim/CBimTrayEndIndex.h"
#include "main/topology/bim/CMsSqlBuildingDbUtil.h"
#include "main/topology/bim/CMsSqlCabinetDbUtil.h"
#include "main/topology/bim/CMsSqlCommCableDbUtil.h"
#include "main/topology/bim/CMsSqlInRoomEqDbUtil.h"
#include "main/topology/bim/CMsSqlIndoorBridgeConnDbUtil.h"
#include "main/topology/bim/CMsSqlIndoorPrtBridgeDbUtil.h"
#include "main/topology/bim/CMsSqlIndoorPrtPipeDbUtil.h"
#include "main/topology/bim/CMsSqlInfoFrontEndEqDbUtil.h"
#include "main/topology/bim/CMsSqlPrtRltConnDbUtil.h"
#include "main/topology/bim/CMsSqlRailwayDbUtil.h"
#include "main/topology/bim/CMsSqlRoomDbUtil.h"
#include "main/topology/bim/CMsSqlStationDbUtil.h"
#include "main/topology/bim/CMsSqlTxCableRltTerDbUtil.h"
#include "main/shell/MainGlobals.h"
#include "main/topology/CDrawingFilesKeeper.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapUtil.h"

#include "appcommon/CFasUtil.h"
#include "appcommon/CUserNodeUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CGePointUtil.h"

#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"
#include "entities/tray/OstrelTee.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <map>
#include <utility>

namespace {

// These texts are stored in the database as ids and names. The station id also goes into each
// cable and the default room id into cabinets found in no room, so a changed text would no longer
// match rows already stored.
const wchar_t* const kBimRailwayId = L"当前线路ID";
const wchar_t* const kBimRailwayName = L"当前线路名称";
const wchar_t* const kBimStationId = L"当前工点ID";
const wchar_t* const kBimStationName = L"当前工点";
const wchar_t* const kBimBuildingId = L"当前房屋ID";
const wchar_t* const kBimBuildingName = L"当前房屋";
const wchar_t* const kBimDefaultRoomId = L"无所属房间Id";
const wchar_t* const kBimDefaultRoomName = L"无所属房间";

// Runs the reader on every id that opens as the class, in order; the others
// are passed over.
template <class Entity, class Read>
void ForEachOpened(const cad::ObjectIdArray& ids, Read read)
{
    for (const cad::ObjectId& id : ids) {
        // The guard lives for one pass of the loop, so the reference handed to read must not be
        // kept after the call.
        const cad::ObjectGuard<Entity> entity(id, cad::OpenMode::forRead);
        if (entity)
            read(id, *entity.object());
    }
}

// One row made of every id that opens as the class, in order.
template <class Entity, class MakeRow>
auto RowsOfOpened(const cad::ObjectIdArray& ids, MakeRow makeRow)
{
    // The element type is whatever makeRow returns; inside decltype it is not called. There can be
    // fewer rows than ids, since an id of another class leaves no row, so rows and ids must not be
    // matched by index.
    std::vector<decltype(makeRow(cad::ObjectId(), std::declval<const Entity&>()))> rows;
    ForEachOpened<Entity>(ids, [&](const cad::ObjectId& id, const Entity& entity) { rows.push_back(makeRow(id, entity)); });
    return rows;
}

int CountOf(std::size_t nRows)
{
    return static_cast<int>(nRows);
}

std::wstring BimInstallMethodOf(int nDeviceTypeCode)
{
    if (nDeviceTypeCode == 1502)
        return L"吸顶";
    if (nDeviceTypeCode == 1503)
        return L"壁挂";
    // Other type codes name no method and leave the text empty.
    return L"";
}

std::wstring BimFittingKind(const OstrelLink& fitting)
{
    if (fitting.isKindOf(OstrelElbow::desc()))
        return L"线槽弯通";
    if (fitting.isKindOf(OstrelTee::desc()))
        return L"线槽三通";
    // Whatever is neither an elbow nor a tee gets this name, so a further class derived from
    // OstrelLink would need its own test above.
    return L"线槽四通";
}

bool IsSpecLetter(wchar_t c)
{
    // Characters beyond ASCII count as letters, so a Chinese prefix is passed over as well: 钢管25
    // gives 25.
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c > 0x7F;
}

// The size is the number that follows the spec's letters, whatever they
// are: SC20, PC20, JDG25 and DN25 give 20, 20, 25 and 25 (taking off D and N
// only would give the catalogue's conduits no size at all). Letters alone
// (DN) and the spec of a wire drawn as a conduit (UTP-6, ZR-RVS-2x1.5) name
// no size and give 0.
double BimPipeDiameter(const std::wstring& strSpec)
{
    const auto size = std::find_if_not(strSpec.begin(), strSpec.end(), IsSpecLetter);
    // The end is tested first because there is no character to read there. UTP-6 stops at the
    // hyphen, which is no digit, and gives 0.
    if (size == strSpec.end() || !std::iswdigit(*size))
        return 0.0;
    const double dSize = CConvertUtil::ToDouble(std::wstring(size, strSpec.end()));
    // An infinite or undefined value becomes 0, so the diameter column is handed finite numbers
    // only.
    return std::isfinite(dSize) ? dSize : 0.0;
}

} // namespace

// The rows' database id comes from the global connection text as it stands now, not from the
// connection passed in, so both have to mean the same database.
CBimExport::CBimExport(CBimConnection& connection, Notes notes)
    : m_connection(connection), m_notes(std::move(notes)), m_rows(CBimDrawingRows::DatabaseIdOf(g_strBimConnectionString))
{
    // The failure count reported by WriteEntities starts here, which takes in statements of
    // WritePlaceholders when it runs in between.
    CBimStatementLog::Reset();
}

CBimExport::~CBimExport() = default;

void CBimExport::WritePlaceholders()
{
    // Each call returns the id that the next level takes as its parent, from railway to station to
    // building to room. It is the returned ids that are passed on, not the constants.
    const std::wstring strRailwayId =
        CMsSqlRailwayDbUtil::GetRailwayId({.RaName = kBimRailwayName, .RaId = kBimRailwayId}, m_connection);
    const std::wstring strStationId = CMsSqlStationDbUtil::GetStationId(
        {.RaId = strRailwayId, .StaId = kBimStationId, .StaName = kBimStationName}, m_connection);
    CBIMBuilding building;
    building.BuildingId = kBimBuildingId;
    building.BuildingName = kBimBuildingName;
    building.ParentId = strStationId;
    m_strBuildingId = CMsSqlBuildingDbUtil::GetStationBuildingId(building, m_connection);
    // The returned room id is not kept: WriteCabinets names the default room by the constant.
    CMsSqlRoomDbUtil::GetStationRoomId(
        {.RoomId = kBimDefaultRoomId, .RoomName = kBimDefaultRoomName, .BuildingId = m_strBuildingId}, m_connection);
}

CBimExportSummary CBimExport::WriteEntities(const cad::ObjectIdArray& ids, const CStationModel& model)
{
    CBimExportSummary summary;
    // Made before any row, since cabinets, devices, trays, fittings, pipes and cables all ask it
    // for their position text.
    m_pPositions = std::make_unique<CBimPositionDocument>();
    summary.axisGridMissing = !m_pPositions->HasGrids();
    cad::Document* doc = cad::DocumentManager::instance().document(cad::workingDatabase());
    // The work is set before the record is loaded, because whose a recorded row is depends on the
    // seeds and the carried ids. Without a document the default seeds stay, under which no object
    // counts as new.
    if (doc)
        m_rows.SetWork(CBimDrawingWork::Of(*doc));
    const std::optional<std::wstring> record =
        CFilesWithDrawing::FileOf(CBimDrawingRows::Files(), CDocumentUtil::GetCurFileName());
    // A refused record does not stop the export. It counts as no row written, and the test after
    // the export leaves the file as it is.
    if (record && LoadRecord(*record) == CBimDrawingRows::Read::refused)
        summary.rowsRecord = CBimExportSummary::RowsRecord::refused;
    // The connection gets a plain pointer to a member of this object, so it is lent for the span
    // of WriteRows and cleared right after.
    m_connection.SetDrawingRows(&m_rows);
    WriteRows(ids, model, summary);
    m_connection.SetDrawingRows(nullptr);
    summary.failedStatements = CBimStatementLog::FailedCount();
    // With nothing written the record has nothing to gain, and a refused one must not be replaced.
    // In both cases the drawing is not made to carry the session's id either.
    if (m_rows.WrittenCount() == 0 || summary.rowsRecord == CBimExportSummary::RowsRecord::refused)
        return summary;
    if (!record)
        summary.rowsRecord = CBimExportSummary::RowsRecord::noFile;
    else
        KeepRecord(*record, summary);
    // The rows noted under this session's work are the drawing's wherever
    // its objects go.
    const bool recorded = summary.rowsRecord == CBimExportSummary::RowsRecord::kept ||
                          summary.rowsRecord == CBimExportSummary::RowsRecord::heldBack;
    // The id is carried only where a record naming it was written or is held back, and only where
    // a row was noted under it; otherwise nothing would ever look it up.
    if (doc && recorded && m_rows.WroteForWork())
        CBimDrawingWork::Carry(*doc);
    return summary;
}

CBimDrawingRows::Read CBimExport::LoadRecord(const std::wstring& record)
{
    // A text held back is newer than the file beside the drawing, as it has the rows of an earlier
    // export in this session. Reading the file instead would make those rows look like another
    // drawing's.
    const std::string* held = CDrawingFilesKeeper::Instance().HeldBack(record);
    return held ? m_rows.Take(*held) : m_rows.Load(record);
}

void CBimExport::KeepRecord(const std::wstring& record, CBimExportSummary& summary) const
{
    // Text gives none only for a refused record, and WriteEntities has returned before this call
    // in that case.
    std::string text = m_rows.Text().value_or(std::string());
    switch (CDrawingFilesKeeper::Instance().Write(CBimDrawingRows::Files(), cad::workingDatabase(), record, {},
                                                  std::move(text), summary.rowsRecordWhy)) {
    case CDrawingFilesKeeper::Put::written:
        summary.rowsRecord = CBimExportSummary::RowsRecord::kept;
        break;
    case CDrawingFilesKeeper::Put::heldBack:
        summary.rowsRecord = CBimExportSummary::RowsRecord::heldBack;
        break;
    // Called unwritten in the summary, because refused there already means a record that could not
    // be taken when read.
    case CDrawingFilesKeeper::Put::refused:
        summary.rowsRecord = CBimExportSummary::RowsRecord::unwritten;
        break;
    }
}

void CBimExport::WriteRows(const cad::ObjectIdArray& ids, const CStationModel& model, CBimExportSummary& summary)
{
    // Rooms and trays are filtered once and kept, since a second step needs each: cabinets look
    // for the room around them, fittings for the trays they join.
    const cad::ObjectIdArray roomIds = CEntityUtil::FilterEnts(ids, OstrelRDRoom::desc());
    const cad::ObjectIdArray trayIds = CEntityUtil::FilterEnts(ids, OstrelBridge::desc());
    WriteRooms(roomIds, summary);
    WriteCabinets(CEntityUtil::FilterEnts(ids, OstrelRdJiGui::desc()), roomIds, summary);
    WriteDevices(CEntityUtil::FilterEnts(ids, OstrelRDDevice::desc()), summary);
    WriteTrays(trayIds, summary);
    WriteFittings(CEntityUtil::FilterEnts(ids, OstrelLink::desc()), trayIds, summary);
    WritePipes(CEntityUtil::FilterEnts(ids, OstrelCablePath::desc()), summary);
    WriteCables(ids, model, summary);
}

void CBimExport::WriteRooms(const cad::ObjectIdArray& roomIds, CBimExportSummary& summary)
{
    const std::vector<CBIMRoom> rooms =
        RowsOfOpened<OstrelRDRoom>(roomIds, [&](const cad::ObjectId& id, const OstrelRDRoom& room) {
            // Cabinets listed in a room are only reported, and only if the callback is set. Rows
            // for cabinets come from the cabinet entities, in WriteCabinets.
            for (const CRoomJiGui& cabinet : room.GetJiGuis())
                if (m_notes.cabinetListed)
                    m_notes.cabinetListed(cabinet);
            return CBIMRoom{.RoomId = CEntityUtil::GetHandleString(id),
                            .RoomName = room.GetName(),
                            .BuildingId = m_strBuildingId};
        });
    CMsSqlRoomDbUtil::InsertStationRooms(rooms, m_connection);
    // This and the other row counts tell how many rows were made from the drawing, whether or not
    // the database held them already; m_rows.WrittenCount tells how many were new.
    summary.rooms = CountOf(rooms.size());
}

std::wstring CBimExport::FindCabinetRoom(const cad::Extents3d& cabinetExtents, const cad::ObjectIdArray& roomIds,
                                         const std::vector<cad::Extents3d>& roomExtents)
{
    // The search runs from the last room to the first, so where several contain the cabinet, the
    // last in the list wins: of rooms 0 and 2 it is 2. The index is tested before it is lowered,
    // so three rooms give 2, 1, 0 and an empty list ends at once without the unsigned index
    // wrapping.
    for (std::size_t i = roomIds.size(); i-- > 0;) {
        if (CExtentUtil::GetExtentRelation(roomExtents[i], cabinetExtents, 1e-7) == kRectangleContain)
            return CEntityUtil::GetHandleString(roomIds[i]);
    }
    return kBimDefaultRoomId;
}

void CBimExport::WriteCabinets(const cad::ObjectIdArray& cabinetIds, const cad::ObjectIdArray& roomIds,
                               CBimExportSummary& summary)
{
    // A room without extents contains nothing.
    cad::ObjectIdArray measuredRooms;
    // Grows in step with measuredRooms, so one index means the same room in both. FindCabinetRoom
    // relies on that. Measuring here also saves measuring each room again for each cabinet.
    std::vector<cad::Extents3d> roomExtents;
    for (const cad::ObjectId& roomId : roomIds) {
        cad::Extents3d extents;
        if (CExtentUtil::GetExtent(roomId, extents)) {
            measuredRooms.push_back(roomId);
            roomExtents.push_back(extents);
        }
    }
    std::vector<CBIMCommCabinet> cabinets;
    std::vector<CBIMInfoRoomEq> equipment;
    ForEachOpened<OstrelRdJiGui>(cabinetIds, [&](const cad::ObjectId& id, const OstrelRdJiGui& cabinet) {
        CBIMCommCabinet row;
        row.CabinetId = CEntityUtil::GetHandleString(id);
        row.CabinetName = cabinet.GetName();
        row.EqClsCode = row.CabinetName + cabinet.GetSpec();
        cad::Extents3d extents;
        // Stays empty for a cabinet without extents, which then keeps the default room and has its
        // position asked for with no point.
        cad::Point3dArray middle;
        row.RoomId = kBimDefaultRoomId;
        if (cabinet.getGeomExtents(extents) == cad::Status::ok) {
            row.RoomId = FindCabinetRoom(extents, measuredRooms, roomExtents);
            middle.push_back(CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint()));
        }
        row.InstPosition = m_pPositions->Of(middle, 0.0);
        std::vector<CDevice> devices;
        cabinet.GetDevices(devices);
        // Devices inside a cabinet have the cabinet's id and position, not one of their own. A
        // cabinet with two devices makes one cabinet row and two equipment rows.
        for (const CDevice& device : devices) {
            CBIMInfoRoomEq item;
            // WriteCables looks terminals up by this same text of the identity, so the two must
            // stay alike.
            item.EqId = device.identity.ToString();
            item.CabinetId = row.CabinetId;
            item.EqClsCode = device.Name + device.GetDeviceTypeName();
            item.EqName = device.Name;
            item.InstMethod = L"布放";
            item.InstPosition = row.InstPosition;
            equipment.push_back(item);
        }
        cabinets.push_back(row);
    });
    // Cabinets go in before the equipment rows that name them by CabinetId.
    CMsSqlCabinetDbUtil::InsertAll(cabinets, m_connection);
    CMsSqlInRoomEqDbUtil::InsertAll(equipment, m_connection);
    summary.cabinets = CountOf(cabinets.size());
    summary.roomEquipment = CountOf(equipment.size());
}

void CBimExport::WriteDevices(const cad::ObjectIdArray& deviceIds, CBimExportSummary& summary)
{
    std::vector<CBIMInfoFrontEndEq> rows;
    ForEachOpened<OstrelRDDevice>(deviceIds, [&](const cad::ObjectId&, const OstrelRDDevice& entity) {
        cad::ObjectId blockId;
        cad::Point3d position;
        double dScale = 1.0;
        double dRotation = 0.0;
        entity.Get(blockId, position, dScale, dRotation);
        // Asked for once per entity: the devices of one entity share its insertion point and
        // rotation.
        const std::wstring strPosition = m_pPositions->Of(position, dRotation);
        std::vector<CDevice> devices;
        entity.GetDevices(devices);
        for (const CDevice& device : devices) {
            CBIMInfoFrontEndEq row;
            // Has to be set before the next line, which builds the class code from it.
            row.EqType = device.GetDeviceTypeName();
            row.EqClsCode = device.Name + row.EqType;
            row.EqId = device.identity.ToString();
            row.EqName = device.Name;
            row.InstMethod = BimInstallMethodOf(device.DeviceTypeID);
            row.InstPosition = strPosition;
            rows.push_back(row);
        }
    });
    CMsSqlInfoFrontEndEqDbUtil::InsertAll(rows, m_connection);
    summary.devices = CountOf(rows.size());
}

void CBimExport::WriteTrays(const cad::ObjectIdArray& trayIds, CBimExportSummary& summary)
{
    const std::vector<CBIMIndoorPrtBridge> trays =
        RowsOfOpened<OstrelBridge>(trayIds, [&](const cad::ObjectId& id, const OstrelBridge& tray) {
            const std::wstring strName = tray.GetName();
            // C++ wants designated initialisers in the order the struct declares its fields, so
            // reordering the struct means reordering them here.
            return CBIMIndoorPrtBridge{
                .BridgeId = CEntityUtil::GetHandleString(id),
                .BridgeName = strName,
                .BriHeight = tray.GetThickness(),
                .BriWidth = tray.GetWidth(),
                .ClsCode = strName + tray.GetSpec(),
                .InstMethod = L"架设",
                .InstPosition = m_pPositions->Of(cad::Point3dArray{tray.GetStartPoint(), tray.GetEndPoint()}, 0.0)};
        });
    CMsSqlIndoorPrtBridgeDbUtil::InsertAll(trays, m_connection);
    summary.trays = CountOf(trays.size());
}

void CBimExport::WriteFittings(const cad::ObjectIdArray& fittingIds, const cad::ObjectIdArray& trayIds,
                               CBimExportSummary& summary)
{
    // Joined answers with the numbers of trays in the order they were added. The handles are
    // pushed in the same callback, so a tray that does not open is missing from both and the
    // numbers still fit.
    CBimTrayEndIndex trayEnds;
    std::vector<std::wstring> trayHandles;
    ForEachOpened<OstrelBridge>(trayIds, [&](const cad::ObjectId& id, const OstrelBridge& tray) {
        trayEnds.Add(tray.GetStartPoint(), tray.GetEndPoint());
        trayHandles.push_back(CEntityUtil::GetHandleString(id));
    });
    std::vector<CBIMIndoorBridgeConn> fittings;
    std::vector<CBIMPrtRltConn> joints;
    ForEachOpened<OstrelLink>(fittingIds, [&](const cad::ObjectId& id, const OstrelLink& fitting) {
        const std::wstring strKind = BimFittingKind(fitting);
        CBIMIndoorBridgeConn row;
        row.ConnId = CEntityUtil::GetHandleString(id);
        row.ClsCode = strKind + fitting.GetSpec();
        row.ConnName = strKind;
        row.InstMethod = L"架设";
        row.InstPosition = m_pPositions->Of(fitting.GetCenterPoint(), fitting.GetStartAngle());
        fittings.push_back(row);
        // One joint row per tray met: a fitting joined to three trays gives three, one joined to
        // none gives a fitting row alone.
        for (const int nTray : trayEnds.Joined(fitting.GetVerts()))
            joints.push_back({trayHandles[static_cast<std::size_t>(nTray)], row.ConnId});
    });
    CMsSqlIndoorBridgeConnDbUtil::InsertAll(fittings, m_connection);
    CMsSqlPrtRltConnDbUtil::InsertAll(joints, m_connection);
    summary.fittings = CountOf(fittings.size());
    summary.joints = CountOf(joints.size());
}

void CBimExport::WritePipes(const cad::ObjectIdArray& pipeIds, CBimExportSummary& summary)
{
    const std::vector<CBIMIndoorPrtPipe> pipes =
        RowsOfOpened<OstrelCablePath>(pipeIds, [&](const cad::ObjectId& id, const OstrelCablePath& pipe) {
            // The install method is the first two characters of this name. A shorter or empty name
            // is allowed, since substr from 0 takes what there is.
            const std::wstring strName = pipe.GetMaterialName();
            return CBIMIndoorPrtPipe{
                .PipeId = CEntityUtil::GetHandleString(id),
                .ClsCode = pipe.GetPipeType(),
                .InstMethod = strName.substr(0, 2),
                .InstPosition = m_pPositions->Of(cad::Point3dArray{pipe.GetStartPoint(), pipe.GetEndPoint()}, 0.0),
                .PipeDiameter = BimPipeDiameter(pipe.GetSpec()),
                .PipeName = strName};
        });
    CMsSqlIndoorPrtPipeDbUtil::InsertAll(pipes, m_connection);
    summary.pipes = CountOf(pipes.size());
}

void CBimExport::WriteCables(const cad::ObjectIdArray& ids, const CStationModel& model, CBimExportSummary& summary)
{
    std::vector<CDeviceLink> links;
    std::vector<CDeviceLink> otherLinks;
    // The links come from the station model, not from ids; ids only limit which trays and fittings
    // can be named as crossed. No rows are made of the links in otherLinks.
    CFasUtil::CollectSystemLinks(model.GetDevices(), links, otherLinks);
    if (!CTopologyMapUtil::LoadTopology()) {
        summary.topologyMissing = true;
        // Uses the conditions under which the loop below would make cables, a parent and at least
        // one cable. It counts links, so one with three cables counts once.
        summary.linksLeftOut = static_cast<int>(std::count_if(links.begin(), links.end(), [](const CDeviceLink& link) {
            return !link.HasNoParent() && !link.GetCables().empty();
        }));
        return;
    }
    CTopologyMap& topology = CTopologyMap::GetInstance();
    std::vector<std::wstring> candidates;
    for (const cad::ObjectId& id : CEntityUtil::FilterEnts(ids, OstrelLink::desc()))
        candidates.push_back(CEntityUtil::GetHandleString(id));
    for (const cad::ObjectId& id : CEntityUtil::FilterEnts(ids, OstrelBridge::desc()))
        candidates.push_back(CEntityUtil::GetHandleString(id));
    const CBimCrossedTrays crossedTrays(topology, std::move(candidates));
    // Read from the database after cabinets and devices were exported, so that equipment written
    // in this run is found too. Both loads fill the same map.
    std::map<std::wstring, std::wstring> terminals;
    CMsSqlInfoFrontEndEqDbUtil::LoadTerminalEqIds(terminals, m_connection);
    CMsSqlInRoomEqDbUtil::LoadTerminalEqIds(terminals, m_connection);
    const auto terminalOf = [&](const CDeviceIdentity& identity) {
        const auto found = terminals.find(identity.ToString());
        // Equipment without a terminal gives an empty id, and the relation is still handed on with
        // it.
        return found == terminals.end() ? std::wstring() : found->second;
    };

    std::vector<CBIMCommCable> cables;
    std::vector<CBIMTxCableRltTer> relations;
    for (const CDeviceLink& link : links) {
        if (link.HasNoParent())
            continue;
        // Declared inside the loop so that a link without a route does not take over the points of
        // the link before.
        cad::Point3dArray route;
        std::wstring strError;
        double dLength = 0.0;
        // The route the topology file holds for the link is its route (a
        // search would not replace it); the others are searched, not drawn:
        // the export leaves the drawing as it is.
        if (topology.HasLinkRoute(link.GetKey()) ||
            topology.CalculateLinkRoute(
                link.GetKey(), link.parentDeviceIdentity.GetObjectId(), link.childDeviceIdentity.GetObjectId(),
                CUserNodeUtil::SplitNodeNumbers(link.userNodeNumbers.c_str()), false, false, strError, dLength))
            topology.GetLinkRoutePoints(link.GetKey(), route);
        else {
            // The link is not dropped: its cables are still written, with the location and crossed
            // trays of an empty route.
            ++summary.unreachableLinks;
            if (m_notes.unreachable)
                m_notes.unreachable(link);
        }
        const std::wstring strParent = link.parentDeviceIdentity.ToString();
        const std::wstring strChild = link.childDeviceIdentity.ToString();
        const std::wstring strLocation = m_pPositions->Of(route, 0.0);
        const std::wstring strCrossed = crossedTrays.Of(route);
        const std::vector<CLinkCable> linkCables = link.GetCables();
        for (std::size_t n = 0; n < linkCables.size(); ++n) {
            CBIMCommCable cable;
            // The number is the cable's place in the link's list, from 0: two cables between 2A-1
            // and 3F-1 become 2A-1~3F-1~0 and 2A-1~3F-1~1. Another order of the list would give
            // the same keys to different cables. CBimDrawingRows::NamesObjectFrom takes the key
            // apart at the "~".
            cable.CableId = cad::format(L"%s~%s~%d", strParent.c_str(), strChild.c_str(), static_cast<int>(n));
            cable.CableName = linkCables[n].type;
            cable.CableType = linkCables[n].spec;
            cable.Location = strLocation;
            cable.BelongStation = kBimStationId;
            cable.AcrossDlcList = strCrossed;
            cables.push_back(cable);
        }
        // Without this, back() below would give the last cable of an earlier link, or read an
        // empty vector.
        if (linkCables.empty())
            continue;
        // The relations name the cable itself, as databases filled before hold them.
        const std::wstring& strCoreId = cables.back().CableId;
        relations.push_back({terminalOf(link.parentDeviceIdentity), strCoreId});
        relations.push_back({terminalOf(link.childDeviceIdentity), strCoreId});
    }
    // Cables go in before the relations that name them.
    CMsSqlCommCableDbUtil::InsertAll(cables, m_connection);
    CMsSqlTxCableRltTerDbUtil::InsertAll(relations, m_connection);
    summary.cables = CountOf(cables.size());
    summary.relations = CountOf(relations.size());
}
