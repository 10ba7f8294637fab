// A test module that draws system-drawing objects standing for plan
// devices, as the drawing generators do: SRCBOX asks for the kind of object
// (B a block reference, R a device rectangle, P a polyline box), its
// place, then plan device entities with the sequence of the device meant,
// until Enter, and records their identities on the object. It prints
// "[srcbox] HANDLE" for the end-to-end tests.

#include "main/sysdwg/CSystemDrawingUtil.h"

#include "CommandModuleEntry.h"

#include "appcommon/projectdb/CDeviceIdentity.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelDeviceRect.h"

#include "host/database/Database.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"

#include <string>
#include <vector>

namespace {

const wchar_t* const kGroup = L"SYSDWGSOURCESPROBE";
constexpr double kBoxWidth = 800.0;
constexpr double kBoxHeight = 400.0;

cad::Entity* NewDrawnObject(const std::wstring& kind, const cad::Point3d& at)
{
    if (kind == L"B") {
        cad::ObjectId symbol = CBlockUtil::GetBlkDefId(L"系统图设备", cad::workingDatabase());
        if (symbol.isNull())
            symbol = CBlockUtil::AddBlockDef(
                L"系统图设备", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, kBoxHeight / 2)},
                cad::workingDatabase());
        return new cad::BlockReference(at, symbol);
    }
    if (kind == L"R")
        return new OstrelDeviceRect(at, kBoxWidth, kBoxHeight);
    auto* box = new cad::Polyline();
    box->addVertexAt(0, {at.x, at.y});
    box->addVertexAt(1, {at.x + kBoxWidth, at.y});
    box->addVertexAt(2, {at.x + kBoxWidth, at.y + kBoxHeight});
    box->addVertexAt(3, {at.x, at.y + kBoxHeight});
    box->setClosed(true);
    return box;
}

// The identities of the picked plan devices, until Enter.
std::vector<CDeviceIdentity> PickIdentities()
{
    std::vector<CDeviceIdentity> identities;
    cad::Entity* pEnt = nullptr;
    while (CSelectUtil::PromptSelectEntity(L"\n平面图设备实体:", pEnt, OstrelDeviceCollection::desc(), false)) {
        const std::wstring handle = CEntityUtil::GetHandleString(pEnt->objectId());
        pEnt->close();
        int sequence = 0;
        if (cad::getInt(L"\n设备序号:", sequence) != cad::rt::normal)
            break;
        identities.emplace_back(handle, sequence);
    }
    return identities;
}

void DrawSourceBox()
{
    std::wstring kind;
    cad::Point3d at;
    if (cad::getString(false, L"\n对象(B/R/P):", kind) != cad::rt::normal ||
        cad::getPoint(nullptr, L"\n位置:", at) != cad::rt::normal)
        return;
    const std::vector<CDeviceIdentity> identities = PickIdentities();
    const cad::ObjectId id = CDwgDatabaseUtil::PostToModelSpace(NewDrawnObject(kind, at));
    CSystemDrawingUtil::SetSourceIdentities(id, identities);
    cad::print(L"\n[srcbox] %s\n", CEntityUtil::GetHandleString(id).c_str());
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kGroup, {{L"SRCBOX", DrawSourceBox}});
}

CAD_DEFINE_API_VERSION()
