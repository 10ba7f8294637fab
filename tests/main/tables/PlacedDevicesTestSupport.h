#pragma once

#include "main/tables/TakeOffTestSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "entities/device/OstrelRDRoom.h"
#include "host/database/entities/Circle.h"

#include <map>
#include <string>
#include <vector>

// The take-off drawing (information scale 1, label scale 100) with rooms,
// and devices of several kinds, each kind a block of its own.
class PlacedDevicesTest : public TakeOffTest {
protected:
    void SetUp() override
    {
        TakeOffTest::SetUp();
        OstrelRDRoom::rxInit();
        cad::RxClass::buildClassHierarchy();
    }

    cad::ObjectId blockOf(const std::wstring& name)
    {
        cad::ObjectId& id = blocks_[name];
        if (id.isNull())
            id = CBlockUtil::AddBlockDef(name, {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 50.0)}, db());
        return id;
    }

    // A device entity of the block holding records devices of the name.
    cad::ObjectId addKind(const cad::Point3d& position, const std::wstring& block, const std::wstring& name,
                          const std::wstring& remark = L"", int records = 1)
    {
        CDevice device = NamedDevice(L"设备");
        device.Name = name;
        device.Remark = remark;
        std::vector<CDevice> devices;
        for (int i = 0; i < records; ++i) {
            device.identity.SetRoomDeviceSequence(i + 1);
            devices.push_back(device);
        }
        auto* entity = new OstrelRDDevice();
        entity->Set(blockOf(block), position, cad::Scale3d(1.0), 0.0);
        entity->SetDevices(devices);
        return add(entity);
    }

    cad::ObjectId addRoom(const wchar_t* name, double x0, double y0, double x1, double y1)
    {
        return add(new OstrelRDRoom({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {0, 0, 0, 0}, name, cad::ObjectId(),
                                    3.5, 0.7));
    }

    // The tables of model space in drawing order.
    std::vector<cad::ObjectId> tables() const
    {
        std::vector<cad::ObjectId> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (id.objectClass() && id.objectClass()->isDerivedFrom(OstrelDwgTable::desc()))
                found.push_back(id);
        return found;
    }

    // The texts of a column (or, with bRow, a row) of a table.
    static std::vector<std::wstring> texts(const cad::ObjectId& tableId, int index, bool bRow = false)
    {
        cad::ObjectGuard<OstrelDwgTable> table(tableId, cad::OpenMode::forRead);
        std::vector<std::wstring> found;
        const int count = bRow ? table->GetColumnCount() : table->GetRowCount();
        for (int i = 0; i < count; ++i)
            found.push_back(bRow ? table->GetCellText(index, i) : table->GetCellText(i, index));
        return found;
    }

    std::map<std::wstring, cad::ObjectId> blocks_;
};
