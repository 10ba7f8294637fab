#include "main/sysdwg/CSysDwgTemplateDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

CSysDwgTemplateDbUtil::~CSysDwgTemplateDbUtil() = default;

bool CSysDwgTemplateDbUtil::GetTemplates(std::vector<CSysDwgTemplate>& templates)
{
    templates.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From DrawingTemplate", &database);
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read()) {
        CSysDwgTemplate record;
        record.DrawingTemplateID = reader[L"DrawingTemplateID"].ToLong();
        record.FileName = reader[L"FileName"].ToString();
        record.Name = reader[L"Name"].ToString();
        templates.push_back(std::move(record));
    }
    return !templates.empty();
}

bool CSysDwgTemplateDbUtil::UpdateFileNames(const std::vector<CSysDwgTemplate>& templates)
{
    CSqliteDatabase database(g_strDatabasePath);
    if (!database.Open())
        return false;
    CSqliteTransaction transaction(database);
    for (const CSysDwgTemplate& record : templates) {
        CSqliteStatement statement(
            L"Update DrawingTemplate Set FileName = @FileName Where DrawingTemplateID = @DrawingTemplateID",
            &database);
        statement.AddTextParameter(L"@FileName", record.FileName);
        statement.AddIntParameter(L"@DrawingTemplateID", record.DrawingTemplateID);
        if (statement.ExecuteNonQuery() < 0)
            return false;
    }
    return transaction.Commit();
}
