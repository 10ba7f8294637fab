#include "plan/tray/CBridgeOptions.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CIniFile.h"

namespace {
constexpr const wchar_t* kBridgeOptionSection = L"BridgeOptionDlg";
}

void CBridgeOptions::Load()
{
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.GetValueOfKey(kBridgeOptionSection, L"CornerStyle", CornerStyle);
    ini.GetValueOfKey(kBridgeOptionSection, L"ShowSegLine", ShowSegLine);
    ini.GetValueOfKey(kBridgeOptionSection, L"SegLength", SegLength);
    ini.GetValueOfKey(kBridgeOptionSection, L"ShowCenterLine", ShowCenterLine);
    ini.GetValueOfKey(kBridgeOptionSection, L"LineWidth", LineWidth);
    ini.GetValueOfKey(kBridgeOptionSection, L"CenterLineWidth", CenterLineWidth);
    int colorIndex = CenterLineColorIndex;
    ini.GetValueOfKey(kBridgeOptionSection, L"CenterLineColorIndex", colorIndex);
    CenterLineColorIndex = colorIndex;
    ini.GetValueOfKey(kBridgeOptionSection, L"bDrawCap", DrawCap);
}

void CBridgeOptions::Save() const
{
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.SetValueOfKey(kBridgeOptionSection, L"CornerStyle", CornerStyle);
    ini.SetValueOfKey(kBridgeOptionSection, L"ShowSegLine", ShowSegLine ? 1 : 0);
    ini.SetValueOfKey(kBridgeOptionSection, L"SegLength", SegLength, 2);
    ini.SetValueOfKey(kBridgeOptionSection, L"ShowCenterLine", ShowCenterLine ? 1 : 0);
    ini.SetValueOfKey(kBridgeOptionSection, L"LineWidth", LineWidth, 2);
    ini.SetValueOfKey(kBridgeOptionSection, L"CenterLineWidth", CenterLineWidth, 2);
    ini.SetValueOfKey(kBridgeOptionSection, L"CenterLineColorIndex", static_cast<int>(CenterLineColorIndex));
    ini.SetValueOfKey(kBridgeOptionSection, L"bDrawCap", DrawCap ? 1 : 0);
}
