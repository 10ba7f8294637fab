// A test module for the topology commands: it sets the current project
// (which the project commands set in a user's session) and opens the three
// link dialogs that no command of the system opens. Commands print
// "[topocmd] ..." lines for the end-to-end tests.

#include "main/topology/CBathReplaceDevicesDlg.h"
#include "main/topology/CCheckCapacityDlg.h"
#include "main/topology/CSetDeviceLinkCableDlg.h"

#include "CommandModuleEntry.h"

#include "common/base/CProject.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/database/ObjectGuard.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

#include <string>
#include <vector>

namespace {

const wchar_t* const kGroup = L"TOPOLOGYCOMMANDSPROBE";
const wchar_t* const kMainResources = L"OstrelWeakCurrent_x64";

// A folder, then a name; an empty folder leaves no project.
void SetProject()
{
    std::wstring folder, name;
    if (cad::getString(true, L"\n工程文件夹: ", folder) != cad::rt::normal)
        return;
    CProject& project = CProject::CurrentProject();
    project = CProject();
    if (!folder.empty() && cad::getString(true, L"\n工程名称: ", name) == cad::rt::normal) {
        project.m_strDirectory = folder;
        project.m_strName = name;
    }
    cad::print(L"\n[topocmd] project %s|%s\n", project.m_strDirectory.c_str(), project.m_strName.c_str());
}

// The capacity window over every device entity of the drawing, in drawing
// order: ports 8 available, 2 more needed per row.
void ShowCapacity()
{
    std::vector<CCapacityCheckItem> items;
    for (const cad::ObjectId id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, nullptr)) {
        cad::ObjectGuard<OstrelRDDevice> device(id, cad::OpenMode::forRead);
        if (device)
            items.push_back({CEntityUtil::GetHandleString(id), L"设备" + std::to_wstring(items.size() + 1), 8,
                2 * static_cast<int>(items.size() + 1)});
    }
    cad::ResourceScope resources(kMainResources);
    auto* dialog = new CCheckCapacityDlg();
    dialog->SetItems(items);
    CCheckCapacityDlg::DeleteHeld();
    CCheckCapacityDlg::Held() = dialog;
    dialog->create();
    dialog->show(true);
    cad::print(L"\n[topocmd] capacity %d\n", static_cast<int>(items.size()));
}

// Prints the handle of the entity the open capacity window highlighted last.
void CapacityHighlight()
{
    const CCheckCapacityDlg* dialog = CCheckCapacityDlg::Held();
    cad::print(L"\n[topocmd] highlighted %s\n",
        dialog ? CEntityUtil::GetHandleString(dialog->GetHighlightedId()).c_str() : L"none");
}

void ReplaceDevices()
{
    cad::ResourceScope resources(kMainResources);
    CBathReplaceDevicesDlg dialog;
    const int result = dialog.doModal();
    cad::print(L"\n[topocmd] replace %s\n", result == cad::Dialog::kOk ? dialog.GetReplaceName().c_str() : L"cancel");
}

void SetLinkCable()
{
    cad::ResourceScope resources(kMainResources);
    CSetDeviceLinkCableDlg dialog;
    dialog.SetCableText(L"RVV,2*1.5,1");
    const int result = dialog.doModal();
    cad::print(L"\n[topocmd] cable %s\n", result == cad::Dialog::kOk ? dialog.GetCableText().c_str() : L"cancel");
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    if (message == cad::AppMsg::unload)
        CCheckCapacityDlg::DeleteHeld();
    return testmodule::handleMessage(message, appId, kGroup,
        {{L"TOPOSETPROJECT", SetProject}, {L"TOPOCAPACITY", ShowCapacity}, {L"TOPOHIGHLIGHT", CapacityHighlight},
            {L"TOPOREPLACE", ReplaceDevices}, {L"TOPOLINKCABLE", SetLinkCable}});
}

CAD_DEFINE_API_VERSION()
