/*
 * Configures one picked BAS box or PLC from start to finish. Execute checks the pick, gathers the
 * links and module kinds, and gives copies to the dialog. After OK it stores the results through
 * CBasBoxConfig; a cancelled pick, a wrong device or a cancelled dialog returns before anything is
 * stored.
 */
#include "plan/wiring/CBasMkxConfigCmd.h"

#include "plan/shell/PlanCommandEntry.h"
#include "plan/wiring/CBasBoxConfig.h"
#include "plan/wiring/CBasMkDevlceLinkDlg.h"
#include "plan/wiring/CLeftDockControlBar.h"

#include "appcommon/CDeviceIndex.h"
#include "appcommon/CFasUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/ui/ResourceScope.h"

void RunBasMkxConfig() { RunPlanCommand<CBasMkxConfigCmd>(); }

CBasMkxConfigCmd::CBasMkxConfigCmd() = default;

CBasMkxConfigCmd::~CBasMkxConfigCmd() = default;

void CBasMkxConfigCmd::CollectBoxLinks(const CDevice& box, std::vector<CDeviceLink>& links)
{
    CFasUtil::GetAllChildLinks(box.identity, CDeviceIndex::ReadWorkingDrawing().GetDevices(), links);
}

void CBasMkxConfigCmd::Execute()
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择BAS模块箱/PLC:", pEnt, OstrelRDDevice::desc(), false))
        return;
    // The id is taken while the entity is open, and the rest of the command works with the id
    // alone.
    const cad::ObjectId boxId = pEnt->objectId();
    pEnt->close();
    CDevice box;
    OstrelDeviceCollection::GetFirstDevice(boxId, box);
    if (!CBasBoxConfig::IsBox(box)) {
        CRefusalUtil::Print(L"\n选择的实体不是BAS模块箱/PLC:",
                            L"nothing was configured: the entity picked is no BAS module box or PLC");
        return;
    }
    std::vector<CDeviceLink> links;
    CollectBoxLinks(box, links);
    const CBasBoxConfig config(boxId, box.identity);

    const cad::ResourceScope resources(cad::thisModuleResources());
    CBasMkDevlceLinkDlg dlg;
    dlg.SetModuleBox(box);
    dlg.SetLinks(links);
    dlg.SetModuleTypes(config.ModuleTypes());
    if (dlg.doModal() != cad::Dialog::kOk)
        return;
    // The links read before the dialog are passed along as the ones to remove. The refresh comes
    // after this call, when the new links are already stored.
    config.StoreLinks(links, dlg.GetLinks());
    CLeftDockControlBar::RefreshShownSystemRelation();
    config.StoreModuleCounts(dlg.GetModuleTypes());
}
