#include "compare/CSplitSettings.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CIniFile.h"

namespace {

constexpr const wchar_t* kSplitSection = L"SplitDwgDlg";

} // namespace

std::wstring CSplitSettings::GetFilePath()
{
    return CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance()) + L"/DwgCompare.ini";
}

void CSplitSettings::Load(const std::wstring& path)
{
    const CIniFile ini(path);
    ini.GetValueOfKey(kSplitSection, L"DwgList", m_strDwgList);
    ini.GetValueOfKey(kSplitSection, L"splitMode", m_nSplitMode);
    ini.GetValueOfKey(kSplitSection, L"LayerName", m_strLayerName);
    ini.GetValueOfKey(kSplitSection, L"BlockName", m_strBlockName);
    ini.GetValueOfKey(kSplitSection, L"dwgNumberRule", m_strNumberRule);
    if (m_nSplitMode < kPolylinesOnLayer || m_nSplitMode > kPlotLayouts)
        m_nSplitMode = kPolylinesOnLayer;
}

void CSplitSettings::Save(const std::wstring& path) const
{
    const CIniFile ini(path);
    ini.SetValueOfKey(kSplitSection, L"DwgList", m_strDwgList);
    ini.SetValueOfKey(kSplitSection, L"splitMode", m_nSplitMode);
    ini.SetValueOfKey(kSplitSection, L"LayerName", m_strLayerName);
    ini.SetValueOfKey(kSplitSection, L"BlockName", m_strBlockName);
    ini.SetValueOfKey(kSplitSection, L"dwgNumberRule", m_strNumberRule);
}
