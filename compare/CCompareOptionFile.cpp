#include "compare/CCompareOptionFile.h"

#include "compare/CCompareOption.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"

namespace {

// The option's member of each flag; the font type takes no part in a
// comparison.
constexpr std::array<bool CCompareOption::*, CCompareOptionFile::kFlagCount> kOptionFlags{
    &CCompareOption::m_bLayer, &CCompareOption::m_bColor, &CCompareOption::m_bLineType,
    &CCompareOption::m_bLineWeight, nullptr};

} // namespace

std::wstring CCompareOptionFile::GetFilePath()
{
    return CAppDirectoryUtil::GetCurrentDirectoryW(ThisModuleInstance()) + L"/DwgCompare.ini";
}

void CCompareOptionFile::Read(CCompareOption& option) { Read(GetFilePath(), option); }

void CCompareOptionFile::Read(const std::wstring& path, CCompareOption& option)
{
    const CIniFile ini(path);
    for (int flag = 0; flag < kFlagCount; ++flag) {
        int value = 0;
        if (kOptionFlags[flag] && ini.GetValueOfKey(kSection, kFlagKeys[flag], value))
            option.*kOptionFlags[flag] = value == 1;
    }
    std::wstring precision;
    // A precision of zero or below would make no two entities equal: a value
    // edited by hand into one keeps what the option held.
    if (ini.GetValueOfKey(kSection, kPrecisionKey, precision, 1000) && CConvertUtil::ToDouble(precision) > 0)
        option.m_dPrecision = CConvertUtil::ToDouble(precision);
}
