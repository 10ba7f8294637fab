/*
 * Loads and saves the batch split settings through one key table, so both directions use the same
 * key names and members.
 */
#include "compare/CSplitSettings.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"

namespace {

constexpr const wchar_t* kSplitSection = L"SplitDwgDlg";

} // namespace

std::wstring CSplitSettings::GetFilePath()
{
    return CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance()) + L"/DwgCompare.ini";
}

CIniKeyTable CSplitSettings::Keys()
{
    // The table is bound to this object's own members, so it must not outlive the object.
    CIniKeyTable keys(kSplitSection);
    keys.Text(L"DwgList", m_strDwgList)
        .Integer(L"splitMode", m_nSplitMode)
        .Text(L"LayerName", m_strLayerName)
        .Text(L"BlockName", m_strBlockName)
        .Text(L"dwgNumberRule", m_strNumberRule);
    return keys;
}

void CSplitSettings::Load(const std::wstring& path)
{
    Keys().Load(CIniFile(path));
    // A value outside 0 to 3, such as 7 from a hand-edited file, becomes 0, so the dialog has a
    // radio to check.
    if (m_nSplitMode < kPolylinesOnLayer || m_nSplitMode > kPlotLayouts)
        m_nSplitMode = kPolylinesOnLayer;
}

void CSplitSettings::Save(const std::wstring& path) const
{
    // The key table binds values it may load into; saving only reads a copy.
    CSplitSettings saved(*this);
    saved.Keys().Save(CIniFile(path));
}
