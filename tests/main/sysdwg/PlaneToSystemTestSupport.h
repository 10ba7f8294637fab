/*
 * Fixture for tests that draw a system tree from a plan. SetUp adds the tree's layer on top of the
 * topology drawing, and the helpers then read back what was drawn: the entities on that layer, the
 * vertices of a cable and the parent handle stored as XData. Another helper prepares a device that
 * names its cables.
 */
#pragma once

#include "main/sysdwg/CPlaneToSystemLayout.h"
#include "main/topology/TopologyBuildTestSupport.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/database/entities/Text.h"

#include <string>
#include <vector>

// A plan with trays and devices, and the layer of the tree drawn from it.
class PlaneToSystemDrawTest : public TopologyBuildTest {
protected:
    using Layout = CPlaneToSystemLayout;

    void SetUp() override
    {
        TopologyBuildTest::SetUp();
        CLayerUtil::Add(Layout::kLayer, 7, db());
    }

    // Gives an empty array when the id does not open as a cable, so a wrong entity shows up as a
    // failed comparison of vertices.
    static cad::Point2dArray vertsOf(const cad::ObjectId& id)
    {
        cad::ObjectGuard<OstrelCable> cable(id, cad::OpenMode::forRead);
        return cable ? cable->GetVerts() : cad::Point2dArray();
    }
    std::vector<cad::ObjectId> onLayer(const cad::RxClass* kind) const
    {
        std::vector<cad::ObjectId> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(Layout::kLayer, db()))
            if (id.objectClass() && id.objectClass()->isDerivedFrom(kind))
                found.push_back(id);
        return found;
    }
    // The preset word stays in place when no parent string is read, which lets a test tell such an
    // entity from one with a handle.
    static std::wstring parentOf(const cad::ObjectId& id)
    {
        std::wstring handle = L"none";
        CXDataUtil::GetString(id, Layout::kParentApp, handle);
        return handle;
    }
    static CDevice deviceWithCables(const wchar_t* name, const wchar_t* cables)
    {
        CDevice device = DeviceAt(1.0);
        device.Name = name;
        // Added for each device made here, while the cable property is left out when cables is
        // null.
        device.properties.emplace_back(L"直接连接线槽", 0, L"1");
        if (cables)
            device.properties.emplace_back(L"线缆", 3, cables);
        return device;
    }
};
