/*
 * Stores protection pipe records in Tbl_IndoorPrtPipe through one shared table description. The
 * methods add no checks of their own: single-record calls hand their arguments to
 * IndoorPrtPipeBimTable, and InsertAll sends a list through the connection overload of Insert.
 */
#include "main/topology/bim/CMsSqlIndoorPrtPipeDbUtil.h"

#include "main/topology/bim/CBimTable.h"

#include "host/platform/Format.h"

namespace {

const CBimTable<CBIMIndoorPrtPipe>& IndoorPrtPipeBimTable()
{
    using R = CBIMIndoorPrtPipe;
    // The static is set up on the first call and shared by later ones. PipeId is the key and
    // PipeDiameter the one column bound as a number.
    static const CBimTable<R> table(
        L"Tbl_IndoorPrtPipe",
        {BimText(L"ClsCode", &R::ClsCode), BimText(L"InstMethod", &R::InstMethod),
         BimPosition(L"InstPosition", &R::InstPosition), BimDouble(L"PipeDiameter", &R::PipeDiameter),
         BimText(L"PipeId", &R::PipeId), BimText(L"PipeName", &R::PipeName)},
        {BimText(L"PipeId", &R::PipeId)},
        [](const R& row) { return cad::format(L"\n表Tbl_IndoorPrtPipe已存在PipeId为%s的记录", row.PipeId.c_str()); });
    return table;
}

} // namespace

CMsSqlIndoorPrtPipeDbUtil::~CMsSqlIndoorPrtPipeDbUtil() = default;

bool CMsSqlIndoorPrtPipeDbUtil::Insert(const CBIMIndoorPrtPipe& record)
{
    return IndoorPrtPipeBimTable().Insert(record);
}

bool CMsSqlIndoorPrtPipeDbUtil::Insert(const CBIMIndoorPrtPipe& record, CBimConnection& connection)
{
    return IndoorPrtPipeBimTable().Insert(record, connection);
}

void CMsSqlIndoorPrtPipeDbUtil::InsertAll(const std::vector<CBIMIndoorPrtPipe>& records, CBimConnection& connection)
{
    // The callback uses the connection it is handed, named batch, instead of capturing the outer
    // one, and ignores the bool from Insert.
    CBimTable<CBIMIndoorPrtPipe>::InsertAll(
        records, connection, [](const CBIMIndoorPrtPipe& record, CBimConnection& batch) { Insert(record, batch); });
}

bool CMsSqlIndoorPrtPipeDbUtil::Update(const CBIMIndoorPrtPipe& record)
{
    return IndoorPrtPipeBimTable().Update(record);
}

// Only the id is needed; the column name must stay the same as the key column in the description
// above.
bool CMsSqlIndoorPrtPipeDbUtil::Delete(const std::wstring& strPipeId)
{
    return IndoorPrtPipeBimTable().DeleteWhere(L"PipeId", strPipeId);
}
