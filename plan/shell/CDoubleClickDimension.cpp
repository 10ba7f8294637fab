/*
 * Loads a label's values into the group label dialog and writes them back on OK. The edit runs
 * inside CDoubleClickEditFrame, and a cancelled dialog returns before the first setter.
 */
#include "plan/shell/CDoubleClickDimension.h"

#include "plan/shell/CAddGroupDimensionDlg.h"
#include "appcommon/CDoubleClickEditFrame.h"

#include "common/drawing/CTextStyleUtil.h"

#include "entities/device/OstrelWcDimension.h"

#include "host/database/Database.h"
#include "host/editor/SelectionSets.h"

void CDoubleClickDimension::startEdit(cad::Entity* pEnt, cad::Point3d)
{
    if (auto* label = OstrelWcDimension::cast(pEnt))
        CDoubleClickEditFrame::Run(label, [label] { EditLabel(label); });
    // Runs for entities that are not group labels too, so the selection is cleared either way.
    cad::ssSetFirst(nullptr);
}

void CDoubleClickDimension::finishEdit() {}

void CDoubleClickDimension::EditLabel(OstrelWcDimension* pLabel)
{
    // Read once, so the division before the dialog and the multiplication after it use the same
    // factor: a height of 350 at scale 100 shows as 3.5 and returns as 350.
    const int scale = CDoubleClickEditFrame::LabelScale();
    std::vector<CDimensionItem> top;
    std::vector<CDimensionItem> bottom;
    pLabel->GetAllDimensionItems(top, bottom);
    std::wstring styleName;
    CTextStyleUtil::GetName(pLabel->GetTextStyle(), styleName);

    CAddGroupDimensionDlg dialog;
    dialog.SetEditItems(top, bottom, pLabel->HasLeadLine() ? 1 : 0, pLabel->GetSubSystemName());
    dialog.SetTextStyle(styleName, pLabel->GetTextHeight() / scale, pLabel->GetWidthFactor());
    if (dialog.doModal() != cad::Dialog::kOk)
        return;

    const CTextStyleChoice style = dialog.GetTextStyle();
    const CGroupDimensionItems items = dialog.GetEditItems();
    pLabel->SetDimensionItems(items.TopItems, items.BottomItems);
    pLabel->SetTextStyle(CTextStyleUtil::GetAt(style.StyleName, cad::workingDatabase()));
    pLabel->SetTextHeight(style.TextHeight * scale);
    pLabel->SetWidthFactor(style.WidthFactor);
    pLabel->SetSubSystemName(items.SubSystem.c_str());
    // Comes last, when the items, style, height and width factor are all in place.
    pLabel->UpdateLength();
}
