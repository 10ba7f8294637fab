#pragma once

#include "entities/device/DeviceTestSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/Circle.h"

#include <string>
#include <vector>

// A drawing as the current document with the device entities' classes
// registered (which attaches their access for the library), and helpers
// that lay out devices and links through the entities themselves, not
// through the code under test.
class DeviceDrawingTest : public DeviceEntityTest {
protected:
    void SetUp() override
    {
        DeviceEntityTest::SetUp();
        symbol_ = CBlockUtil::AddBlockDef(L"设备符号", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 1.0)}, db());
    }

    // A block device at the point holding one device; its identity.
    CDeviceIdentity AddDevice(const std::wstring& name, int subSystem = 1, int type = 2,
                              const cad::Point3d& position = {}, const wchar_t* layer = nullptr)
    {
        CDevice device;
        device.Name = name;
        device.SubSystemID = subSystem;
        device.DeviceTypeID = type;
        auto* entity = new OstrelRDDevice();
        entity->Set(symbol_, position, cad::Scale3d(1.0, 1.0, 1.0), 0.0);
        entity->SetDevices(std::vector<CDevice>{device});
        if (layer) {
            CLayerUtil::Add(layer, 1, db());
            entity->setLayer(layer);
        }
        return CDeviceIdentity(add(entity).handle().toString(), 1);
    }

    // A room over the rectangle holding one device per name (sequences 1,
    // 2, ...); its handle.
    std::wstring AddRoom(const std::vector<std::wstring>& names, const cad::Point2d& low = {0, 0},
                         const cad::Point2d& high = {10, 10})
    {
        std::vector<CDevice> devices;
        for (const std::wstring& name : names) {
            CDevice device;
            device.Name = name;
            device.SubSystemID = 1;
            device.identity.SetRoomDeviceSequence(static_cast<int>(devices.size()) + 1);
            devices.push_back(device);
        }
        auto* room = new OstrelRDRoom();
        room->SetVerts({low, {high.x, low.y}, high, {low.x, high.y}});
        room->SetBulges({0, 0, 0, 0});
        room->SetName(L"机房");
        room->SetDevices(devices);
        return add(room).handle().toString();
    }

    // The device as its holder keeps it now, naming the holder.
    static CDevice Held(const CDeviceIdentity& identity)
    {
        CDevice device;
        EXPECT_TRUE(OstrelDeviceCollection::GetDeviceByIdentity(identity, device)) << identity.ToString();
        device.identity = identity;
        return device;
    }
    static void Store(const CDevice& device) { ASSERT_TRUE(OstrelDeviceCollection::SetDevice(device)); }

    static CDeviceLink MakeLink(const CDeviceIdentity& child, const CDeviceIdentity& parent, const std::wstring& loop,
                                int sequence)
    {
        CDeviceLink link;
        link.childDeviceIdentity = child;
        link.parentDeviceIdentity = parent;
        link.parentSubDeviceName = loop;
        link.sequence = static_cast<std::int16_t>(sequence);
        return link;
    }

    // Appends a link (a root link for an empty parent) to the child's record.
    static void Link(const CDeviceIdentity& child, const CDeviceIdentity& parent, const std::wstring& loop = L"",
                     int sequence = 0)
    {
        CDevice device = Held(child);
        device.deviceLinks.push_back(MakeLink(child, parent, loop, sequence));
        Store(device);
    }
    static void AddLoop(const CDeviceIdentity& owner, const std::wstring& name)
    {
        CDevice device = Held(owner);
        CDeviceLoop loop;
        loop.deviceIdentity = owner;
        loop.name = name;
        device.subDevices.push_back(loop);
        Store(device);
    }

    void LockLayer(const std::wstring& name)
    {
        cad::ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(name, db()), cad::OpenMode::forWrite);
        layer->setIsLocked(true);
    }

    static void Erase(const CDeviceIdentity& identity)
    {
        cad::ObjectGuard<cad::Entity> entity(identity.GetObjectId(), cad::OpenMode::forWrite);
        ASSERT_EQ(entity->erase(), cad::Status::ok);
    }

    cad::ObjectId symbol_;
};
