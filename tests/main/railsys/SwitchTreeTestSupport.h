#pragma once

#include "main/railsys/CSwitchTreeSystemDrawingCmd.h"
#include "main/sysdwg/SysDwgTestSupport.h"

#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/CGcslItem.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"

#include <map>
#include <string>
#include <vector>

// A drawing at information scale 1 with device entities whose blocks are
// rectangles of a given size centred on their origin.
class SwitchTreeTest : public SysDwgTest {
protected:
    void SetUp() override
    {
        SysDwgTest::SetUp();
        CDwgScaleUtil::SetScale(1, 100, db());
        blocks_.clear();
        placed_ = 0;
    }

    cad::ObjectId rectangleBlock(double width, double height)
    {
        const std::wstring name = L"框" + std::to_wstring(static_cast<int>(width)) + L"x" +
                                  std::to_wstring(static_cast<int>(height));
        cad::ObjectId& id = blocks_[name];
        if (id.isNull()) {
            auto* outline = new cad::Polyline();
            const double x = width / 2, y = height / 2;
            int i = 0;
            for (const cad::Point2d& pt : {cad::Point2d(-x, -y), cad::Point2d(x, -y), cad::Point2d(x, y),
                                           cad::Point2d(-x, y)})
                outline->addVertexAt(i++, pt);
            outline->setClosed(true);
            id = CBlockUtil::AddBlockDef(name, {outline}, db());
        }
        return id;
    }

    // A device entity far from the drawing area holding one device of the
    // number, sub-system, type and terminal flag; the device as read back.
    CDevice addNumbered(const std::wstring& number, int subSystem, int type, bool terminal,
                        double symbolWidth = 300, double symbolHeight = 300)
    {
        CDevice device;
        device.Name = L"设备" + number;
        device.MaterialName = L"安装设备" + number;
        device.SubSystemID = subSystem;
        device.DeviceTypeID = type;
        device.IsTerminalDevice = terminal;
        device.number = CDeviceNumber(number, 0, 0, L"");
        device.number.SetCustom();
        auto* entity = new OstrelRDDevice();
        entity->Set(rectangleBlock(symbolWidth, symbolHeight), {-100000.0, -100000.0 * (++placed_), 0.0},
                    cad::Scale3d(1.0), 0.0);
        device.identity.SetRoomDeviceSequence(1);
        entity->SetDevices({device});
        device.identity = CDeviceIdentity(add(entity).handle().toString(), 1);
        return device;
    }

    static bool hasSourceIdentity(const cad::ObjectId& id)
    {
        std::vector<CDeviceIdentity> identities;
        return CSystemDrawingUtil::GetSourceIdentities(id, identities) && !identities.empty();
    }
    // The entities of the class in model space, in drawing order.
    template <class T>
    cad::ObjectIdArray entitiesOf() const
    {
        cad::ObjectIdArray found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (id.objectClass() && id.objectClass()->isDerivedFrom(T::desc()))
                found.push_back(id);
        return found;
    }
    static cad::Point3d centreOf(const cad::ObjectId& id)
    {
        cad::Extents3d extents;
        CBlockUtil::GetBlkRefExtent(id, extents);
        return extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
    }
    static std::vector<CGcslItem> quantities(const cad::ObjectId& id)
    {
        std::vector<CGcslItem> items;
        CGcslXDataUtil::GetGcslItems(id, items);
        return items;
    }

    std::map<std::wstring, cad::ObjectId> blocks_;
    int placed_ = 0;
};
