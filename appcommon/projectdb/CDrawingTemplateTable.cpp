/*
 * Lists the drawing templates and rewrites their file names through one static column mapping, the
 * updates of a call sharing a single transaction.
 */
#include "appcommon/projectdb/CDrawingTemplateTable.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteTable.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

namespace {

// Used in the mapping and in the column list of the update, which must name the same column.
constexpr const wchar_t* kTemplateFileName = L"FileName";

const CSqliteTable<CSysDwgTemplate>& DrawingTemplates()
{
    static const CSqliteTable<CSysDwgTemplate> table(
        L"DrawingTemplate", {L"DrawingTemplateID", &CSysDwgTemplate::DrawingTemplateID},
        {{kTemplateFileName, &CSysDwgTemplate::FileName}, {L"Name", &CSysDwgTemplate::Name}});
    return table;
}

} // namespace

CDrawingTemplateTable::~CDrawingTemplateTable() = default;

std::vector<CSysDwgTemplate> CDrawingTemplateTable::ReadAll()
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return DrawingTemplates().ReadAll(database);
}

bool CDrawingTemplateTable::UpdateFileNames(const std::vector<CSysDwgTemplate>& templates)
{
    CSqliteDatabase database(g_strDatabasePath);
    if (!database.Open())
        return false;
    CSqliteTransaction transaction(database);
    // Only a negative result is a failure. 0 means the id matched no row, and the loop goes on.
    // Returning early leaves the transaction uncommitted, so updates already made in this call are
    // dropped.
    for (const CSysDwgTemplate& record : templates)
        if (DrawingTemplates().Update(database, record, {kTemplateFileName}) < 0)
            return false;
    return transaction.Commit();
}
