/*
 * Turns the selected runs into text lines, sorted by elevation, and passes them with the
 * configured label style to the leader code.
 */
#include "plan/tray/CLabelBridgeCmd.h"

#include "plan/tray/CBridgeLabelText.h"
#include "plan/tray/CTrayDrawingScale.h"
#include "plan/tray/CTrayLayerName.h"

#include "appcommon/CBridgeUtility.h"
#include "appcommon/COptionUtil.h"

#include "leader/CLeaderEntityUtil.h"

#include <string>
#include <vector>

void CLabelBridgeCmd::Execute()
{
    std::vector<OstrelBridge*> bridges;
    if (!CBridgeUtility::SelectBridgesForWrite(bridges, L"选择桥架\n"))
        return;
    CBridgeUtility::SortByElevationDescending(bridges);
    const int nScale = CTrayDrawingScale::InfoScaleOrOne();
    std::vector<std::wstring> lines;
    for (const OstrelBridge* pBridge : bridges)
        lines.push_back(CBridgeLabelText::Line(pBridge, nScale));
    // The texts are complete by now, so the runs are closed before the leader is added; their
    // pointers must not be used after this.
    CBridgeUtility::CloseBridges(bridges);
    const CBridgeLabelText::Style style = CBridgeLabelText::Read();
    CLeaderEntityUtil::Add(lines, {}, style.dHeight, style.dWidthFactor,
                           COptionUtil::GetTextStyleId(style.strName.c_str()), CTrayLayerName::Label().c_str());
}
