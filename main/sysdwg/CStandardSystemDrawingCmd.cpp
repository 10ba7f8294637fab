/*
 * Runs the command that draws one cabinet device with the field devices it feeds. Execute asks for
 * its input step by step, and a cancelled or refused step ends the run before anything is drawn.
 * The topology then supplies a route per reachable child, CollectChildren turns the routes into
 * rows and asks for the insertion point, and DrawLayout puts the result into the drawing.
 * PrepareSettings has to run first, since the drawing step reads the text style and layer from
 * m_setting.
 */
#include "main/sysdwg/CStandardSystemDrawingCmd.h"

#include "main/sysdwg/CCabinetDeviceChoice.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapUtil.h"

#include "appcommon/COptionUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/platform/Format.h"

#include <optional>
#include <set>

namespace {

// The library devices of the picked samples; false on cancel or, with the
// message, when the cabinet holds one of them.
bool StdPickSamples(const std::vector<CDevice>& cabinetDevices, std::set<int>& samples)
{
    cad::ObjectIdArray sampleIds;
    if (!CSelectUtil::PromptSelectEnts(L"\n请选择子设备样例(用于过滤目标子设备):", sampleIds, OstrelRDDevice::desc()))
        return false;
    samples = CStandardSystemLayout::GetLibraryDevices(sampleIds);
    // The check covers the whole cabinet, not just the chosen parent: a sample of the same library
    // device as another device in that cabinet is refused too.
    const CDevice* pSampled = CStandardSystemLayout::FindSampled(cabinetDevices, samples);
    if (pSampled)
        CRefusalUtil::Print(cad::format(L"\n子设备样例中包含父设备类型,设备名称为%s, 请重试.", pSampled->Name.c_str()),
                            L"no system drawing was made: the samples of child devices hold the parent's type " +
                                pSampled->Name);
    return !pSampled;
}

} // namespace

void CStandardSystemDrawingCmd::PrepareSettings()
{
    // Starting from a fresh Setting drops what an earlier run of the same command object left
    // behind.
    m_setting = CStandardSystemLayout::Setting();
    m_setting.textStyleId = COptionUtil::GetTextStyleId(L"弱电文字");
    CLayerUtil::CreateIfNotExist(m_setting.strLayer, 7, cad::workingDatabase());
}

void CStandardSystemDrawingCmd::Execute()
{
    PrepareSettings();
    int nInfoScale = 0;
    if (!CSystemDrawingPreamble::ReadDrawingScale(nInfoScale, L"绘图比例未设置.\n请设置绘图比例后重试."))
        return;
    std::vector<CDevice> cabinetDevices;
    const std::optional<CDevice> parent =
        CCabinetDeviceChoice::AskInPickedCabinet(L"\n请选择系统图的父设备:", cabinetDevices);
    std::set<int> samples;
    cad::ObjectIdArray childIds;
    // The order matters: the samples are asked for only once a parent is chosen, and the children
    // only once the samples pass. After this check the parent can be dereferenced.
    if (!parent || !StdPickSamples(cabinetDevices, samples) ||
        !CSelectUtil::PromptSelectEnts(L"\n请框选子设备:", childIds, OstrelRDDevice::desc()))
        return;
    // A topology that loads is used as it is; creating one is tried only when loading fails.
    if (!CTopologyMapUtil::LoadTopology() && !CTopologyMapUtil::CreateTopology()) {
        CRefusalUtil::Print(L"\n拓扑关系创建失败.", L"no system drawing was made: the drawing's routes could not be built");
        return;
    }
    CTopologyMapUtil::SaveTopology();
    const std::vector<CStdSysDwgRoute> routes =
        CStandardSystemLayout::FindRoutes(*parent, childIds, samples, CTopologyMap::GetInstance());
    if (routes.empty()) {
        CRefusalUtil::Print(L"\n您选择的父设备与子设备之间不存在连接关系.",
                            L"no system drawing was made: no route joins the parent to the child devices chosen");
        return;
    }
    CollectChildren(parent->Name, routes);
}

void CStandardSystemDrawingCmd::CollectChildren(const std::wstring& strParentName,
                                                const std::vector<CStdSysDwgRoute>& routes) const
{
    // Rows are built before the point is asked for, because they yield both the children and the
    // spacing. Routes whose entities are not devices leave no children, and then just the parent
    // is drawn.
    const CStandardSystemLayout::Rows rows = CStandardSystemLayout::CollectRows(routes);
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n请选择系统图插入点(将为系统图父设备中心)", ptInsert))
        return;
    DrawLayout(ptInsert, strParentName, rows.children, rows.ColumnOffset(), rows.RowPitch());
}

void CStandardSystemDrawingCmd::DrawLayout(const cad::Point3d& ptInsert, const std::wstring& strParentName,
                                           const std::vector<CStdSysDwgChild>& children, double dColumnOffset,
                                           double dRowPitch) const
{
    CDatabasePen pen;
    CStandardSystemLayout::DrawLayout(ptInsert, strParentName, children, dColumnOffset, dRowPitch, m_setting, pen);
    pen.Post();
}
