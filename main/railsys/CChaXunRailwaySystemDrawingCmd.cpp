#include "main/railsys/CChaXunRailwaySystemDrawingCmd.h"

#include "main/railsys/CRailwaySwitchColumnLayout.h"
#include "main/railsys/CSwitchTreeRun.h"
#include "main/topology/CTopologyMap.h"

CChaXunRailwaySystemDrawingCmd::CChaXunRailwaySystemDrawingCmd() = default;

CChaXunRailwaySystemDrawingCmd::~CChaXunRailwaySystemDrawingCmd() = default;

void CChaXunRailwaySystemDrawingCmd::Execute()
{
    const CSwitchTreeRun::Railway run{L"查询系统图",
                                      10,
                                      4500,
                                      5000,
                                      4501,
                                      L"\n没有顶级查询交换机!",
                                      L"\n绘图比例未设置,请设置绘图比例后重试.",
                                      CSwitchTreeLayout::LabelForm::kCentred,
                                      {}};
    CSwitchTreeRun::RunRailway(run, CTopologyMap::GetInstance(), [](CSwitchTreeLayout& frame, const std::vector<CDevice>& roots) {
        CRailwaySwitchColumnLayout layout(frame, {4.0, 1.5, true, 0});
        layout.DrawTrees(roots);
        CSwitchTreeRun::ReportCycles(layout.GetCycles());
    });
}
