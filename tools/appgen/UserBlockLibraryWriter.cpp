/*
 * Creates the user block database from the content source and puts it in place in one step. The
 * file is built under a temporary name, filled inside one transaction, closed and then renamed, so
 * an error on the way leaves an earlier database as it was. Catalogues are stored before blocks,
 * because a block names its catalogue by number while the table needs the id that SQLite assigned.
 */
#include "tools/appgen/UserBlockLibraryWriter.h"

#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "tools/appgen/ContentSource.h"
#include "tools/appgen/GeneratedFiles.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace {

// Declared types as the SQLite wrapper reads them: ids as integers, the
// rest as texts.
const wchar_t* const kUserBlockTables[] = {
    L"CREATE TABLE UserBlockCatalog (UserBlockCatalogID INTEGER PRIMARY KEY, Name TEXT, Number TEXT)",
    L"CREATE TABLE UserBlock (UserBlockID INTEGER PRIMARY KEY, Name TEXT UNIQUE, UserBlockCatalogID INTEGER)"};

void runUserBlockStatement(CSqliteDatabase& db, const wchar_t* sql)
{
    CSqliteStatement statement(sql, &db);
    // A negative result is taken as failure; CREATE TABLE changes no rows, so zero has to pass.
    if (statement.ExecuteNonQuery() < 0)
        throw std::runtime_error("UserBlockLibrary.db: " + cad::toUtf8(sql));
}

} // namespace

void UserBlockLibraryWriter::write(const ContentSource& source, GeneratedFiles& files)
{
    // The drawing itself is not used here. The lookup stands first so that the drawings are asked
    // for before any file is touched.
    for (const auto& block : source.userBlocks())
        source.drawingOf(L"Block/UserBlock/" + std::to_wstring(block.id) + L".dxf");
    const std::wstring relative = L"Database/UserBlockLibrary.db";
    const std::filesystem::path target = files.fsPathOf(relative);
    std::filesystem::path building = target;
    // A sibling of the target, so that the final rename stays within one folder.
    building += ".building";
    std::filesystem::create_directories(target.parent_path());
    // Clears what an interrupted run left behind; otherwise creating the tables could meet old
    // ones. An absent file is no error.
    std::filesystem::remove(building);
    std::ofstream(building).close(); // an empty file is a new database
    {
        CSqliteDatabase db(cad::fromFsPath(building));
        if (!db.Open())
            throw std::runtime_error("cannot make " + building.string());
        for (const wchar_t* sql : kUserBlockTables)
            runUserBlockStatement(db, sql);
        db.BeginTrans();
        // Maps a catalogue's number to its new row id. If two catalogues share a number, blocks go
        // to the later one.
        std::map<std::wstring, int> catalogIds;
        for (const auto& catalog : source.userBlockCatalogs()) {
            CSqliteStatement insert(L"Insert Into UserBlockCatalog (Name, [Number]) Values (@Name, @Number)", &db);
            insert.AddTextParameter(L"@Name", catalog.name);
            insert.AddTextParameter(L"@Number", catalog.number);
            insert.ExecuteNonQuery();
            // Has to run right after the insert on the same connection, since the next insert
            // changes the value.
            CSqliteStatement id(L"Select last_insert_rowid()", &db);
            catalogIds[catalog.number] = id.ExecuteScalar();
        }
        for (const auto& block : source.userBlocks()) {
            const auto catalog = catalogIds.find(block.catalogNumber);
            if (catalog == catalogIds.end())
                throw std::runtime_error("user block " + cad::toUtf8(block.name) + " names no catalogue");
            CSqliteStatement insert(
                L"Insert Into UserBlock (UserBlockID, [Name], UserBlockCatalogID) Values (@Id, @Name, @Catalog)", &db);
            // The id comes from the source because the drawing's file is named after it: block 12
            // belongs to Block/UserBlock/12.dxf.
            insert.AddIntParameter(L"@Id", block.id);
            insert.AddTextParameter(L"@Name", block.name);
            insert.AddIntParameter(L"@Catalog", catalog->second);
            // A repeated id or name breaks the table's PRIMARY KEY or UNIQUE rule and so does not
            // store one row.
            if (insert.ExecuteNonQuery() != 1)
                throw std::runtime_error("user block " + cad::toUtf8(block.name) + " could not be stored");
        }
        db.CommitTrans();
        db.Close();
    }
    // The inner scope has ended, so the connection is closed before its file is renamed.
    std::filesystem::rename(building, target);
    files.record(relative);
}
