#include "main/railsys/CChaXunRailwaySystemDrawingCmd.h"

CChaXunRailwaySystemDrawingCmd::CChaXunRailwaySystemDrawingCmd()
    : CRailwaySwitchColumnCmd({L"查询系统图", 10, 4500, 5000, 4501, L"\n没有顶级查询交换机!",
                               L"\n绘图比例未设置,请设置绘图比例后重试.", LabelForm::kCentred},
                              {4.0, 1.5})
{
}

CChaXunRailwaySystemDrawingCmd::~CChaXunRailwaySystemDrawingCmd() = default;

void CChaXunRailwaySystemDrawingCmd::OnTerminalDrawn(const CDevice& child, const cad::Point3d& ptTopLeft,
                                                     double dSymbolWidth)
{
    DrawAxisRangeText(ptTopLeft + cad::Vector3d(dSymbolWidth / 2, 100.0, 0), child);
}
