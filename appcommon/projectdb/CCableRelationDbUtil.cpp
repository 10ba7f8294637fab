/*
 * Reads and writes the links between sub-systems and cable types. Most calls open their own
 * connection to the project database; DeleteRelationsOfCable works on the caller's, so that it can
 * join a larger transaction. Replacing a sub-system's list is a delete followed by inserts inside
 * one transaction, with the same row insert that single relations use.
 */
#include "appcommon/projectdb/CCableRelationDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

namespace {

// Takes the sub-system first, the reverse of the public methods. Both are plain ints, so the
// compiler does not notice a swap.
int InsertSubSystemCableRow(CSqliteDatabase* pDatabase, int subSystemId, int cableId)
{
    CSqliteStatement statement(
        L"Insert Into SubSystemCableRelation(SubSystemID, CableID) Values (@SubSystemID, @CableID)", pDatabase);
    statement.AddIntParameter(L"@SubSystemID", subSystemId);
    statement.AddIntParameter(L"@CableID", cableId);
    return statement.ExecuteInsert();
}

} // namespace

CCableRelationDbUtil::~CCableRelationDbUtil() = default;

void CCableRelationDbUtil::GetCablesOfSubSystem(int subSystemId, std::vector<CCable>& cables)
{
    cables.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // The inner join leaves out relations whose cable has no row, and the Enabled condition those
    // whose cable is switched off; the relation rows themselves stay in the table.
    CSqliteStatement statement(L"Select r.SubSystemCableRelationID, r.SubSystemID, t.* From SubSystemCableRelation As "
                               L"r Inner Join Cable As t On r.CableID = t.CableID Where (((r.SubSystemID)=@SubSystem) "
                               L"AND ((t.Enabled)=@Enabled));",
                               &database);
    statement.AddIntParameter(L"@SubSystem", subSystemId);
    statement.AddBoolParameter(L"@Enabled", true);
    // The reader is a reference obtained from the statement, so the statement has to live until
    // the loop ends.
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read()) {
        CCable cable;
        cable.CableID = reader[L"CableID"].ToLong();
        cable.Name = reader[L"Name"].ToString();
        cable.Remark = reader[L"Remark"].ToString();
        cable.Spec = reader[L"Spec"].ToString();
        cable.Unit = reader[L"Unit"].ToString();
        cable.Enabled = reader[L"Enabled"].ToBool();
        cables.push_back(cable);
    }
}

int CCableRelationDbUtil::InsertRelation(int cableId, int subSystemId)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return InsertSubSystemCableRow(&database, subSystemId, cableId);
}

bool CCableRelationDbUtil::DeleteRelation(int cableId, int subSystemId)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Takes every row of the pair, so a cable listed twice for the sub-system goes completely with
    // one call.
    CSqliteStatement statement(
        L"Delete From SubSystemCableRelation Where CableId = @CableId And SubSystemID = @SubSystemID", &database);
    statement.AddIntParameter(L"@CableId", cableId);
    statement.AddIntParameter(L"@SubSystemID", subSystemId);
    return statement.ExecuteNonQuery() > 0;
}

// Does not commit anything itself; CCableDbUtil::DeleteCable calls it within its transaction.
// False also means that the cable had no relations, which is no failure there.
bool CCableRelationDbUtil::DeleteRelationsOfCable(int cableId, CSqliteDatabase* pDatabase)
{
    CSqliteStatement statement(L"Delete From SubSystemCableRelation Where CableID = @CableID", pDatabase);
    statement.AddIntParameter(L"@CableID", cableId);
    return statement.ExecuteNonQuery() > 0;
}

bool CCableRelationDbUtil::SetCablesOfSubSystem(int subSystemId, const std::vector<int>& cableIds)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Must begin before the delete, or a failed insert would leave the sub-system without its old
    // list.
    CSqliteTransaction transaction(database);
    CSqliteStatement statement(L"Delete From SubSystemCableRelation Where SubSystemID = @SubSystemID", &database);
    statement.AddIntParameter(L"@SubSystemID", subSystemId);
    // The row count is not checked, since a sub-system without cables so far deletes nothing. An
    // empty list ends here and just clears the sub-system.
    statement.ExecuteNonQuery();
    for (int cableId : cableIds) {
        // Leaving without Commit gives up the delete and the rows inserted so far. With old rows 4
        // and 9 and the list 9, 9, 2, a failure at 2 leaves 4 and 9; success leaves three rows.
        if (InsertSubSystemCableRow(&database, subSystemId, cableId) < 1)
            return false;
    }
    return transaction.Commit();
}
