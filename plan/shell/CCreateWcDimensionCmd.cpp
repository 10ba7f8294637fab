/*
 * Collects the label contents in a modal dialog, reads the text and layer settings once, then
 * places labels in a loop of picks. The items and settings stay the same through the loop; the
 * points, the length and the rotation are worked out for each label. Cancelling the dialog leaves
 * before any text style or layer is created.
 */
#include "plan/shell/CCreateWcDimensionCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "plan/shell/CAddGroupDimensionDlg.h"

#include "appcommon/CDimensionItemUtil.h"
#include "appcommon/COptionUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"

#include "entities/device/OstrelWcDimension.h"

#include "host/database/Database.h"
#include "host/geometry/Vector2d.h"
#include "host/geometry/Vector3d.h"
#include "host/ui/ResourceScope.h"

#include <algorithm>
#include <numbers>

namespace {

// The two points of one label; false when a pick is cancelled.
bool GroupLabelPickPoints(bool leadLine, cad::Point3d& start, cad::Point3d& end)
{
    // Without a lead line both points are the same, which LabelRotation relies on to treat the
    // label as not leftward.
    if (!leadLine) {
        if (!CGetPointUtil::GetPoint(L"\n拾取插入点:", start))
            return false;
        end = start;
        return true;
    }
    return CGetPointUtil::GetPoint(L"\n拾取起点:", start) && CGetPointUtil::GetPoint(start, L"\n拾取终点:", end);
}

} // namespace

double CCreateWcDimensionCmd::LabelRotation(const cad::Point3d& ptStart, const cad::Point3d& ptEnd)
{
    // The direction is taken in world coordinates because the label is stored there, while left
    // and right are judged in the user system. With the user X axis at 30 degrees, an end point to
    // the left gives 210 degrees; equal x values keep 30. The result is in radians.
    const cad::Vector3d xAxis = CConvertUtil::UcsToWcsVector(cad::Vector3d::kXAxis);
    const double angle = cad::Vector2d(xAxis.x, xAxis.y).angle();
    const bool leftward = CConvertUtil::WcsToUcsPoint(ptEnd).x < CConvertUtil::WcsToUcsPoint(ptStart).x;
    return leftward ? angle + std::numbers::pi : angle;
}

void CCreateWcDimensionCmd::Execute()
{
    CAddGroupDimensionDlg dialog;
    {
        // The block ends the resource scope as soon as the dialog closes, before the picks in the
        // drawing begin.
        cad::ResourceScope resources(cad::thisModuleResources());
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
    }
    std::wstring style = L"Standard";
    double height = 3.5;
    double widthFactor = 0.7;
    int colorIndex = 2;
    COptionUtil::GetDimensionTextOption(true, style, height, widthFactor, colorIndex);
    // The style has to exist before the loop looks it up by name for its id.
    COptionUtil::AddTextStyleIfMissing(style.c_str());
    std::wstring layer = L"标注";
    COptionUtil::GetDimensionLayer(layer);
    CLayerUtil::CreateIfNotExist(layer, 7, cad::workingDatabase());

    const CGroupDimensionItems items = dialog.GetEditItems();

    cad::Point3d start;
    cad::Point3d end;
    while (GroupLabelPickPoints(items.HasLeadLine, start, end)) {
        const cad::ObjectId styleId = CTextStyleUtil::GetAt(style, cad::workingDatabase());
        // The wider of the two item lists sets the length, with 0.3 of the text height added:
        // widths of 20 and 14 at height 3.5 give 21.05.
        const double length =
            std::max(CDimensionItemUtil::GetMaxTextWidth(items.TopItems, height, widthFactor, styleId),
                     CDimensionItemUtil::GetMaxTextWidth(items.BottomItems, height, widthFactor, styleId)) +
                              0.3 * height;
        auto* label = new OstrelWcDimension(start, end, length, height, widthFactor, OstrelWcDimension::kStartEnd,
                                            styleId, items.HasLeadLine, items.TopItems, items.BottomItems);
        label->setColorIndex(colorIndex);
        label->SetRotation(LabelRotation(start, end));
        label->SetSubSystemName(items.SubSystem.c_str());
        CDwgDatabaseUtil::PostToCurrentLayout(label, layer.c_str());
    }
}

void RunCreateWcDimension()
{
    RunPlanCommand<CCreateWcDimensionCmd>();
}
