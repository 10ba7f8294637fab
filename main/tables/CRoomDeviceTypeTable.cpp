#include "main/tables/CRoomDeviceTypeTable.h"

#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/tables/CRoomDeviceTypeCounts.h"
#include "main/tables/CStatTableSettings.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CBlockUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/base/RxClass.h"
#include "host/database/ObjectGuard.h"

namespace {

// Text heights of the room table before the label scale: 350, as the
// table has always been drawn, where the settings give none.
constexpr double kRoomTableDefaultTextHeight = 350.0;
constexpr double kRoomTableDefaultRowHeight = 5.0;

} // namespace

void CRoomDeviceTypeTable::CountDevices(const cad::ObjectIdArray& ids, const cad::ObjectIdArray& rooms,
                                        const CEntitySpatialIndex& index, CRoomDeviceTypeCounts& counts)
{
    for (const cad::ObjectId& id : ids) {
        const cad::RxClass* pClass = id.objectClass();
        if (!pClass || !pClass->isDerivedFrom(OstrelRDDevice::desc()))
            continue;
        cad::ObjectGuard<OstrelRDDevice> device(id, cad::OpenMode::forRead);
        if (!device)
            continue;
        // The first device's identity names this very entity, so its room is
        // the entity's own; an entity without devices has no identity and
        // stands outside. No map of every device of the drawing is needed.
        const std::wstring strRoom = device->GetFirstDevice().identity.IsEmpty()
                                         ? std::wstring()
                                         : CSystemDrawingUtil::GetRoomName(rooms, index, id);
        const cad::ObjectId blkDefId = device->GetBlkDefId();
        counts.Add(strRoom, blkDefId, CBlockUtil::GetBlkDefName(blkDefId));
    }
}

std::unique_ptr<OstrelDwgTable> CRoomDeviceTypeTable::NewTable(const CRoomDeviceTypeCounts& counts,
                                                               const cad::Point3d& ptInsert)
{
    const CStatTableSettings s = CStatTableSettings::Read(kRoomTableDefaultRowHeight, kRoomTableDefaultTextHeight);
    const std::vector<std::wstring> rooms = counts.Rooms();
    std::vector<std::wstring> blockNames;
    for (const cad::ObjectId& blkDefId : counts.Types())
        blockNames.push_back(CBlockUtil::GetBlkDefName(blkDefId));
    auto pTable = std::make_unique<OstrelDwgTable>();
    pTable->SetRowColumnCount(static_cast<int>(rooms.size()) + 1, static_cast<int>(blockNames.size()) + 1);
    s.ApplyTo(*pTable);
    pTable->SetCellText(0, 0, L"房间名称");
    for (std::size_t j = 0; j < blockNames.size(); ++j)
        pTable->SetCellText(0, static_cast<int>(j) + 1, L"^B{BlockName=" + blockNames[j] + L"}");
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        pTable->SetCellText(r, 0, rooms[i]);
        for (std::size_t j = 0; j < blockNames.size(); ++j) {
            const int nCount = counts.Count(rooms[i], blockNames[j]);
            pTable->SetCellText(r, static_cast<int>(j) + 1, nCount > 0 ? std::to_wstring(nCount) : std::wstring());
        }
        pTable->SetRowHeight(r, s.dContentRowHeight);
    }
    pTable->AutoSize(false, true);
    pTable->SetInsertPoint(ptInsert);
    return pTable;
}
