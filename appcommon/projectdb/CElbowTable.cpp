/*
 * Looks up an elbow's length by type, width and thickness; all three must match exactly, with no
 * fallback to a near size.
 */
#include "appcommon/projectdb/CElbowTable.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

CElbowTable::~CElbowTable() = default;

bool CElbowTable::ReadLength(int nElbowTypeId, int nWidth, int nThickness, int& nLength)
{
    // Set before the first exit, so a false result leaves -1 and not a length from an earlier
    // call.
    nLength = -1;
    CSqliteDatabase database(g_strDatabasePath);
    if (!database.Open())
        return false;
    CSqliteStatement statement(
        L"Select [Length] From Elbow Where [ElbowTypeId] = @Type And [Width] = @Width And [Thickness] = @Thickness",
        &database);
    statement.AddIntParameter(L"@Type", nElbowTypeId);
    statement.AddIntParameter(L"@Width", nWidth);
    statement.AddIntParameter(L"@Thickness", nThickness);
    CSqliteDataReader& reader = statement.ExecuteReader();
    // Only the first matching row is used.
    if (!reader.Read())
        return false;
    nLength = reader[L"Length"].ToInteger();
    return true;
}
