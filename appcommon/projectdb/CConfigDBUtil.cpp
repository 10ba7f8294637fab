/*
 * Keeps project settings as key and value texts in the table Config, with a named pair of
 * accessors for each known setting. The setters go through StoreValue, which looks for the key and
 * then updates or inserts; the getters go straight to GetValue. Each read or write opens its own
 * connection on the module's database path.
 */
#include "appcommon/projectdb/CConfigDBUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

namespace {

// These texts are the keys stored in existing project databases; after changing one, values saved
// under the old text would no longer be found.
const wchar_t* const kConfigFasIoKey = L"FASIO";
const wchar_t* const kConfigBasCommModuleKey = L"BAS通信模块名称";

} // namespace

CConfigDBUtil::~CConfigDBUtil() = default;

bool CConfigDBUtil::GetValue(const std::wstring& key, std::wstring& value)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From Config Where Key = @key", &database);
    statement.AddTextParameter(L"@key", key);
    CSqliteDataReader& reader = statement.ExecuteReader();
    if (!reader.Read())
        return false;
    // The text is copied out here because the reader belongs to the statement, which ends with
    // this call.
    value = reader[L"Value"].ToString();
    return true;
}

bool CConfigDBUtil::UpdateValue(const std::wstring& key, const std::wstring& value)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Update Config Set [Value] = @Value Where [Key] = @key", &database);
    statement.AddTextParameter(L"@Value", value);
    statement.AddTextParameter(L"@key", key);
    // SQLite counts the rows matched by the Where clause, so writing the value a row already has
    // still gives 1 and true.
    return statement.ExecuteNonQuery() == 1;
}

int CConfigDBUtil::InsertValue(const std::wstring& key, const std::wstring& value)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Insert Into Config([Key], [Value]) Values (@Key, @Value)", &database);
    statement.AddTextParameter(L"@Key", key);
    statement.AddTextParameter(L"@Value", value);
    return statement.ExecuteInsert();
}

bool CConfigDBUtil::StoreValue(const std::wstring& key, const std::wstring& value)
{
    std::wstring stored;
    // The row's existence decides, not its content: a key stored with an empty text is updated,
    // not inserted a second time. The text read is otherwise unused.
    if (GetValue(key, stored))
        return UpdateValue(key, value);
    return InsertValue(key, value) > 0;
}

bool CConfigDBUtil::SetFasIo(const std::wstring& value)
{
    return StoreValue(kConfigFasIoKey, value);
}

bool CConfigDBUtil::GetFasIo(std::wstring& value)
{
    return GetValue(kConfigFasIoKey, value);
}

bool CConfigDBUtil::SetBasCommModuleName(const std::wstring& value)
{
    return StoreValue(kConfigBasCommModuleKey, value);
}

bool CConfigDBUtil::GetBasCommModuleName(std::wstring& value)
{
    return GetValue(kConfigBasCommModuleKey, value);
}
