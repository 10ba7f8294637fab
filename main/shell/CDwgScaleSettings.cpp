#include "main/shell/CDwgScaleSettings.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"

namespace {

constexpr const wchar_t* kDwgScaleSection = L"SetDwgScaleDlg";
constexpr const wchar_t* kInfoScaleKey = L"InfoDwgScale";
constexpr const wchar_t* kLabelScaleKey = L"LabelDwgScale";

} // namespace

void CDwgScaleSettings::Read(int& nInfoScale, int& nLabelScale)
{
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.GetValueOfKey(kDwgScaleSection, kInfoScaleKey, nInfoScale);
    ini.GetValueOfKey(kDwgScaleSection, kLabelScaleKey, nLabelScale);
}

void CDwgScaleSettings::Write(int nInfoScale, int nLabelScale)
{
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.SetValueOfKey(kDwgScaleSection, kInfoScaleKey, nInfoScale);
    ini.SetValueOfKey(kDwgScaleSection, kLabelScaleKey, nLabelScale);
}
