/*
 * Loads and saves the two default drawing scales in the settings file. Read and Write both build
 * their key table with DwgScaleKeys, so the section and key names stay the same in both
 * directions.
 */
#include "main/shell/CDwgScaleSettings.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"

namespace {

constexpr const wchar_t* kDwgScaleSection = L"SetDwgScaleDlg";
CIniKeyTable DwgScaleKeys(int& nInfoScale, int& nLabelScale)
{
    CIniKeyTable keys(kDwgScaleSection);
    keys.Integer(L"InfoDwgScale", nInfoScale).Integer(L"LabelDwgScale", nLabelScale);
    return keys;
}

} // namespace

void CDwgScaleSettings::Read(int& nInfoScale, int& nLabelScale)
{
    DwgScaleKeys(nInfoScale, nLabelScale).Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
}

void CDwgScaleSettings::Write(int nInfoScale, int nLabelScale)
{
    DwgScaleKeys(nInfoScale, nLabelScale).Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
}
