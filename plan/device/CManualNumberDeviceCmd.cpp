/*
 * Gives one picked device a number text that is taken literally. Execute gathers the device list,
 * the index of the device and the text, and changes the drawing only once all three are there. The
 * list is edited in memory and then written back as a whole, either to a block reference with a
 * separate text or to a device entity that shows its number itself. Which of the two applies is
 * read once from the configuration and decides both what can be picked and how it is written.
 */
#include "plan/device/CManualNumberDeviceCmd.h"

#include "appcommon/CAppConfigUtil.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/CSelectRdDeviceEntItemDlg.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CTextUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"
#include "plan/device/CDevicePlacementUtil.h"
#include "plan/device/CNumberDeviceUtil.h"
#include "plan/wiring/CLeftDockControlBar.h"

namespace manual_number {

constexpr double kTextGap = 0.2;

} // namespace manual_number

CManualNumberDeviceCmd::CManualNumberDeviceCmd() = default;

CManualNumberDeviceCmd::~CManualNumberDeviceCmd() = default;

bool CManualNumberDeviceCmd::PickDevice(bool blockMode, cad::ObjectId& id, std::vector<CDevice>& devices)
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择需要指定编号的设备:", pEnt,
                                         blockMode ? cad::BlockReference::desc() : OstrelRDDevice::desc()))
        return false;
    // Only the id is kept. The entity is closed before its devices are read through that id, and
    // later steps open it again for writing.
    id = pEnt->objectId();
    pEnt->close();
    devices.clear();
    if (!blockMode)
        return OstrelDeviceCollection::GetDevices(id, devices);
    // A block without device data still answers true and leaves the list empty, so Execute can
    // tell it from a cancelled pick and explain the refusal.
    if (CDevice device; CDeviceUtil::GetDeviceXDataById(id, device))
        devices.push_back(device);
    return true;
}

bool CManualNumberDeviceCmd::ChooseDevice(const std::vector<CDevice>& devices, int& nIndex)
{
    // A single device needs no question and keeps index 0. Execute has already turned away an
    // empty list, so the dialog has at least two devices to offer.
    nIndex = 0;
    if (devices.size() == 1)
        return true;
    CSelectRdDeviceEntItemDlg dlg;
    dlg.SetDevices(devices);
    if (dlg.doModal() != cad::Dialog::kOk) {
        cad::printToCommandLine(L"\n操作被用户取消.");
        return false;
    }
    nIndex = dlg.GetSelectedIndex();
    return true;
}

bool CManualNumberDeviceCmd::InputNumber(std::wstring& number)
{
    int nWay = 0;
    if (!CGetInputUtil::GetKeyword(L"\n指定编号输入方式[手工输入(I)/选择编号文字(S)]", L"I S", L"手工输入(I)", 0, nWay))
        return false;
    // The answer follows the order of the keywords: 0 is I, typing the number, and 1 is S, picking
    // a text.
    if (nWay == 0)
        return CGetInputUtil::GetString(L"\n指定设备编号:", L"", number);
    cad::Entity* pEnt = nullptr;
    if (CSelectUtil::PromptSelectEntity(L"\n选择编号文字:", pEnt, cad::Text::desc())) {
        number = cad::Text::cast(pEnt)->textString();
        pEnt->close();
    }
    return true;
}

