/*
 * Binds one constant run description and a drawing callback to the shared routines of
 * CSwitchTreeRun. Execute passes both to RunRailway, while CollectDevices and PrepareDrawing run
 * single stages from that same constant, so a change to it reaches the full run and the separate
 * stages alike.
 */
#include "main/railsys/CQiuZhuRailwaySystemDrawingCmd.h"

#include "main/railsys/CQiuZhuLayout.h"
#include "main/railsys/CSwitchTreeRun.h"

namespace {

// The values are positional, so their order must follow the members of CSwitchTreeRun::Railway.
const CSwitchTreeRun::Railway kQiuZhuRun{L"求助系统图",
                                         11,
                                         5000,
                                         5500,
                                         5001,
                                         L"\n没有发现求助配线架!",
                                         L"\n绘图比例未设置,请设置绘图比例后重试.",
                                         CSwitchTreeLayout::LabelForm::kLeftShifted,
                                         &CQiuZhuLayout::ChildCandidates};

} // namespace

CQiuZhuRailwaySystemDrawingCmd::CQiuZhuRailwaySystemDrawingCmd() = default;

CQiuZhuRailwaySystemDrawingCmd::~CQiuZhuRailwaySystemDrawingCmd() = default;

void CQiuZhuRailwaySystemDrawingCmd::Execute()
{
    // A new layout is built on each call, so no layout state carries over between runs.
    const auto drawTrees = [](CSwitchTreeLayout& frame, const std::vector<CDevice>& panels) {
        CQiuZhuLayout(frame).DrawTrees(panels);
    };
    CSwitchTreeRun::RunRailway(kQiuZhuRun, drawTrees);
}

void CQiuZhuRailwaySystemDrawingCmd::CollectDevices(std::vector<CDevice>& devices) const
{
    devices = CSwitchTreeRun::CollectDevices(kQiuZhuRun);
}

bool CQiuZhuRailwaySystemDrawingCmd::PrepareDrawing(CSwitchTreeLayout::Setting& setting) const
{
    return CSwitchTreeRun::PrepareDrawing(kQiuZhuRun.title, kQiuZhuRun.nSubSystemCode, setting);
}
