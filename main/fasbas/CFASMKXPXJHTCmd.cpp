#include "main/fasbas/CFASMKXPXJHTCmd.h"

#include "main/fasbas/CFasWiringLayout.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapUtil.h"

#include "appcommon/CErrorDescUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/RunCommand.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDwgTableUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/table/OstrelDwgTable.h"

#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

CFASMKXPXJHTCmd::CFASMKXPXJHTCmd() = default;

CFASMKXPXJHTCmd::~CFASMKXPXJHTCmd() = default;

void CFASMKXPXJHTCmd::Execute()
{
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    std::map<std::wstring, CDiDoCount> ports;
    CFasUtil::LoadFasMkDeviceDiDo(ports);
    std::vector<std::wstring> report;
    const bool bTopology = CTopologyMapUtil::CreateTopology();
    if (!bTopology)
        report.push_back(L"创建拓扑关系失败, 不能获取模块箱和受控设备之间的线缆长度");
    std::vector<std::wstring> mergeReport;
    const std::vector<CFasWiringBox> boxes = CFasWiringLayout::CollectBoxes(
        model, ports, bTopology ? &CTopologyMap::GetInstance() : nullptr, mergeReport);
    for (const std::wstring& line : mergeReport)
        cad::printToCommandLine(line);
    CErrorDescUtil::SaveAndOpenReport(report, L"计算连接线缆长度.txt");

    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n拾取插入点:", ptInsert))
        return;
    const cad::ObjectId textStyleId = CTextStyleUtil::GetAt(L"HZ8", cad::workingDatabase());
    const CFasWiringLayout layout(textStyleId);
    CDatabasePen pen;
    layout.DrawBoxes(boxes, ptInsert, pen);
    const cad::Point3d ptTable(ptInsert.x + CFasWiringLayout::kTableOffset, ptInsert.y, 0.0);
    std::unique_ptr<OstrelDwgTable> table = layout.NewAllocationTable(boxes, ptTable);
    const double dTableWidth = table->GetTableSumWidth();
    pen.Add(table.release());
    const cad::ObjectIdArray posted = pen.Post();
    if (posted.empty() || posted.back().isNull())
        return;
    CDwgTableUtil::DrawTitle(ptTable, dTableWidth, CFasWiringLayout::kTableTitle, CFasWiringLayout::kTableTitleHeight,
                             CFasWiringLayout::kWidthFactor, textStyleId, false, 0.3, L"0");
}

void RunFASMKXPXJHT() { RunCommand<CFASMKXPXJHTCmd>(); }
