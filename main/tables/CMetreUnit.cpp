/*
 * Finds which spelling of the metre the catalogue uses. Trays, conduits and cables are searched in
 * that order, and the first metre row decides, so the order settles which form wins when the
 * catalogue mixes them.
 */
#include "main/tables/CMetreUnit.h"

#include "appcommon/projectdb/CBridge.h"
#include "appcommon/projectdb/CBridgeDbUtil.h"
#include "appcommon/projectdb/CCable.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CPipe.h"
#include "appcommon/projectdb/CPipeDbUtil.h"

#include <algorithm>
#include <vector>

namespace {

// The unit of the first row in metres, or empty.
template <class Row> std::wstring FirstMetreUnit(const std::vector<Row>& rows)
{
    const auto found =
        std::find_if(rows.begin(), rows.end(), [](const Row& row) { return CMetreUnit::IsMetre(row.Unit); });
    // Returns the unit as the row spells it: units "t", "M", "m" give "M".
    return found == rows.end() ? std::wstring() : found->Unit;
}

} // namespace

bool CMetreUnit::IsMetre(const std::wstring& strUnit)
{
    return strUnit == L"m" || strUnit == L"M" || strUnit == L"米";
}

std::wstring CMetreUnit::CatalogueForm()
{
    std::vector<CBridge> bridges;
    CBridgeDbUtil::GetBridges(true, bridges);
    std::wstring strForm = FirstMetreUnit(bridges);
    // The next catalogue table is read only when the ones before had no metre row.
    if (strForm.empty()) {
        std::vector<CPipe> pipes;
        CPipeDbUtil::GetPipes(true, pipes);
        strForm = FirstMetreUnit(pipes);
    }
    if (strForm.empty()) {
        std::vector<CCable> cables;
        CCableDbUtil::GetCables(true, cables);
        strForm = FirstMetreUnit(cables);
    }
    return strForm.empty() ? L"米" : strForm;
}
