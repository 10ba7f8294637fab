/*
 * Writes one relation as a new row, with each value bound by name.
 */
#include "appcommon/projectdb/CRDItemSBCLRelation.h"

#include "appcommon/projectdb/CSqliteStatement.h"

int CRDItemSBCLRelation::Insert(CSqliteDatabase* pDatabase) const
{
    CSqliteStatement statement(L"Insert Into RDItemSBCLRelation(Formula, RDItemID, RDItemType, SBCLID) Values "
                               L"(@Formula, @RDItemID, @RDItemType, @SBCLID)",
                               pDatabase);
    statement.AddTextParameter(L"@Formula", Formula);
    statement.AddIntParameter(L"@RDItemID", RDItemID);
    statement.AddIntParameter(L"@RDItemType", RDItemType);
    // Of the material just the id is stored, so its SBCL row must exist for the joins to find it
    // later.
    statement.AddIntParameter(L"@SBCLID", SBCL.SBCLID);
    return statement.ExecuteInsert();
}
