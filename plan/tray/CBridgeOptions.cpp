/*
 * One key table ties the options to their keys, and both Load and Save go through it, so a key
 * added there is read and written alike.
 */
#include "plan/tray/CBridgeOptions.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"

namespace {
constexpr const wchar_t* kBridgeOptionSection = L"BridgeOptionDlg";
}

CIniKeyTable CBridgeOptions::Keys()
{
    // The entries bind this object's own members, so the table is for use only while the object
    // lives.
    CIniKeyTable keys(kBridgeOptionSection);
    keys.Integer(L"CornerStyle", CornerStyle)
        .Flag(L"ShowSegLine", ShowSegLine)
        .Number(L"SegLength", SegLength, 2)
        .Flag(L"ShowCenterLine", ShowCenterLine)
        .Number(L"LineWidth", LineWidth, 2)
        .Number(L"CenterLineWidth", CenterLineWidth, 2)
        .Integer(L"CenterLineColorIndex", CenterLineColorIndex)
        .Flag(L"bDrawCap", DrawCap);
    return keys;
}

void CBridgeOptions::Load()
{
    Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
}

void CBridgeOptions::Save() const
{
    // The key table binds values it may load into; saving only reads a copy.
    CBridgeOptions saved(*this);
    saved.Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
}
