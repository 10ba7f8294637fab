/*
 * Gives the wiring tests a drawing in which the project's own entity classes are registered, with
 * helpers that build an entity, fill it and add it to the drawing. SetUp has to run before any
 * helper, since it registers the classes. The helpers return object ids, through which a test
 * opens the entities again. Devices share one symbol block, made when the first device is placed.
 */
#pragma once

#include "common/drawing/DrawingTestFixture.h"

#include "appcommon/projectdb/CDevice.h"

#include "common/drawing/CBlockUtil.h"
#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelLeadSymbol.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelWcDimension.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"

#include "host/base/RxClass.h"
#include "host/database/entities/Circle.h"

#include <vector>

// The catalog data of a test conduit.
struct WiringPipeSpec {
    std::wstring formula = L"[数量]";
    int count = 1;
    std::wstring spec = L"SC20";
    std::wstring material = L"焊接钢管";
};

// A drawing with the wiring classes registered: trays, fittings, conduits,
// devices, labels and lead symbols, and short ways to place them.
// Elevations are given as the entities store them (drawing units).
class WiringTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first. The class hierarchy is built last, because it has to take
        // in every class registered before it.
        DrawingTest::SetUp();
        OstrelComponent::rxInit();
        OstrelBridge::rxInit();
        OstrelLink::rxInit();
        OstrelElbow::rxInit();
        OstrelCable::rxInit();
        OstrelCablePath::rxInit();
        OstrelDeviceCollection::rxInit();
        OstrelRDDevice::rxInit();
        OstrelWcDimension::rxInit();
        OstrelLeadSymbol::rxInit();
        cad::RxClass::buildClassHierarchy();
    }

    cad::ObjectId addTray(const cad::Point3d& start, const cad::Point3d& end, double width = 200)
    {
        // The entity is filled completely while it is still a plain new object; add() then places
        // it in the drawing and gives back its id.
        auto* tray = new OstrelBridge();
        tray->SetStartPoint(start, true);
        tray->SetEndPoint(end, true);
        tray->SetWidth(width);
        tray->SetThickness(100);
        return add(tray);
    }

    cad::ObjectId addPipe(const cad::Point2dArray& verts, double elevation, const WiringPipeSpec& spec = {})
    {
        auto* pipe = new OstrelCablePath();
        pipe->SetVerts(verts);
        // One bulge for each vertex, all zero, makes every segment straight.
        pipe->SetBulges(std::vector<double>(verts.size(), 0.0));
        pipe->SetElevation(elevation);
        pipe->SetFormula(spec.formula.c_str());
        pipe->SetPipeCount(spec.count);
        pipe->SetSpec(spec.spec.c_str());
        pipe->SetMaterialName(spec.material.c_str());
        // The pipe type is fixed and does not follow spec.material, so a test that sets another
        // material still gets this type.
        pipe->SetPipeType(L"焊接钢管");
        pipe->SetUnit(L"m");
        return add(pipe);
    }

    // A device entity of a 100-unit circle symbol holding the records.
    cad::ObjectId addDevice(const cad::Point3d& position, const std::vector<CDevice>& devices)
    {
        // The block is defined once for each fixture object and used again by later devices, which
        // avoids a second definition of the same name in one drawing.
        if (symbol_.isNull())
            symbol_ = CBlockUtil::AddBlockDef(L"设备符号", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 50.0)},
                                              db());
        auto* entity = new OstrelRDDevice();
        entity->Set(symbol_, position, cad::Scale3d(1.0), 0.0);
        entity->SetDevices(devices);
        return add(entity);
    }
    // The record takes metres, unlike the elevation given to addPipe, and no conversion is made
    // here: DeviceAt(3.5) stores 3.5.
    static CDevice DeviceAt(double elevationMetres)
    {
        CDevice device;
        device.Name = L"探测器";
        device.Elevation = elevationMetres;
        return device;
    }

    // Null until the first addDevice call.
    cad::ObjectId symbol_;
};
