/*
 * Labels conduits one after another, with the scale, text settings and layer read once before the
 * loop and shared by the labels of one run. A pick yields the text item and the conduit's handle,
 * two points place the label, and the posted label is then tied to its conduit through that
 * handle. The wiring index lives in the command and is lent to the picking helper, which fills it
 * when first needed.
 */
#include "plan/wiring/CLabelLeadInfoCmd.h"

#include "plan/device/CDevicePlacementUtil.h"
#include "plan/shell/CCreateWcDimensionCmd.h"
#include "plan/wiring/CPipeLabelUtil.h"

#include "appcommon/CDimensionItemUtil.h"
#include "appcommon/CLayerManager.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/CWcDimensionXDataUtil.h"
#include "appcommon/CWiringSpatialIndex.h"

#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelWcDimension.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/database/Database.h"

#include <optional>
#include <vector>

namespace {

// The picked conduit's label item and handle; false when nothing is picked.
// The wiring index is built at the first pick and serves every later one:
// labels add no wiring.
bool PickPipeForLabel(int nInfoScale, std::optional<CWiringSpatialIndex>& index, CDimensionItem& item,
                      cad::Handle& handle)
{
    cad::Entity* pEnt = nullptr;
    cad::Point3d pickPoint;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择要标注的防护管线：", pEnt, OstrelCablePath::desc(), pickPoint, false) ||
        !pEnt)
        return false;
    const auto* pPipe = OstrelCablePath::cast(pEnt);
    if (!index)
        index.emplace(cad::workingDatabase());
    // The item and the handle are both taken while the conduit is open. They are what the caller
    // works with after the close.
    item = CPipeLabelUtil::BuildItem(pPipe, nInfoScale, &*index);
    handle = pEnt->objectId().handle();
    pEnt->close();
    return true;
}

} // namespace

void CLabelLeadInfoCmd::Execute()
{
    int nInfoScale = 1;
    int nLabelScale = 1;
    // Without a drawing scale the command ends before anything is picked, since the label item is
    // built from it.
    if (!CDevicePlacementUtil::GetDrawingScale(nInfoScale, nLabelScale))
        return;
    std::wstring strStyle = L"弱电文字";
    double dHeight = 3.5;
    double dWidthFactor = 0.7;
    int nColorIndex = 256;
    COptionUtil::GetDimensionTextOption(true, strStyle, dHeight, dWidthFactor, nColorIndex);
    const cad::ObjectId styleId = COptionUtil::GetTextStyleId(strStyle.c_str());
    const CLayerInfo layer = CLayerManager::GetInstance()->GetLayerInfo(L"标注", true, cad::workingDatabase());

    std::optional<CWiringSpatialIndex> index;
    CDimensionItem item;
    cad::Handle pipeHandle;
    // A failed pick is the way out of this loop.
    while (PickPipeForLabel(nInfoScale, index, item, pipeHandle)) {
        cad::Point3d ptFirst;
        cad::Point3d ptSecond;
        // Giving up on either point skips this label and goes back to picking; it does not end the
        // command.
        if (!CGetPointUtil::GetPoint(L"\n指定第一点:", ptFirst) ||
            !CGetPointUtil::GetPoint(ptFirst, L"\n指定第二点:", ptSecond))
            continue;
        const std::vector<CDimensionItem> top{item};
        // The width is measured with the same height, width factor and style the label is built
        // with, so its length matches the text it will show.
        const double dLength = CDimensionItemUtil::GetMaxTextWidth(top, dHeight, dWidthFactor, styleId);
        auto* pLabel = new OstrelWcDimension(ptFirst, ptSecond, dLength, dHeight, dWidthFactor,
                                             OstrelWcDimension::kMiddle, styleId, true, top, {});
        pLabel->SetRotation(CCreateWcDimensionCmd::LabelRotation(ptFirst, ptSecond));
        const cad::ObjectId labelId = CDwgDatabaseUtil::PostToModelSpace(pLabel, layer.m_strLayerName.c_str());
        // The handle is attached through the new label's id, so a label that could not be posted
        // gets none.
        if (!labelId.isNull())
            CXDataUtil::SetEntityHandle(labelId, CWcDimensionXDataUtil::GetAppName().c_str(), pipeHandle);
    }
}
