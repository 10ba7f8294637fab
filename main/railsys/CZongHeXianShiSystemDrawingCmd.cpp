/*
 * Draws the switch trees of one railway sub-system by handing the shared CSwitchTreeRun a constant
 * record of this drawing's values and a callback that lays the trees out. CollectDevices and
 * PrepareDrawing take their values from the same record, so a change there reaches them as well as
 * Execute.
 */
#include "main/railsys/CZongHeXianShiSystemDrawingCmd.h"

#include "main/railsys/CRailwaySwitchColumnLayout.h"
#include "main/railsys/CSwitchTreeRun.h"

namespace {

const CSwitchTreeRun::Railway kZongHeXianShiRun{L"综合显示系统图",
                                                6,
                                                2500,
                                                3000,
                                                2501,
                                                L"\n没有旅服接入交换机!",
                                                L"绘图比例未设置.\n请设置绘图比例后重试.",
                                                CSwitchTreeLayout::LabelForm::kCentred,
                                                {}};

} // namespace

CZongHeXianShiSystemDrawingCmd::CZongHeXianShiSystemDrawingCmd() = default;

CZongHeXianShiSystemDrawingCmd::~CZongHeXianShiSystemDrawingCmd() = default;

void CZongHeXianShiSystemDrawingCmd::Execute()
{
    // The layout works on the frame it is given and lives for one call. Its cycles are read after
    // DrawTrees has gone through the roots, and reported before it goes out of scope.
    const auto drawTrees = [](CSwitchTreeLayout& frame, const std::vector<CDevice>& roots) {
        CRailwaySwitchColumnLayout layout(frame, {1.5, 2.0, false, kOpticalSwitchType});
        layout.DrawTrees(roots);
        CSwitchTreeRun::ReportCycles(layout.GetCycles());
    };
    CSwitchTreeRun::RunRailway(kZongHeXianShiRun, drawTrees);
}

void CZongHeXianShiSystemDrawingCmd::CollectDevices(std::vector<CDevice>& devices) const
{
    devices = CSwitchTreeRun::CollectDevices(kZongHeXianShiRun);
}

bool CZongHeXianShiSystemDrawingCmd::PrepareDrawing(CSwitchTreeLayout::Setting& setting) const
{
    return CSwitchTreeRun::PrepareDrawing(kZongHeXianShiRun.title, kZongHeXianShiRun.nSubSystemCode, setting);
}
