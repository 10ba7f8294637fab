#include "compare/CCompareOptionFile.h"

#include "compare/CCompareOption.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"

namespace {

void ReadFlag(const CIniFile& ini, const wchar_t* key, bool& flag)
{
    int value = 0;
    if (ini.GetValueOfKey(CCompareOptionFile::kSection, key, value))
        flag = value == 1;
}

} // namespace

std::wstring CCompareOptionFile::GetFilePath()
{
    return CAppDirectoryUtil::GetCurrentDirectoryW(ThisModuleInstance()) + L"/DwgCompare.ini";
}

void CCompareOptionFile::Read(CCompareOption& option) { Read(GetFilePath(), option); }

void CCompareOptionFile::Read(const std::wstring& path, CCompareOption& option)
{
    const CIniFile ini(path);
    ReadFlag(ini, L"Layer", option.m_bLayer);
    ReadFlag(ini, L"Color", option.m_bColor);
    ReadFlag(ini, L"LineType", option.m_bLineType);
    ReadFlag(ini, L"LineWidth", option.m_bLineWeight);
    std::wstring precision;
    // A precision of zero or below would make no two entities equal: a value
    // edited by hand into one keeps what the option held.
    if (ini.GetValueOfKey(kSection, L"Precision", precision, 1000) && CConvertUtil::ToDouble(precision) > 0)
        option.m_dPrecision = CConvertUtil::ToDouble(precision);
}
