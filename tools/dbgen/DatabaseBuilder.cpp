/*
 * Runs a list of SQL scripts into a new SQLite file and swaps it in for the output when all of
 * them succeed. The build fills a sibling file with the suffix ".partial": open, one transaction
 * around all scripts, commit, VACUUM, close, rename. Each step reports failure by returning false
 * with a message in the error argument, and build then removes the partial file. Connections and
 * statements are held by owning pointers, so the early returns release them.
 */
#include "tools/dbgen/DatabaseBuilder.h"

#include <memory>
#include <sqlite3.h>
#include <system_error>

namespace {

struct ConnectionCloser {
    void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// sqlite3_close refuses a connection that still has unfinalized statements, so each statement has
// to be gone before the connection closes.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool execute(sqlite3* connection, const char* sql, std::string& error)
{
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    error = std::string(sql) + ": " + sqlite3_errmsg(connection);
    return false;
}

// Runs the statements of a script one by one; a statement that does not
// compile is named by the token SQLite stumbled on, one that fails while it
// runs (a constraint) by its first line.
bool runScript(sqlite3* connection, const SqlScript& script, std::string& error)
{
    const std::string& text = script.text();
    std::size_t offset = 0;
    while (offset < text.size()) {
        sqlite3_stmt* prepared = nullptr;
        const char* tail = nullptr;
        // Compiles just the first statement from offset on and sets tail to the byte after it,
        // which is where the next round begins.
        const int compiled = sqlite3_prepare_v2(connection, text.data() + offset,
                                                static_cast<int>(text.size() - offset), &prepared, &tail);
        // Moves past leading blanks and comments, so that a message points at the statement and
        // not at the gap before it.
        const std::size_t start = script.skipBlanksAndComments(offset);
        if (compiled != SQLITE_OK) {
            // The error offset counts from the text passed to prepare, or is -1 if unknown. With
            // offset 120 and at 7 the position in the script is 127.
            const int at = sqlite3_error_offset(connection);
            error = script.location(at >= 0 ? offset + static_cast<std::size_t>(at) : start) +
                    sqlite3_errmsg(connection);
            return false;
        }
        const Statement statement(prepared);
        offset = static_cast<std::size_t>(tail - text.data());
        if (!statement)
            continue; // nothing but blanks and comments
        int stepped = SQLITE_ROW;
        // Rows that a statement returns are stepped over and discarded.
        while (stepped == SQLITE_ROW)
            stepped = sqlite3_step(statement.get());
        if (stepped != SQLITE_DONE) {
            error = script.location(start) + sqlite3_errmsg(connection);
            return false;
        }
    }
    return true;
}

bool fill(const std::filesystem::path& file, const std::vector<SqlScript>& scripts, std::string& error)
{
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails, so it is owned before the status
    // is checked.
    Connection connection(opened);
    if (status != SQLITE_OK) {
        error = file.string() + ": " + (opened ? sqlite3_errmsg(opened) : sqlite3_errstr(status));
        return false;
    }
    // One transaction spans all scripts, so a script cannot issue its own BEGIN. On an early
    // return the connection closes and the open transaction is rolled back. VACUUM cannot run
    // inside a transaction and therefore follows the commit.
    if (!execute(connection.get(), "BEGIN TRANSACTION", error))
        return false;
    for (const SqlScript& script : scripts) {
        if (!runScript(connection.get(), script, error))
            return false;
    }
    // VACUUM leaves the pages in one fixed order, so the same scripts always
    // give the same bytes.
    if (!execute(connection.get(), "COMMIT TRANSACTION", error) || !execute(connection.get(), "VACUUM", error))
        return false;
    // Closed by hand because the deleter would drop the result; release() keeps it from closing a
    // second time.
    if (sqlite3_close(connection.release()) != SQLITE_OK) {
        error = file.string() + ": cannot be closed";
        return false;
    }
    return true;
}

void removeQuietly(const std::filesystem::path& file)
{
    // The error is ignored because the file is often not there.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

} // namespace

DatabaseBuilder::DatabaseBuilder(std::filesystem::path output) : m_output(std::move(output)) {}

bool DatabaseBuilder::build(const std::vector<SqlScript>& scripts, std::string& error) const
{
    std::filesystem::path partial = m_output;
    partial += ".partial";
    std::filesystem::path journal = partial;
    // SQLite names its rollback journal after the database file. One left by an interrupted run
    // could be applied to the new file, so both are removed first.
    journal += "-journal";
    removeQuietly(partial);
    removeQuietly(journal);
    if (!fill(partial, scripts, error)) {
        removeQuietly(partial);
        removeQuietly(journal);
        return false;
    }
    std::error_code renamed;
    // Until this rename the previous output stays in place, so a failed build does not cost the
    // old database.
    std::filesystem::rename(partial, m_output, renamed);
    if (renamed) {
        error = m_output.string() + ": " + renamed.message();
        removeQuietly(partial);
        return false;
    }
    return true;
}
