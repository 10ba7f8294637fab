/*
 * Replaces the links to a picked module box with the set edited in a modal dialog. The links
 * collected before the dialog opens serve twice: as its starting content and as the list to remove
 * after OK. A cancelled pick, a wrong entity or a cancelled dialog ends the command before any
 * stored link is touched.
 */
#include "plan/wiring/CMkDeviceLinkCmd.h"

#include "plan/wiring/CLeftDockControlBar.h"
#include "plan/wiring/CMKDeviceLinkDlg2.h"

#include "appcommon/CDeviceIndex.h"
#include "appcommon/CFasUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/ui/ResourceScope.h"

CMkDeviceLinkCmd::CMkDeviceLinkCmd() = default;

CMkDeviceLinkCmd::~CMkDeviceLinkCmd() = default;

void CMkDeviceLinkCmd::Execute()
{
    cad::Entity* pPicked = nullptr;
    cad::Point3d pickPoint;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择模块箱", pPicked, OstrelRDDevice::desc(), pickPoint, false))
        return;
    const cad::ObjectId boxId = pPicked->objectId();
    // Only the id is needed from here on, so the picked entity is closed before its device is read
    // through that id.
    pPicked->close();
    CDevice box;
    if (!OstrelDeviceCollection::GetFirstDevice(boxId, box) || box.DeviceTypeID != CFasUtil::kFasModuleBoxType) {
        CRefusalUtil::Print(L"\n选择的实体不是模块箱.", L"no link was edited: the entity picked is no module box");
        return;
    }
    std::vector<CDeviceLink> storedLinks;
    CollectBoxLinks(box.identity, storedLinks);

    const cad::ResourceScope resources(cad::thisModuleResources());
    CMKDeviceLinkDlg2 dlg;
    dlg.SetModuleBox(box);
    dlg.SetLinks(storedLinks);
    if (dlg.doModal() != cad::Dialog::kOk)
        return;
    // Old links go first, so one deleted in the dialog does not survive.
    for (const CDeviceLink& link : storedLinks)
        CFasUtil::RemoveLink(link);
    for (const CDeviceLink& link : dlg.GetLinks())
        CFasUtil::AddLink(link);
    CLeftDockControlBar::RefreshShownSystemRelation();
}

void CMkDeviceLinkCmd::CollectBoxLinks(const CDeviceIdentity& box, std::vector<CDeviceLink>& links)
{
    CFasUtil::GetAllChildLinks(box, CDeviceIndex::ReadWorkingDrawing().GetDevices(), links);
}
