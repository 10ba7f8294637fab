/*
 * Applies one display style to many device entities. The style dialog comes first, then the
 * selection; cancelling either ends the command before an entity is opened.
 */
#include "plan/device/CEditDeviceDisplayStyleCmd.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/ui/ResourceScope.h"
#include "plan/device/CDeviceDisplayStyleDlg.h"

namespace {

constexpr int kLabelScaleWithoutRecord = 100;

} // namespace

CEditDeviceDisplayStyleCmd::CEditDeviceDisplayStyleCmd() = default;

CEditDeviceDisplayStyleCmd::~CEditDeviceDisplayStyleCmd() = default;

void CEditDeviceDisplayStyleCmd::Execute()
{
    CDeviceDisplayStyle style;
    {
        // The block limits the resource switch to the dialog, so it has ended before the selection
        // prompt runs.
        const cad::ResourceScope resources(cad::thisModuleResources());
        CDeviceDisplayStyleDlg dlg;
        if (dlg.doModal() != cad::Dialog::kOk)
            return;
        style = dlg.GetStyle();
    }
    // Stays at 100 when the call below supplies no scale; its result is not checked.
    int labelScale = kLabelScaleWithoutRecord;
    CDwgScaleUtil::GetCurDwgLabelScale(labelScale);
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择需要修改的设备实体:", ids, OstrelRDDevice::desc()))
        return;
    const cad::ObjectId styleId = CTextStyleUtil::GetAt(style.Text.StyleName, cad::workingDatabase());
    for (const cad::ObjectId& id : ids) {
        OstrelRDDevice* pDevice = nullptr;
        // An entity that cannot be opened for writing is skipped and the rest are still changed.
        if (cad::openObject(pDevice, id, cad::OpenMode::forWrite) != cad::Status::ok)
            continue;
        pDevice->SetTextStyleId(styleId);
        // The dialog's height is scaled to drawing units: 3.5 at label scale 100 becomes 350.
        pDevice->SetTextHeight(style.Text.TextHeight * labelScale);
        pDevice->SetWidthFactor(style.Text.WidthFactor);
        pDevice->SetShowNumberText(style.ShowNumberText);
        pDevice->SetShowExtent(style.ShowExtent);
        pDevice->SetShowDeviceLinkLabel(style.ShowDeviceLinkCount);
        pDevice->close();
    }
}