void CManualNumberDeviceCmd::AddBlockNumberText(const cad::ObjectId& blkRefId, const std::vector<CDevice>& devices,
                                                const cad::ObjectId& textStyleId, double dHeight,
                                                double dWidthFactor)
{
    // In block mode PickDevice yields at most one device, so the first is the one just numbered.
    CDeviceUtil::SetDeviceXDataById(blkRefId, devices.front());
    cad::Extents3d extents;
    CExtentUtil::GetExtent(blkRefId, extents);
    // Largest x with smallest y is the lower right corner. For a block from (0, 0) to (500, 300)
    // and a text height of 350, the corner is (500, 0) and the offsets are 70 to the right and 70
    // down.
    const cad::Point3d corner(extents.maxPoint().x, extents.minPoint().y, 0.0);
    const std::wstring layer = CEntityUtil::GetLayer(blkRefId);
    const double dGap = manual_number::kTextGap * dHeight;
    const cad::ObjectId textId = CTextUtil::Add(corner, devices.front().number.ToString().c_str(), dGap, -dGap,
                                                dHeight, textStyleId, 0.0, layer.c_str(), cad::workingDatabase());
    // The guard lives only for this if statement, so the text is closed again before
    // ReplaceNumberText receives its id.
    if (cad::ObjectGuard<cad::Text> text(textId, cad::OpenMode::forWrite); text)
        text->setWidthFactor(dWidthFactor);
    CNumberDeviceUtil::ReplaceNumberText(blkRefId, textId);
}

void CManualNumberDeviceCmd::NumberDeviceEntity(const cad::ObjectId& id, const std::vector<CDevice>& devices,
                                                const cad::ObjectId& textStyleId, double dHeight,
                                                double dWidthFactor)
{
    cad::ObjectGuard<OstrelRDDevice> device(id, cad::OpenMode::forWrite);
    if (!device)
        return;
    // The whole list goes back, not just the numbered device, so the other devices of the entity
    // are kept.
    device->SetDevices(devices);
    device->SetTextStyle(textStyleId);
    device->SetTextHeight(dHeight);
    device->SetWidthFactor(dWidthFactor);
    // Asked for after the text settings are in place, so a default point that depends on them
    // would follow the new ones.
    device->SetNumberTextPoint(device->GetDefaultLabelCenterPoint());
    device->SetShowNumberText(true);
}

void CManualNumberDeviceCmd::Execute()
{
    const cad::ResourceScope resources(cad::thisModuleResources());
    int nInfoScale = 1, nLabelScale = 1;
    if (!CDevicePlacementUtil::GetDrawingScale(nInfoScale, nLabelScale))
        return;
    const bool blockMode = CAppConfigUtil::GetUseBlockDevice();
    cad::ObjectId id;
    std::vector<CDevice> devices;
    if (!PickDevice(blockMode, id, devices))
        return;
    if (devices.empty()) {
        CRefusalUtil::Print(L"\n选择的图块没有设备信息, 手工编号失败!", L"no device was numbered: the block holds no device");
        return;
    }
    int nIndex = 0;
    std::wstring number;
    if (!ChooseDevice(devices, nIndex) || !InputNumber(number))
        return;
    if (number.empty()) {
        CRefusalUtil::Print(L"\n输入的编号为空, 手工编号失败!", L"no device was numbered: the number typed is empty");
        return;
    }
    std::wstring style = L"Standard";
    double dHeight = 3.5, dWidthFactor = 0.7;
    int nColorIndex = 0;
    COptionUtil::GetDimensionTextOption(true, style, dHeight, dWidthFactor, nColorIndex);
    cad::ObjectId textStyleId = CTextStyleUtil::GetAt(style, cad::workingDatabase());
    // A style missing from the drawing is created under the configured name with SHX fonts, the
    // second being the big font for Chinese characters, so the number is not written with a null
    // style.
    if (textStyleId.isNull())
        textStyleId = CTextStyleUtil::Add(style, L"txt.shx", L"gbcbig.shx", 1.0, cad::workingDatabase());

    // The text goes into the prefix unparsed: "A-07" stays "A-07", and no 7 is split off as a
    // running number. Only the chosen device changes.
    devices[nIndex].number.prefix = number;
    devices[nIndex].number.SetCustom();
    if (blockMode)
        AddBlockNumberText(id, devices, textStyleId, dHeight, dWidthFactor);
    else
        NumberDeviceEntity(id, devices, textStyleId, dHeight, dWidthFactor);
    cad::printToCommandLine(L"\n成功指定设备编号.");
    CLeftDockControlBar::RefreshShownSystemRelation();
}
