#include "compare/CCompareOptionFile.h"

#include "compare/CCompareOption.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"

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

CIniKeyTable CCompareOptionFile::Keys(Values& values)
{
    CIniKeyTable keys(kSection);
    const std::array<const wchar_t*, kFlagCount> flagKeys{L"Layer", L"Color", L"LineType", L"LineWidth", L"FontType"};
    for (int flag = 0; flag < kFlagCount; ++flag)
        keys.Integer(flagKeys[flag], values.flags[flag]);
    keys.Integer(L"PrecisionIndex", values.precisionIndex).Text(L"Precision", values.precision);
    return keys;
}

void CCompareOptionFile::Read(const std::wstring& path, CCompareOption& option)
{
    Values values;
    for (int flag = 0; flag < kFlagCount; ++flag)
        if (kOptionFlags[flag])
            values.flags[flag] = option.*kOptionFlags[flag] ? 1 : 0;
    Keys(values).Load(CIniFile(path));
    for (int flag = 0; flag < kFlagCount; ++flag)
        if (kOptionFlags[flag])
            option.*kOptionFlags[flag] = values.flags[flag] == 1;
    // A precision of zero or below would make no two entities equal: a value
    // edited by hand into one keeps what the option held.
    if (CConvertUtil::ToDouble(values.precision) > 0)
        option.m_dPrecision = CConvertUtil::ToDouble(values.precision);
}
