#include "plan/wiring/CBasMkxConfigCmd.h"

#include "plan/wiring/CBasMkDevlceLinkDlg.h"

#include "appcommon/CBasMkUtil.h"
#include "appcommon/CDeviceIndex.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CMkxConfigUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"
#include "plan/wiring/CLeftDockControlBar.h"
#include "plan/shell/PlanCommandEntry.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr int kBasPlcType = 501;
constexpr int kBasRemoteBoxType = 502;

// The five module kinds with the box's stored counts (exact names).
std::vector<CBasModuleType> BasModuleTypesOfBox(cad::ObjectId boxId)
{
    std::map<std::wstring, int> stored;
    CMkxConfigUtil::GetModuleConfigById(boxId, stored);
    std::vector<CBasModuleType> types;
    CBasMkUtil::GetModuleTypes(types);
    for (CBasModuleType& type : types) {
        const auto it = stored.find(type.name);
        if (it != stored.end())
            type.moduleCount = it->second;
    }
    return types;
}

void StoreBasModuleCounts(cad::ObjectId boxId, const std::vector<CBasModuleType>& types)
{
    std::map<std::wstring, int> counts;
    for (const CBasModuleType& type : types)
        counts[type.name] = type.moduleCount;
    CMkxConfigUtil::SetModuleConfigById(boxId, counts);
}

} // namespace

void RunBasMkxConfig() { RunPlanCommand<CBasMkxConfigCmd>(); }

CBasMkxConfigCmd::CBasMkxConfigCmd() = default;

CBasMkxConfigCmd::~CBasMkxConfigCmd() = default;

void CBasMkxConfigCmd::CollectBoxLinks(const CDevice& box, std::vector<CDeviceLink>& links)
{
    CFasUtil::GetAllChildLinks(box.identity, CDeviceIndex::ReadWorkingDrawing().GetDevices(), links);
}

void CBasMkxConfigCmd::StoreLinks(const CDevice& box, const std::vector<CDeviceLink>& oldLinks,
                                  const std::vector<CDeviceLink>& newLinks)
{
    for (const CDeviceLink& link : oldLinks)
        CFasUtil::RemoveLink(link);
    std::vector<CDeviceLoop> loops;
    for (const CDeviceLink& link : newLinks) {
        CFasUtil::AddLink(link);
        const std::wstring& name = link.parentSubDeviceName;
        if (name.empty() ||
            std::any_of(loops.begin(), loops.end(), [&name](const CDeviceLoop& loop) { return loop.name == name; }))
            continue;
        CDeviceLoop loop;
        loop.deviceIdentity = box.identity;
        loop.name = name;
        loop.type = L"Loop";
        loops.push_back(loop);
    }
    CFasUtil::SetDeviceLoops(box.identity, loops);
}

void CBasMkxConfigCmd::Execute()
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择BAS模块箱/PLC:", pEnt, OstrelRDDevice::desc(), false))
        return;
    const cad::ObjectId boxId = pEnt->objectId();
    pEnt->close();
    CDevice box;
    OstrelDeviceCollection::GetFirstDevice(boxId, box);
    if (box.DeviceTypeID != kBasRemoteBoxType && box.DeviceTypeID != kBasPlcType) {
        cad::printToCommandLine(L"\n选择的实体不是BAS模块箱/PLC:");
        return;
    }
    std::vector<CDeviceLink> links;
    CollectBoxLinks(box, links);

    const cad::ResourceScope resources(cad::thisModuleResources());
    CBasMkDevlceLinkDlg dlg;
    dlg.SetModuleBox(box);
    dlg.SetLinks(links);
    dlg.SetModuleTypes(BasModuleTypesOfBox(boxId));
    if (dlg.doModal() != cad::Dialog::kOk)
        return;
    StoreLinks(box, links, dlg.GetLinks());
    CLeftDockControlBar::RefreshShownSystemRelation();
    StoreBasModuleCounts(boxId, dlg.GetModuleTypes());
}
