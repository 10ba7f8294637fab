/*
 * Builds the quantity table's default headers and, from them, its output columns, and reads the
 * decimals out of a column's pattern. Column keys are header positions, so they shift by one with
 * the legend setting.
 */
#include "main/tables/CMaterialOffUtil.h"

#include "appcommon/CAppConfigUtil.h"
#include "common/base/CStringUtil.h"

namespace {
constexpr const wchar_t* kLegendHeader = L"图例";
}

CMaterialOffUtil::~CMaterialOffUtil() = default;

std::vector<std::wstring> CMaterialOffUtil::GetDefaultColumnNames()
{
    std::vector<std::wstring> names{L"序号"};
    if (CAppConfigUtil::GetGcslTableLegendColumn())
        names.push_back(kLegendHeader);
    names.insert(names.end(), {L"工程名称", L"规格及型号", L"单位", L"数量", L"备注"});
    return names;
}

COutputColumnMap CMaterialOffUtil::GetDefaultOutputColumns()
{
    const std::vector<std::wstring> names = GetDefaultColumnNames();
    const int n = static_cast<int>(names.size());
    COutputColumnMap columns;
    for (int i = 0; i < n; ++i) {
        // Skipping the legend leaves a gap in the keys: with it they are 0, 2, 3, 4, 5, 6, without
        // it 0 to 5.
        if (CStringUtil::CompareNoCase(names[i], kLegendHeader) == 0)
            continue;
        // n - 2 is the quantity column in both layouts: 5 of seven headers, 4 of six.
        const int nAlignment = (i == 0 || i == n - 2) ? 0 : 1;
        columns[i] = COutputColumn(i, names[i], L"0.00", nAlignment);
    }
    return columns;
}

bool CMaterialOffUtil::GetColumnPrecision(const COutputColumnMap& outputColumns, int nKey, int& nDecimals)
{
    const auto found = outputColumns.find(nKey);
    if (found == outputColumns.end())
        return false;
    const std::wstring& pattern = found->second.m_strPrecision;
    const std::size_t dot = pattern.find(L'.');
    // For "0.00" the dot is at 1 and the size 4, so 4 - 1 - 1 = 2 decimals; "0." gives 0.
    nDecimals = (dot == std::wstring::npos || dot == 0) ? 0 : static_cast<int>(pattern.size() - dot - 1);
    return true;
}
