#pragma once

#include "main/tables/TakeOffTestSupport.h"

#include "appcommon/CMkUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "entities/device/OstrelCable.h"

#include <string>
#include <vector>

// A fire-alarm drawing: devices of the FAS roles, numbered, with loops and
// links written straight into their records, and the cables drawn read
// back.
class FasDrawingTest : public TakeOffTest {
protected:
    struct FasCable {
        cad::Point3d start, end;
        int color;
    };

    void SetUp() override
    {
        TakeOffTest::SetUp();
        UseProjectDatabase(ProjectRows());
    }
    // Rows of the test's project database.
    virtual std::string ProjectRows() const { return ""; }

    // A device entity at x holding one device; its identity. A number
    // without digits is a custom number.
    CDeviceIdentity AddFas(const std::wstring& name, int type, const std::wstring& prefix, int number,
                           const CDeviceIdentity& parent = {}, const std::wstring& loop = L"", int sequence = 0,
                           double x = 0.0)
    {
        CDevice device;
        device.Name = name;
        device.DeviceTypeID = type;
        device.number = CDeviceNumber(prefix, number, 0, L"");
        if (number < 0)
            device.number.SetCustom();
        if (!parent.IsEmpty()) {
            CDeviceLink link;
            link.parentDeviceIdentity = parent;
            link.parentSubDeviceName = loop;
            link.sequence = static_cast<std::int16_t>(sequence);
            device.deviceLinks.push_back(link);
        }
        const cad::ObjectId id = addDevice({x, -100000.0, 0.0}, {device});
        const CDeviceIdentity identity(id.handle().toString(), 1);
        // The link names its child, as the floor-plan module writes it.
        if (!device.deviceLinks.empty()) {
            device.deviceLinks.front().childDeviceIdentity = identity;
            EXPECT_TRUE(OstrelDeviceCollection::SetDevices(id, {device}));
        }
        return identity;
    }
    void AddLoops(const CDeviceIdentity& owner, const std::vector<std::pair<std::wstring, std::wstring>>& loops)
    {
        std::vector<CDevice> devices;
        ASSERT_TRUE(OstrelDeviceCollection::GetDevices(owner.GetObjectId(), devices));
        for (const auto& [name, type] : loops) {
            CDeviceLoop loop;
            loop.deviceIdentity = owner;
            loop.name = name;
            loop.type = type;
            devices[0].subDevices.push_back(loop);
        }
        ASSERT_TRUE(OstrelDeviceCollection::SetDevices(owner.GetObjectId(), devices));
    }
    // One more link in the child's record.
    static void AddLink(const CDeviceIdentity& child, const CDeviceIdentity& parent, const std::wstring& loop,
                        int sequence)
    {
        std::vector<CDevice> devices;
        ASSERT_TRUE(OstrelDeviceCollection::GetDevices(child.GetObjectId(), devices));
        CDeviceLink link;
        link.childDeviceIdentity = child;
        link.parentDeviceIdentity = parent;
        link.parentSubDeviceName = loop;
        link.sequence = static_cast<std::int16_t>(sequence);
        devices[0].deviceLinks.push_back(link);
        ASSERT_TRUE(OstrelDeviceCollection::SetDevices(child.GetObjectId(), devices));
    }
    // n detectors on the loop, numbered prefix 1..n in loop order.
    void AddDetectors(const CDeviceIdentity& facp, const std::wstring& loop, int n, const std::wstring& prefix = L"D")
    {
        for (int i = 1; i <= n; ++i)
            AddFas(L"感烟探测器", 2, prefix, i, facp, loop, i, i * 10.0);
    }
    // A module box on the loop with address modules of these points.
    CDeviceIdentity AddModuleBox(const CDeviceIdentity& facp, const std::wstring& loop, int sequence,
                                 const std::vector<CMk>& modules, const std::wstring& prefix = L"M", int number = 1)
    {
        const CDeviceIdentity box = AddFas(L"模块箱", 3, prefix, number, facp, loop, sequence);
        CMkUtil::SetModuleListById(box.GetObjectId(), modules);
        return box;
    }
    static CMk AddressModule(int di, int dOut, int quantity) { return CMk{L"", {di, dOut}, quantity}; }

    // Every entity of model space erased, the command line's transcript
    // emptied.
    void ClearDrawing()
    {
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite); entity)
                entity->erase();
        cad::CommandLine::instance().clearTranscript();
    }

    std::vector<FasCable> Cables() const
    {
        std::vector<FasCable> cables;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (cad::ObjectGuard<OstrelCable> c(id, cad::OpenMode::forRead); c)
                cables.push_back({c->GetStartPoint(), c->GetEndPoint(), c->colorIndex()});
        return cables;
    }
    // The cables a layout drew, in drawing order.
    static std::vector<FasCable> Cables(const CRecordingPen& pen)
    {
        std::vector<FasCable> cables;
        for (const OstrelCable* c : pen.OfType<OstrelCable>())
            cables.push_back({c->GetStartPoint(), c->GetEndPoint(), c->colorIndex()});
        return cables;
    }
    bool HasCable(const cad::Point3d& start, const cad::Point3d& end, int color) const
    {
        return HasCable(Cables(), start, end, color);
    }
    static bool HasCable(const std::vector<FasCable>& cables, const cad::Point3d& start, const cad::Point3d& end,
                         int color)
    {
        for (const FasCable& c : cables)
            if (c.start.isEqualTo(start, cad::Tol(1e-6, 1e-6)) && c.end.isEqualTo(end, cad::Tol(1e-6, 1e-6)) &&
                c.color == color)
                return true;
        return false;
    }
};
