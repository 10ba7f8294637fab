#pragma once

#include "main/tables/TakeOffTestSupport.h"

#include "main/tables/CDrawTableUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "entities/device/OstrelRDRoom.h"
#include "host/database/entities/Circle.h"
#include "host/editor/DocumentManager.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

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

    // The drawing saved in the test's folder and read back as the current
    // document, as a new session opens it: nothing in it has been drawn yet.
    void reopenSaved()
    {
        const std::wstring path = cad::fromFsPath(folder_ / "saved.dxf");
        ASSERT_EQ(db()->saveAs(path), cad::Status::ok);
        cad::DocumentManager& documents = cad::DocumentManager::instance();
        while (doc_->lockCount() > 0)
            documents.unlockDocument(doc_);
        ASSERT_EQ(documents.closeDocument(doc_), cad::Status::ok);
        doc_ = nullptr;
        blocks_.clear();
        ASSERT_EQ(documents.openDocument(path, &doc_), cad::Status::ok);
        ASSERT_EQ(documents.setCurDocument(doc_), cad::Status::ok);
        documents.lockDocument(doc_);
    }

    // Every entity of a refreshed table's title lies above its left-top
    // corner and to the right of it, never back at the origin.
    void expectTitleAbove(const cad::ObjectId& tableId, const cad::Point3d& leftTop) const
    {
        std::vector<std::wstring> handles;
        CDrawTableUtil::GetTitleHandles(tableId, handles);
        EXPECT_FALSE(handles.empty());
        for (const std::wstring& handle : handles) {
            cad::Extents3d extents;
            ASSERT_TRUE(CExtentUtil::GetExtent(db()->idOf(cad::Handle(handle)), extents)) << cad::toUtf8(handle);
            EXPECT_GE(extents.minPoint().x, leftTop.x - 1e-6) << cad::toUtf8(handle);
            EXPECT_GE(extents.minPoint().y, leftTop.y - 1e-6) << cad::toUtf8(handle);
        }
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
