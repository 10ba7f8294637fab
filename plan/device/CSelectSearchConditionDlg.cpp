/*
 * Turns a click on one of six buttons into a search code and closes the dialog.
 */
#include "plan/device/CSelectSearchConditionDlg.h"

#include <array>
#include <utility>

CSelectSearchConditionDlg::CSelectSearchConditionDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    constexpr std::array<std::pair<int, int>, 6> kConditionButtons{
        {{622, 1}, {623, 2}, {624, 3}, {625, 4}, {550, 5}, {626, 6}}};
    // Each handler copies its code, as the table is gone once the constructor returns.
    for (const auto& [button, condition] : kConditionButtons)
        bindClicked(button, [this, chosen = condition] {
            m_nCondition = chosen;
            endDialog(kOk);
        });
}

CSelectSearchConditionDlg::~CSelectSearchConditionDlg() = default;
