/*
 * Runs a row change and the matching relation changes in one transaction on a connection opened
 * for the call. Insert and Update leave without committing when a step fails, so the partial work
 * is dropped with the transaction.
 */
#include "appcommon/projectdb/CDesignItemWriter.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CRDItemRelationWriter.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

CDesignItemWriter::~CDesignItemWriter() = default;

int CDesignItemWriter::Insert(const RowInsert& insertRow, std::vector<CRDItemDingERelation>& dingERelations,
                              std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Declared after the database so that it is destroyed first, while the connection is still
    // open.
    CSqliteTransaction transaction(database);
    const int id = insertRow(&database);
    // The relations need the id the insert has just produced, so the row must come first.
    if (id < 1 || !CRDItemRelationWriter::InsertRelations(&database, id, dingERelations, sbclRelations))
        return 0;
    return transaction.Commit() ? id : 0;
}

bool CDesignItemWriter::Update(const RowUpdate& updateRow, int itemId, int itemType,
                               std::vector<CRDItemDingERelation>& dingERelations,
                               std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteTransaction transaction(database);
    // Stopping here keeps relations from being stored for an item that has no row.
    if (!updateRow(&database))
        return false;
    const bool written =
        CRDItemRelationWriter::ReplaceRelations(&database, itemId, itemType, dingERelations, sbclRelations);
    return written && transaction.Commit();
}

bool CDesignItemWriter::Delete(const std::wstring& deleteSql, int itemId, int itemType)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteTransaction transaction(database);
    CRDItemRelationWriter::DeleteRelations(&database, itemId, itemType);
    CSqliteStatement statement(deleteSql, &database);
    statement.AddIntParameter(L"@ItemID", itemId);
    const bool deleted = statement.ExecuteNonQuery() > 0;
    // The commit stands first so that it runs even when no row was deleted; in the other order,
    // leftover relations of a missing row would stay.
    return transaction.Commit() && deleted;
}
