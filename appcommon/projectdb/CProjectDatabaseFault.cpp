#include "appcommon/projectdb/CProjectDatabaseFault.h"

#include "host/platform/CodePage.h"
#include "host/platform/CommandLineOutput.h"

#include <sqlite3.h>

#include <set>
#include <string_view>

namespace {

// What SQLite says of a statement naming a table or column the file lacks.
std::wstring MissingSchemaReason(std::string_view message)
{
    constexpr std::string_view kNoTable = "no such table: ";
    constexpr std::string_view kNoColumn = "no such column: ";
    if (message.starts_with(kNoTable))
        return L"缺少数据表" + cad::fromUtf8(message.substr(kNoTable.size()));
    if (message.starts_with(kNoColumn))
        return L"缺少字段" + cad::fromUtf8(message.substr(kNoColumn.size()));
    return std::wstring();
}

std::wstring FileFaultReason(int code)
{
    switch (code & 0xFF) {
    case SQLITE_NOTADB:
        return L"文件不是数据库";
    case SQLITE_CORRUPT:
        return L"文件已损坏或不完整";
    case SQLITE_CANTOPEN:
        return L"文件无法打开";
    case SQLITE_IOERR:
        return L"文件读写出错";
    default:
        return std::wstring();
    }
}

} // namespace

void CProjectDatabaseFault::ReportMissing(const std::wstring& path)
{
    Report(path, L"文件不存在");
}

void CProjectDatabaseFault::ReportIfFault(sqlite3* pDb, int code)
{
    if (!pDb || code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE)
        return;
    std::wstring reason = FileFaultReason(code);
    if (reason.empty() && (code & 0xFF) == SQLITE_ERROR)
        reason = MissingSchemaReason(sqlite3_errmsg(pDb));
    const char* file = sqlite3_db_filename(pDb, "main");
    if (!reason.empty() && file)
        Report(cad::fromUtf8(file), reason);
}

void CProjectDatabaseFault::Report(const std::wstring& path, const std::wstring& reason)
{
    static std::set<std::wstring> reported;
    if (reported.insert(path).second)
        cad::print(L"\n工程数据库\"%s\"无法使用: %s.", path.c_str(), reason.c_str());
}
