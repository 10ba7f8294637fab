/*
 * Stores the terminal records of components in Tbl_CommTerminal and finds the equipment whose id
 * is also a terminal id. Inserts, updates and deletes pass to one shared table description, with
 * InsertAll repeating the connection overload of Insert over a list. EquipmentIdsWithTerminal
 * compares that table with an equipment table the caller names.
 */
#include "main/topology/bim/CMsSqlCommTerminalDbUtil.h"

#include "main/topology/bim/CBimTable.h"

#include "host/platform/Format.h"

namespace {

const CBimTable<CBIMCommTerminal>& CommTerminalBimTable()
{
    using R = CBIMCommTerminal;
    // TerId is the key; CompId only links the terminal to its component and may repeat.
    static const CBimTable<R> table(
        L"Tbl_CommTerminal",
        {BimText(L"CompId", &R::CompId), BimText(L"FullName", &R::FullName), BimText(L"TerId", &R::TerId),
         BimText(L"TerName", &R::TerName)},
        {BimText(L"TerId", &R::TerId)},
        [](const R& row) { return cad::format(L"\n表Tbl_CommTerminal已存在TerId为%s的记录.", row.TerId.c_str()); });
    return table;
}

} // namespace

CMsSqlCommTerminalDbUtil::~CMsSqlCommTerminalDbUtil() = default;

bool CMsSqlCommTerminalDbUtil::Insert(const CBIMCommTerminal& record) { return CommTerminalBimTable().Insert(record); }

bool CMsSqlCommTerminalDbUtil::Insert(const CBIMCommTerminal& record, CBimConnection& connection)
{
    return CommTerminalBimTable().Insert(record, connection);
}

void CMsSqlCommTerminalDbUtil::InsertAll(const std::vector<CBIMCommTerminal>& records, CBimConnection& connection)
{
    CBimTable<CBIMCommTerminal>::InsertAll(
        records, connection, [](const CBIMCommTerminal& record, CBimConnection& batch) { Insert(record, batch); });
}

bool CMsSqlCommTerminalDbUtil::Update(const CBIMCommTerminal& record) { return CommTerminalBimTable().Update(record); }

// Deletes by the link to the component, so more than one terminal can match.
bool CMsSqlCommTerminalDbUtil::DeleteByCompId(const std::wstring& strCompId)
{
    return CommTerminalBimTable().DeleteWhere(L"CompId", strCompId);
}

// The match works only where equipment and terminal share an id: equipment "E1" is answered when a
// terminal "E1" exists. The table name comes from the caller, so one method serves several
// equipment tables.
std::vector<std::wstring> CMsSqlCommTerminalDbUtil::EquipmentIdsWithTerminal(const wchar_t* szEquipmentTable,
                                                                            CBimConnection& connection)
{
    return CommTerminalBimTable().MatchedValues(L"TerID", szEquipmentTable, L"EqId", connection);
}
