/*
 * Answers repeated requests for the enabled conduit types from memory as long as the database is
 * provably the same. Each call compares the path and file stamp with the kept ones, then asks the
 * kept connection for its data version. On a difference it reads the table again through
 * CPipeDbUtil and keeps the result only if the file stayed the same meanwhile.
 */
#include "appcommon/projectdb/CPipeCatalogue.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CPipeDbUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"

#include "host/platform/Path.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// What tells one state of a database file from another without reading it.
struct PipeFileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const PipeFileStamp& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<PipeFileStamp> PipeDatabaseStamp(const std::wstring& path)
{
    struct stat status {};
    // An empty path or a file that cannot be examined gives no stamp, and without a stamp nothing
    // is served from memory or kept.
    if (path.empty() || ::stat(cad::fsPath(cad::resolvePath(path)).c_str(), &status) != 0)
        return std::nullopt;
    return PipeFileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

// Changes when another connection commits a change to the database; none
// when it cannot be asked.
std::optional<sqlite3_int64> PipeDatabaseVersion(const CSqliteDatabase& database)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database.GetHandle(), "PRAGMA data_version", -1, &statement, nullptr) != SQLITE_OK)
        return std::nullopt;
    std::optional<sqlite3_int64> version;
    if (sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

// The version has meaning only on the connection that reported it, as SQLite does not make
// data_version comparable between connections. Both are therefore kept and replaced together.
struct KeptPipeCatalogue {
    std::wstring path;
    PipeFileStamp stamp;
    std::unique_ptr<CSqliteDatabase> connection;
    sqlite3_int64 version = 0;
    std::vector<CPipe> pipes;
};

KeptPipeCatalogue& KeptPipeCatalogueState()
{
    static KeptPipeCatalogue kept;
    return kept;
}

} // namespace

std::vector<CPipe> CPipeCatalogue::EnabledPipes()
{
    KeptPipeCatalogue& kept = KeptPipeCatalogueState();
    const std::optional<PipeFileStamp> stamp = PipeDatabaseStamp(g_strDatabasePath);
    // A version that cannot be asked is an empty optional, which equals no number, so it leads to
    // a fresh read.
    if (kept.connection && stamp && kept.path == g_strDatabasePath && kept.stamp == *stamp &&
        PipeDatabaseVersion(*kept.connection) == kept.version)
        return kept.pipes;
    // From here until a new state is stored there is no kept connection, so a read that cannot be
    // kept leaves the next call to read again.
    kept.connection.reset();
    std::vector<CPipe> pipes;
    // The version is taken before the read: a change committed in between
    // makes the next call read again.
    auto connection = std::make_unique<CSqliteDatabase>(g_strDatabasePath);
    const std::optional<sqlite3_int64> version =
        stamp && connection->Open() ? PipeDatabaseVersion(*connection) : std::nullopt;
    CPipeDbUtil::GetPipes(false, pipes);
    // The second stamp catches a file replaced or changed during the read, whose rows might not
    // belong to the first stamp.
    if (version && PipeDatabaseStamp(g_strDatabasePath) == stamp)
        kept = {g_strDatabasePath, *stamp, std::move(connection), *version, pipes};
    return pipes;
}
