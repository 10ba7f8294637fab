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
    std::wstring styleName;
    double height = 0.0, widthFactor = 0.0;
    bool showNumber = false, showExtent = false, showLinkCount = false;
    {
        const cad::ResourceScope resources(cad::thisModuleResources());
        CDeviceDisplayStyleDlg dlg;
        if (dlg.doModal() != cad::Dialog::kOk)
            return;
        dlg.GetStyle(styleName, height, widthFactor, showNumber, showExtent, showLinkCount);
    }
    int labelScale = kLabelScaleWithoutRecord;
    CDwgScaleUtil::GetCurDwgLabelScale(labelScale);
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择需要修改的设备实体:", ids, OstrelRDDevice::desc()))
        return;
    const cad::ObjectId styleId = CTextStyleUtil::GetAt(styleName, cad::workingDatabase());
    for (const cad::ObjectId& id : ids) {
        OstrelRDDevice* pDevice = nullptr;
        if (cad::openObject(pDevice, id, cad::OpenMode::forWrite) != cad::Status::ok)
            continue;
        pDevice->SetTextStyleId(styleId);
        pDevice->SetTextHeight(height * labelScale);
        pDevice->SetWidthFactor(widthFactor);
        pDevice->SetShowNumberText(showNumber);
        pDevice->SetShowExtent(showExtent);
        pDevice->SetShowDeviceLinkLabel(showLinkCount);
        pDevice->close();
    }
}
