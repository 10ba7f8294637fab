#include "main/fasbas/CFASSystemDrawingCmd.h"

#include "main/fasbas/CFasSystemLayout.h"
#include "main/sysdwg/CGcslCatalogRun.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CFasUtil.h"
#include "appcommon/RunCommand.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/MessageBox.h"

namespace {

void PrintFasReport(const std::vector<std::wstring>& report)
{
    for (const std::wstring& line : report)
        cad::printToCommandLine(line);
}

} // namespace

CFASSystemDrawingCmd::CFASSystemDrawingCmd() = default;

CFASSystemDrawingCmd::~CFASSystemDrawingCmd() = default;

void CFASSystemDrawingCmd::Execute()
{
    if (!CGetInputUtil::GetYesNo(L"\n是否按编号合并报警回路中的设备", false, m_bMerge))
        return;
    CFasSystemLayout::Setting setting;
    setting.bMerge = m_bMerge;
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", ptInsert))
        return;
    cad::Database* pDb = cad::workingDatabase();
    setting.textStyleId = CTextStyleUtil::Add(L"弱电文字", L"txt.shx", L"gbcbig.shx", 1.0, pDb);
    CLayerUtil::Add(CFasSystemLayout::kLayer, 7, pDb);
    // Every device drawn asks the catalogue for its quantity item.
    CGcslCatalogRun catalog;
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    CFasSystemLayout layout(model, setting, catalog);
    std::vector<std::wstring> report;
    const bool bWithinCapacity = layout.BuildLoops(report);
    PrintFasReport(report);
    if (!bWithinCapacity)
        return;
    CDatabasePen pen;
    const CFasSystemLayout::Result result = layout.Draw(ptInsert, pen);
    PrintFasReport(result.report);
    if (result.bSeveralPhoneHosts)
        cad::MessageBox::show(L"同一个项目中只能包含一个消防电话主机!");
    pen.Post();
}

void CFASSystemDrawingCmd::MergeDevicesByNumber(const std::vector<CDevice>& devices,
                                                std::vector<CFasSysDwgItem>& items) const
{
    std::vector<std::wstring> report;
    CFasSystemLayout::MergeDevicesByNumber(devices, m_bMerge, items, report);
    PrintFasReport(report);
}

void RunFASSystemDrawing() { RunCommand<CFASSystemDrawingCmd>(); }

int CFASSystemDrawingCmd::FindBlockExtents(const std::wstring& blockName)
{
    for (std::size_t i = 0; i < m_blockExtents.size(); ++i)
        if (m_blockExtents[i].name == blockName)
            return static_cast<int>(i);
    BlockExtents entry;
    entry.name = blockName;
    cad::Database* database = cad::workingDatabase();
    cad::ObjectIdArray references;
    if (database != nullptr)
        CBlockUtil::GetBlkRefIdsInModelSpace(CBlockUtil::GetBlkDefId(blockName, database), references, database);
    if (references.size() == 1) {
        CBlockUtil::GetBlkRefExtent(references.front(), entry.extents);
        entry.found = true;
    }
    m_blockExtents.push_back(entry);
    return static_cast<int>(m_blockExtents.size()) - 1;
}

int CFASSystemDrawingCmd::CountLoopChildren(const std::vector<CDevice>& devices, const std::wstring& identityText,
                                            const std::wstring& loopName)
{
    std::vector<CDevice> children;
    CFasUtil::GetChildDevices(CDeviceIdentity(identityText), loopName, devices, children);
    return static_cast<int>(children.size());
}
