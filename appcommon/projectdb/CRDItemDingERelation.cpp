/*
 * Writes one link between a design item and a pricing norm as a new row, with its values bound as
 * parameters.
 */
#include "appcommon/projectdb/CRDItemDingERelation.h"

#include "appcommon/projectdb/CSqliteStatement.h"

// Of the norm only DingEID is stored; RDItemDingERelationID is not in the column list, so the
// table assigns it.
int CRDItemDingERelation::Insert(CSqliteDatabase* pDatabase) const
{
    CSqliteStatement statement(L"Insert Into RDItemDingERelation(DingEID, Formula, RDItemID, RDItemType) Values "
                               L"(@DingEID, @Formula, @RDItemID, @RDItemType)",
                               pDatabase);
    statement.AddIntParameter(L"@DingEID", DingE.DingEID);
    statement.AddTextParameter(L"@Formula", Formula);
    statement.AddIntParameter(L"@RDItemID", RDItemID);
    statement.AddIntParameter(L"@RDItemType", RDItemType);
    return statement.ExecuteInsert();
}
