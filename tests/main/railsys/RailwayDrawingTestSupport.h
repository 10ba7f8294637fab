#pragma once

#include "main/tables/PlacedDevicesTestSupport.h"
#include "main/topology/TopologyTestGraphs.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/projectdb/CDeviceLoop.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelWcDimension.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"

#include <map>
#include <string>
#include <vector>

// A drawing at information scale 1 with device entities of square symbols
// (a circle of the given size), each holding one device of a type, number
// and terminal flag, linked to parents on loops or directly with cables,
// and a topology whose routes have the lengths asked for.
class RailwayDrawingTest : public PlacedDevicesTest {
protected:
    void SetUp() override
    {
        PlacedDevicesTest::SetUp();
        CDwgScaleUtil::SetScale(1, 100, db());
        PrepareTopologyGrid(topology_, 1000, 100000);
    }

    struct Placed {
        CDeviceIdentity identity;
        cad::ObjectId entityId;
    };

    // A device entity at the point whose symbol is a circle of that size.
    Placed place(int type, const std::wstring& number, bool terminal, const cad::Point3d& at = {0, 0, 0},
                 double symbolSize = 100)
    {
        CDevice device;
        device.Name = L"设备" + number;
        device.MaterialName = L"安装" + number;
        device.Unit = L"台";
        device.DeviceTypeID = type;
        device.SubSystemID = (type - 1) / 500 + 1;
        device.IsTerminalDevice = terminal;
        device.number.prefix = number;
        device.number.SetCustom();
        device.identity.SetRoomDeviceSequence(1);
        auto* entity = new OstrelRDDevice();
        entity->Set(symbolOf(symbolSize), at, cad::Scale3d(1.0), 0.0);
        entity->SetDevices({device});
        const cad::ObjectId id = add(entity);
        return {CDeviceIdentity(id.handle().toString(), 1), id};
    }

    // The child linked to the parent on the loop ("" directly) with the
    // cables ("type,spec,count;..."), its route as long as given.
    void link(const Placed& child, const Placed& parent, const std::wstring& loop, int sequence,
              const std::wstring& cables = L"", double length = -1)
    {
        CDeviceLink link;
        link.childDeviceIdentity = child.identity;
        link.parentDeviceIdentity = parent.identity;
        link.parentSubDeviceName = loop;
        link.sequence = static_cast<std::int16_t>(sequence);
        link.cables = cables;
        CFasUtil::AddLink(link);
        if (length >= 0)
            route(link.GetKey(), length);
    }

    void loops(const Placed& device, const std::vector<std::wstring>& names)
    {
        std::vector<CDeviceLoop> list;
        for (const std::wstring& name : names) {
            CDeviceLoop loop;
            loop.deviceIdentity = device.identity;
            loop.name = name;
            list.push_back(loop);
        }
        ASSERT_TRUE(CFasUtil::SetDeviceLoops(device.identity, list));
    }

    // Every device of the drawing as the commands read them.
    static std::vector<CDevice> devices()
    {
        std::vector<CDevice> all;
        CDeviceUtil::GetAllDevices(all);
        return all;
    }
    static CDevice deviceOf(const Placed& placed) { return placed.identity.GetDevice(); }

    // The entities of model space of one class, in drawing order.
    template <class T>
    std::vector<cad::ObjectId> entitiesOf() const
    {
        std::vector<cad::ObjectId> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (id.objectClass() && id.objectClass()->isDerivedFrom(T::desc()))
                found.push_back(id);
        return found;
    }

    struct Box {
        std::wstring name;
        cad::Point3d centre;
        double width = 0, height = 0;
    };
    std::vector<Box> boxes() const
    {
        std::vector<Box> found;
        for (const cad::ObjectId& id : entitiesOf<OstrelDeviceRect>()) {
            cad::ObjectGuard<OstrelDeviceRect> box(id, cad::OpenMode::forRead);
            found.push_back({box->GetName(), box->GetBasePoint(), box->GetWidth(), box->GetHeight()});
        }
        return found;
    }
    // The insertion points of the block references (the symbols).
    std::vector<cad::Point3d> symbolPlaces() const
    {
        std::vector<cad::Point3d> found;
        for (const cad::ObjectId& id : entitiesOf<cad::BlockReference>()) {
            cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
            found.push_back(reference->position());
        }
        return found;
    }
    // A cable label's lines joined by "|".
    static std::wstring labelText(const OstrelWcDimension& label)
    {
        std::vector<CDimensionItem> items;
        label.GetAllDimensionItems(items);
        std::wstring lines;
        for (const CDimensionItem& item : items)
            lines += (lines.empty() ? L"" : L"|") + item.GetText();
        return lines;
    }
    std::vector<std::wstring> labelTexts() const
    {
        std::vector<std::wstring> found;
        for (const cad::ObjectId& id : entitiesOf<OstrelWcDimension>()) {
            cad::ObjectGuard<OstrelWcDimension> label(id, cad::OpenMode::forRead);
            found.push_back(labelText(*label.object()));
        }
        return found;
    }
    // The cable labels drawn into the pen.
    static std::vector<std::wstring> labelTexts(const CRecordingPen& pen)
    {
        std::vector<std::wstring> found;
        for (const OstrelWcDimension* label : pen.OfType<OstrelWcDimension>())
            found.push_back(labelText(*label));
        return found;
    }

    void route(const std::wstring& key, double length)
    {
        const double y = 10.0 * static_cast<double>(++routes_);
        const int a = AddTopologyNode(topology_, 0, y), b = AddTopologyNode(topology_, length, y);
        AddTopologyEdge(topology_, a, b, length);
        std::wstring error;
        double found = 0;
        ASSERT_TRUE(topology_.CalculateNodeRoute(key, a, b, {}, false, error, found)) << error;
    }

    cad::ObjectId symbolOf(double size)
    {
        return blockOf(L"符号" + std::to_wstring(static_cast<int>(size)), size);
    }
    cad::ObjectId blockOf(const std::wstring& name, double size)
    {
        cad::ObjectId& id = sized_[name];
        if (id.isNull())
            id = CBlockUtil::AddBlockDef(name, {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, size / 2)}, db());
        return id;
    }

    CTopologyMap topology_;
    int routes_ = 0;
    std::map<std::wstring, cad::ObjectId> sized_;
};
