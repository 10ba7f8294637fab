#include "appcommon/projectdb/CProjectDatabaseFault.h"

#include "common/base/CRefusalUtil.h"

#include "host/platform/CodePage.h"
#include "host/platform/Format.h"

#include <sqlite3.h>

#include <set>
#include <string_view>

namespace {

// Why the file cannot serve: as the designer reads it, and for the run's log.
struct Reason {
    std::wstring shown;
    std::wstring logged;
};

// What SQLite says of a statement naming a table or column the file lacks.
Reason MissingSchemaReason(std::string_view message)
{
    constexpr std::string_view kNoTable = "no such table: ";
    constexpr std::string_view kNoColumn = "no such column: ";
    if (message.starts_with(kNoTable))
        return {L"缺少数据表" + cad::fromUtf8(message.substr(kNoTable.size())), cad::fromUtf8(message)};
    if (message.starts_with(kNoColumn))
        return {L"缺少字段" + cad::fromUtf8(message.substr(kNoColumn.size())), cad::fromUtf8(message)};
    return {};
}

Reason FileFaultReason(int code)
{
    switch (code & 0xFF) {
    case SQLITE_NOTADB:
        return {L"文件不是数据库", L"the file is no database"};
    case SQLITE_CORRUPT:
        return {L"文件已损坏或不完整", L"the file is damaged or cut short"};
    case SQLITE_CANTOPEN:
        return {L"文件无法打开", L"the file cannot be opened"};
    case SQLITE_IOERR:
        return {L"文件读写出错", L"the file cannot be read or written"};
    default:
        return {};
    }
}

} // namespace

void CProjectDatabaseFault::ReportMissing(const std::wstring& path)
{
    Report(path, L"文件不存在", L"the file does not exist");
}

void CProjectDatabaseFault::ReportIfFault(sqlite3* pDb, int code)
{
    if (!pDb || code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE)
        return;
    Reason reason = FileFaultReason(code);
    if (reason.shown.empty() && (code & 0xFF) == SQLITE_ERROR)
        reason = MissingSchemaReason(sqlite3_errmsg(pDb));
    const char* file = sqlite3_db_filename(pDb, "main");
    if (!reason.shown.empty() && file)
        Report(cad::fromUtf8(file), reason.shown, reason.logged);
}

// Said once per file; a run nobody watches fails with the first command the
// file could not serve.
void CProjectDatabaseFault::Report(const std::wstring& path, const std::wstring& reason, const std::wstring& logged)
{
    static std::set<std::wstring> reported;
    if (reported.insert(path).second)
        CRefusalUtil::Print(cad::format(L"\n工程数据库\"%s\"无法使用: %s.", path.c_str(), reason.c_str()),
                            L"the project database " + path + L" cannot serve, lists and records stay empty: " + logged);
}
