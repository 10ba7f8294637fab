/*
 * Draws a leader with two lines of text for each selected run. Scale, selection and lower text are
 * asked for first, and leaving any of them ends the command with nothing drawn. The text style is
 * read once and shared by all the leaders, while the upper line is made from each run.
 */
#include "plan/tray/CBatchLabelBridgeCmd.h"

#include "plan/tray/CBridgeLabelText.h"
#include "plan/tray/CTrayDrawingScale.h"
#include "plan/tray/CTrayLayerName.h"

#include "appcommon/COptionUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "entities/tray/OstrelBridge.h"

#include "leader/OstrelLeader.h"

#include "host/database/ObjectGuard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Drawing units, whatever the scale.
constexpr double kBatchLabelRise = 15.0;

} // namespace

CBatchLabelBridgeCmd::~CBatchLabelBridgeCmd() = default;

void CBatchLabelBridgeCmd::Execute()
{
    int nScale = 1;
    if (!CTrayDrawingScale::Require(nScale))
        return;
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择线槽:", ids, OstrelBridge::desc()) || ids.empty())
        return;
    std::wstring strBelow;
    if (!CGetInputUtil::GetString(L"\n请输入下标文字:", L"", strBelow))
        return;
    const CBridgeLabelText::Style style = CBridgeLabelText::Read();
    const cad::ObjectId styleId = COptionUtil::GetTextStyleId(style.strName.c_str());
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<OstrelBridge> bridge(id, cad::OpenMode::forWrite);
        if (bridge.openStatus() != cad::Status::ok)
            continue;
        const std::wstring strLine = CBridgeLabelText::Line(bridge.object(), nScale);
        const cad::Point3d ptAnchor = bridge->GetCenterPoint();
        // The text and centre have been read by now, so the run is closed before its leader is
        // created and posted.
        bridge.close();
        // The leader's first leg is 15 units long at 45 degrees, so it moves about 10.6 units in
        // both x and y.
        const double dStep = kBatchLabelRise * std::cos(std::numbers::pi / 4);
        const cad::Point3d ptSecond(ptAnchor.x + dStep, ptAnchor.y + dStep, ptAnchor.z);
        // The shoulder fits the wider of the two texts plus half a text height: widths of 30 and
        // 20 with a height of 3 give 31.5.
        const double dShoulder = std::max(CBridgeLabelText::TextWidth(strLine, style),
                                          CBridgeLabelText::TextWidth(strBelow, style)) +
                                 0.5 * style.dHeight;
        auto* pLeader = new OstrelLeader(ptAnchor, ptSecond, dShoulder, style.dHeight, style.dWidthFactor, {strLine},
                                         {strBelow});
        pLeader->SetTextStyle(styleId);
        CDwgDatabaseUtil::PostToModelSpace(pLeader, CTrayLayerName::Label().c_str());
    }
}
