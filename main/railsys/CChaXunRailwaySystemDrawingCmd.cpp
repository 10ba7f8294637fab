/*
 * The command supplies a table of settings and a drawing callback, and CSwitchTreeRun::RunRailway
 * does the run with them. The callback lays out the root devices it is given and reports the
 * cycles found. CollectDevices and PrepareDrawing read the same table, so they agree with Execute.
 */
#include "main/railsys/CChaXunRailwaySystemDrawingCmd.h"

#include "main/railsys/CRailwaySwitchColumnLayout.h"
#include "main/railsys/CSwitchTreeRun.h"

namespace {

// The values are matched by position, so their order must follow the members of Railway.
const CSwitchTreeRun::Railway kChaXunRun{L"查询系统图",
                                         10,
                                         4500,
                                         5000,
                                         4501,
                                         L"\n没有顶级查询交换机!",
                                         L"\n绘图比例未设置,请设置绘图比例后重试.",
                                         CSwitchTreeLayout::LabelForm::kCentred,
                                         {}};

} // namespace

CChaXunRailwaySystemDrawingCmd::CChaXunRailwaySystemDrawingCmd() = default;

CChaXunRailwaySystemDrawingCmd::~CChaXunRailwaySystemDrawingCmd() = default;

void CChaXunRailwaySystemDrawingCmd::Execute()
{
    const auto drawTrees = [](CSwitchTreeLayout& frame, const std::vector<CDevice>& roots) {
        CRailwaySwitchColumnLayout layout(frame, {4.0, 1.5, true, 0});
        layout.DrawTrees(roots);
        // The cycles are read from the same layout object after DrawTrees, while it still exists.
        CSwitchTreeRun::ReportCycles(layout.GetCycles());
    };
    CSwitchTreeRun::RunRailway(kChaXunRun, drawTrees);
}

void CChaXunRailwaySystemDrawingCmd::CollectDevices(std::vector<CDevice>& devices) const
{
    devices = CSwitchTreeRun::CollectDevices(kChaXunRun);
}

bool CChaXunRailwaySystemDrawingCmd::PrepareDrawing(CSwitchTreeLayout::Setting& setting) const
{
    return CSwitchTreeRun::PrepareDrawing(kChaXunRun.title, kChaXunRun.nSubSystemCode, setting);
}
