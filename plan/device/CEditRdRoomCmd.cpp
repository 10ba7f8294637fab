/*
 * Lets the user pick one cabinet entity and edit its devices, name and text settings in a modal
 * dialog. Execute owns the picked entity's open state, while EditCabinet copies values from the
 * cabinet into the dialog and, after OK, back again. The boolean it returns decides whether the
 * dock bar is refreshed.
 */
#include "plan/device/CEditRdRoomCmd.h"

#include "plan/device/CabinetDeviceEditors.h"
#include "plan/wiring/CLeftDockControlBar.h"

#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelRdJiGui.h"
#include "host/ui/ResourceScope.h"

CEditRdRoomCmd::CEditRdRoomCmd() = default;

CEditRdRoomCmd::~CEditRdRoomCmd() = default;

bool CEditRdRoomCmd::EditCabinet(OstrelRdJiGui* pCabinet)
{
    std::vector<CDevice> devices;
    pCabinet->GetDevices(devices);
    // The dialog works on copies, so a cancel returns before the first setter and leaves the
    // cabinet as it was.
    CEditRdJiGuiDeviceDlg editor;
    // Heights stay in drawing units here, unlike the double-click editor.
    editor.SetData({}, devices, CEditRdJiGuiDeviceDlg::kModeEdit, true);
    editor.SetDeviceEditors(CabinetDeviceEditors());
    editor.SetTextOptions(pCabinet->GetName(), pCabinet->GetTextHeight(), pCabinet->GetWidthFactor(),
                          pCabinet->GetTextStyleId());
    {
        // The braces end the resource scope as soon as the dialog has closed.
        const cad::ResourceScope resources(cad::thisModuleResources());
        if (editor.doModal() != cad::Dialog::kOk)
            return false;
    }
    std::vector<CRoomJiGui> cabinets;
    editor.GetData(cabinets, devices);
    std::wstring strName;
    double dTextHeight = 0.0;
    double dWidthFactor = 0.0;
    cad::ObjectId textStyleId;
    editor.GetTextOptions(strName, dTextHeight, dWidthFactor, textStyleId);
    pCabinet->SetName(strName.c_str());
    pCabinet->SetTextHeight(dTextHeight);
    pCabinet->SetWidthFactor(dWidthFactor);
    pCabinet->SetTextStyleId(textStyleId);
    pCabinet->SetDevices(devices);
    return true;
}

void CEditRdRoomCmd::Execute()
{
    cad::Entity* pPicked = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n请选择机柜实体进行编辑: ", pPicked,
                                         std::vector<cad::RxClass*>{OstrelRdJiGui::desc()}))
        return;
    const bool changed = EditCabinet(OstrelRdJiGui::cast(pPicked));
    // Closed on cancel as well as on OK, and before the refresh starts.
    pPicked->close();
    if (changed)
        CLeftDockControlBar::RefreshShownSystemRelation();
}
