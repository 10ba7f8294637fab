/*
 * Replaces the shown menu with one of the kind the user picks.
 */
#include "screenmenu/CShowScreenMenuCmd.h"

#include "screenmenu/ScreenMenuForms.h"

#include "common/base/CIniFile.h"
#include "common/drawing/CGetInputUtil.h"

CShowScreenMenuCmd::~CShowScreenMenuCmd() = default;

void CShowScreenMenuCmd::Execute()
{
    ScreenMenuForms& forms = ScreenMenuForms::Instance();
    forms.CloseShownForm();
    int kind = 0;
    // Without an answer the setting is unchanged, but the old menu is already closed.
    if (!CGetInputUtil::GetKeyword(L"\n输入菜单类型[侧面屏幕菜单(P)/下拉菜单(X)]", L"P X", L"侧面屏幕菜单(P)", 0, kind))
        return;
    // Stored first, because DisplayScreenMenu is not passed the kind.
    CIniFile(ScreenMenuForms::SettingPath())
        .SetValueOfKey(ScreenMenuForms::kSettingSection, ScreenMenuForms::kSettingKey, kind);
    forms.DisplayScreenMenu();
}
