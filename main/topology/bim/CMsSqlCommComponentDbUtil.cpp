/*
 * Stores the component records of equipment in Tbl_CommComponent through one shared table
 * description. Inserts and updates work on whole records, alone or, through InsertAll, as a list
 * on the caller's connection. Removal goes by the owning equipment instead of by the component's
 * own key.
 */
#include "main/topology/bim/CMsSqlCommComponentDbUtil.h"

#include "main/topology/bim/CBimTable.h"

#include "host/platform/Format.h"

namespace {

const CBimTable<CBIMCommComponent>& CommComponentBimTable()
{
    using R = CBIMCommComponent;
    // CompId is the key, while EqId is an ordinary column that ties the component to its
    // equipment; the lambda names the CompId that is already present.
    static const CBimTable<R> table(
        L"Tbl_CommComponent",
        {BimText(L"CompClsCode", &R::CompClsCode), BimText(L"CompId", &R::CompId), BimText(L"CompName", &R::CompName),
         BimText(L"EqId", &R::EqId)},
        {BimText(L"CompId", &R::CompId)},
        [](const R& row) { return cad::format(L"\n表Tbl_CommComponent已存在CompId为%s的记录.", row.CompId.c_str()); });
    return table;
}

} // namespace

CMsSqlCommComponentDbUtil::~CMsSqlCommComponentDbUtil() = default;

bool CMsSqlCommComponentDbUtil::Insert(const CBIMCommComponent& record)
{
    return CommComponentBimTable().Insert(record);
}

bool CMsSqlCommComponentDbUtil::Insert(const CBIMCommComponent& record, CBimConnection& connection)
{
    return CommComponentBimTable().Insert(record, connection);
}

void CMsSqlCommComponentDbUtil::InsertAll(const std::vector<CBIMCommComponent>& records, CBimConnection& connection)
{
    // The step for a record is the connection overload above, and its answer is not passed on.
    CBimTable<CBIMCommComponent>::InsertAll(
        records, connection, [](const CBIMCommComponent& record, CBimConnection& batch) { Insert(record, batch); });
}

bool CMsSqlCommComponentDbUtil::Update(const CBIMCommComponent& record)
{
    return CommComponentBimTable().Update(record);
}

// EqId is not the key here, so one call can match several components, or none.
bool CMsSqlCommComponentDbUtil::DeleteByEqId(const std::wstring& strEqId)
{
    return CommComponentBimTable().DeleteWhere(L"EqId", strEqId);
}
