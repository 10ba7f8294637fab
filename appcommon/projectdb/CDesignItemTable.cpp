/*
 * Builds the SQL for one design item table from its name, so trays and cables share the same
 * reading and writing code. Column values pass through one binding and one reading helper, while
 * the id goes through a member pointer because its name differs per row type. Plain reads, inserts
 * and renames run on a connection opened here; writes that include relations hand a row-writing
 * callback to CDesignItemWriter, which owns the connection and the transaction. Methods taking a
 * database pointer work on the caller's connection and leave the transaction to it.
 */
#include "appcommon/projectdb/CDesignItemTable.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CBridge.h"
#include "appcommon/projectdb/CCable.h"
#include "appcommon/projectdb/CDesignItemWriter.h"
#include "appcommon/projectdb/CRDItemRelationWriter.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

namespace {

// In the order of the placeholders of the insert and update texts.
template <class Row> void BindDesignItemColumns(CSqliteStatement& statement, const Row& row)
{
    // A new shared column has to be added here, in the reading helper below and in both the insert
    // and the update text.
    statement.AddBoolParameter(L"@Enabled", row.Enabled);
    statement.AddTextParameter(L"@Formula", row.Formula);
    statement.AddTextParameter(L"@MaterialName", row.MaterialName);
    statement.AddTextParameter(L"@Name", row.Name);
    statement.AddTextParameter(L"@Remark", row.Remark);
    statement.AddTextParameter(L"@Spec", row.Spec);
    statement.AddTextParameter(L"@Unit", row.Unit);
}

template <class Row> void ReadDesignItemColumns(const CSqliteDataReader& reader, Row& row)
{
    row.Name = reader[L"Name"].ToString();
    row.MaterialName = reader[L"MaterialName"].ToString();
    row.Spec = reader[L"Spec"].ToString();
    row.Unit = reader[L"Unit"].ToString();
    row.Formula = reader[L"Formula"].ToString();
    row.Remark = reader[L"Remark"].ToString();
    row.Enabled = reader[L"Enabled"].ToBool();
}

} // namespace

template <class Row>
CDesignItemTable<Row>::CDesignItemTable(const wchar_t* table, int Row::*id, int itemType)
    : m_table(table), m_id(id), m_itemType(itemType)
{
}

template <class Row> void CDesignItemTable<Row>::GetRows(bool includeDisabled, std::vector<Row>& rows) const
{
    rows.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // A row whose Enabled is Null is left out as well, since a comparison with Null is not true in
    // SQL.
    CSqliteStatement statement(L"Select * From " + m_table + (includeDisabled ? L"" : L" Where [Enabled] = 'Y'"),
                               &database);
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read()) {
        Row row;
        row.*m_id = reader[m_table + L"ID"].ToLong();
        ReadDesignItemColumns(reader, row);
        rows.push_back(row);
    }
}

template <class Row> bool CDesignItemTable<Row>::GetRowById(int id, CSqliteDatabase* pDatabase, Row& row) const
{
    // For the table Bridge this gives "Where BridgeId = @BridgeId". SQLite ignores case in column
    // names, so it matches a column spelled BridgeID, but parameter names are case-sensitive, so
    // the name bound must also come from IdColumn().
    CSqliteStatement statement(L"Select * From " + m_table + L" Where " + IdColumn() + L" = @" + IdColumn(),
                               pDatabase);
    statement.AddIntParameter(L"@" + IdColumn(), id);
    CSqliteDataReader& reader = statement.ExecuteReader();
    if (!reader.Read())
        return false;
    row.*m_id = reader[m_table + L"ID"].ToLong();
    ReadDesignItemColumns(reader, row);
    return true;
}

template <class Row> bool CDesignItemTable<Row>::GetRowById(int id, Row& row) const
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return GetRowById(id, &database, row);
}

// Takes the connection from outside so that the same statement serves the plain insert and the one
// inside the writer's transaction. The id in the row is not written; the database assigns it.
template <class Row> int CDesignItemTable<Row>::InsertRow(CSqliteDatabase* pDatabase, const Row& row) const
{
    CSqliteStatement statement(L"Insert Into " + m_table +
                                   L"(Enabled, Formula, MaterialName, Name, Remark, Spec, Unit) Values (@Enabled, "
                                   L"@Formula, @MaterialName, @Name, @Remark, @Spec, @Unit)",
                               pDatabase);
    BindDesignItemColumns(statement, row);
    return statement.ExecuteInsert();
}

template <class Row> int CDesignItemTable<Row>::Insert(const Row& row) const
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return InsertRow(&database, row);
}

template <class Row>
int CDesignItemTable<Row>::Insert(const Row& row, std::vector<CRDItemDingERelation>& dingERelations,
                                  std::vector<CRDItemSBCLRelation>& sbclRelations) const
{
    // Capturing the row by reference is enough because the writer calls the function before it
    // returns.
    return CDesignItemWriter::Insert([this, &row](CSqliteDatabase* pDatabase) { return InsertRow(pDatabase, row); },
                                     dingERelations, sbclRelations);
}

template <class Row>
bool CDesignItemTable<Row>::Update(const Row& row, std::vector<CRDItemDingERelation>& dingERelations,
                                   std::vector<CRDItemSBCLRelation>& sbclRelations) const
{
    const auto updateRow = [this, &row](CSqliteDatabase* pDatabase) {
        CSqliteStatement statement(L"Update " + m_table +
                                       L" Set Enabled = @Enabled, Formula = @Formula, MaterialName = @MaterialName, "
                                       L"Name = @Name, Remark = @Remark, Spec = @Spec, Unit = @Unit Where " +
                                       IdColumn() + L" = @" + IdColumn(),
                                   pDatabase);
        BindDesignItemColumns(statement, row);
        // The id comes after the shared columns because its placeholder is the last one, in the
        // Where clause.
        statement.AddIntParameter(L"@" + IdColumn(), row.*m_id);
        // False here means no row has the id, which makes the writer stop before it touches the
        // relations. Unchanged values still count as a written row.
        return statement.ExecuteNonQuery() > 0;
    };
    return CDesignItemWriter::Update(updateRow, row.*m_id, m_itemType, dingERelations, sbclRelations);
}

// Writes the name alone: the other members of the row may be unset, and the relations stay as they
// are.
template <class Row> bool CDesignItemTable<Row>::UpdateName(const Row& row) const
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Update " + m_table + L" Set Name = @Name Where " + IdColumn() + L" = @" + IdColumn(),
                               &database);
    statement.AddTextParameter(L"@Name", row.Name);
    statement.AddIntParameter(L"@" + IdColumn(), row.*m_id);
    return statement.ExecuteNonQuery() > 0;
}

template <class Row> bool CDesignItemTable<Row>::DeleteRowAndRelations(CSqliteDatabase* pDatabase, int id) const
{
    // Tray and cable ids come from separate tables, so the same number can occur in both; the item
    // type picks out the relations of this kind. No transaction is begun here, since SQLite does
    // not nest them with Begin, and the caller commits both deletions together.
    CRDItemRelationWriter::DeleteRelations(pDatabase, id, m_itemType);
    CSqliteStatement statement(DeleteSql(), pDatabase);
    statement.AddIntParameter(L"@" + IdColumn(), id);
    return statement.ExecuteNonQuery() > 0;
}

template <class Row> bool CDesignItemTable<Row>::Delete(int id) const
{
    return CDesignItemWriter::Delete(DeleteSql(), id, m_itemType);
}

// The member bodies are visible only in this source, so a further row type needs its own line here
// before other sources can link against it.
template class CDesignItemTable<CBridge>;
template class CDesignItemTable<CCable>;
