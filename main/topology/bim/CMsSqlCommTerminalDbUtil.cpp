#include "main/topology/bim/CMsSqlCommTerminalDbUtil.h"

#include "main/topology/bim/CBimTable.h"

#include "host/platform/Format.h"

namespace {

const CBimTable<CBIMCommTerminal>& CommTerminalBimTable()
{
    using R = CBIMCommTerminal;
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

bool CMsSqlCommTerminalDbUtil::Insert(const CBIMCommTerminal& record, CDbConnection* pConnection)
{
    return CommTerminalBimTable().Insert(record, pConnection);
}

void CMsSqlCommTerminalDbUtil::InsertAll(const std::vector<CBIMCommTerminal>& records)
{
    CBimTable<CBIMCommTerminal>::InsertAll(
        records, [](const CBIMCommTerminal& record, CDbConnection* pConnection) { Insert(record, pConnection); });
}

bool CMsSqlCommTerminalDbUtil::Update(const CBIMCommTerminal& record) { return CommTerminalBimTable().Update(record); }

bool CMsSqlCommTerminalDbUtil::DeleteByCompId(const std::wstring& strCompId)
{
    return CommTerminalBimTable().DeleteWhere(L"CompId", strCompId);
}

std::vector<std::wstring> CMsSqlCommTerminalDbUtil::EquipmentIdsWithTerminal(const wchar_t* szEquipmentTable)
{
    return CommTerminalBimTable().MatchedValues(L"TerID", szEquipmentTable, L"EqId");
}
