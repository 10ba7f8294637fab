// Cost of paging through the user block library.
//
// One catalogue of 200 and 800 user blocks (1x and 4x), each with its
// drawing file: the selection dialog is opened, the catalogue chosen and
// every page turned to the last, each page loading its sixteen previews from
// their files. The pages seen are checked (counter mismatches).

#include "userblock/CSelectUserBlockDlg.h"
#include "userblock/UserBlockGlobals.h"

#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "host/database/Database.h"
#include "host/database/entities/Circle.h"
#include "host/platform/Path.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"
#include "host/ui/TreeView.h"
#include "host/ui/UiDriver.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The process id keeps runs going on at the same time out of each other's folders.
std::filesystem::path UserBlockBenchFolder()
{
    return std::filesystem::temp_directory_path() / ("bench-userblock-" + std::to_string(::getpid()));
}

// A library of one catalogue holding the blocks 1..count.
std::filesystem::path MakeUserBlockDatabase(int count)
{
    const std::filesystem::path path = UserBlockBenchFolder() / ("UserBlockLibrary-" + std::to_string(count) + ".db");
    std::filesystem::create_directories(path.parent_path());
    // Truncating leaves an empty file, which SQLite takes as a new database. Tables left from an
    // earlier call with the same count would make CREATE TABLE fail.
    std::ofstream(path, std::ios::trunc).close();
    CSqliteDatabase database(cad::fromFsPath(path));
    database.Open();
    CSqliteStatement(L"CREATE TABLE UserBlockCatalog (UserBlockCatalogID INTEGER PRIMARY KEY, Name TEXT, Number TEXT)",
                     &database)
        .ExecuteNonQuery();
    CSqliteStatement(L"CREATE TABLE UserBlock (UserBlockID INTEGER PRIMARY KEY, Name TEXT UNIQUE, "
                     L"UserBlockCatalogID INTEGER)",
                     &database)
        .ExecuteNonQuery();
    // One transaction spans all the inserts; otherwise SQLite would commit each row by itself,
    // making the setup far slower.
    CSqliteTransaction transaction(database);
    // The first row of an empty table gets the key 1, and the block rows below rely on that by
    // writing 1 as their catalogue.
    CSqliteStatement(L"INSERT INTO UserBlockCatalog (Name, Number) VALUES ('图块', '001')", &database).ExecuteNonQuery();
    for (int id = 1; id <= count; ++id) {
        CSqliteStatement insert(L"INSERT INTO UserBlock (UserBlockID, Name, UserBlockCatalogID) VALUES (@Id, @Name, 1)",
                                &database);
        insert.AddIntParameter(L"@Id", id);
        insert.AddTextParameter(L"@Name", L"图块" + std::to_wstring(id));
        insert.ExecuteNonQuery();
    }
    transaction.Commit();
    return path;
}

// Block files 1..count in the application folder's block folder: a circle
// each, written once and copied.
void MakeUserBlockFiles(int count)
{
    const std::filesystem::path first = cad::fsPath(cad::resolvePath(UserBlockFilePath(1)));
    // Only the parent folder of block 1 is created, so the copies rely on every block path lying
    // in that same folder.
    std::filesystem::create_directories(first.parent_path());
    cad::Database block(true, true);
    CDwgDatabaseUtil::PostToModelSpace(new cad::Circle(cad::Point3d(0, 0, 0), cad::Vector3d::kZAxis, 100.0), nullptr,
                                       &block);
    // Has to come before the loop, which copies this file for the blocks 2 to count.
    block.saveAs(UserBlockFilePath(1), false, cad::DwgVersion::ac1015);
    for (int id = 2; id <= count; ++id)
        std::filesystem::copy_file(first, cad::fsPath(cad::resolvePath(UserBlockFilePath(id))),
                                   std::filesystem::copy_options::overwrite_existing);
}

void RemoveUserBlockFiles(int count)
{
    // With an error code the removal doesn't throw, so a file that is already gone doesn't stop
    // the loop.
    std::error_code ignored;
    for (int id = 1; id <= count; ++id)
        std::filesystem::remove(cad::fsPath(cad::resolvePath(UserBlockFilePath(id))), ignored);
}

// The database, block files and resources are prepared once, before the timed loop. Each iteration
// then creates, pages through and destroys a dialog of its own, so opening and closing it are part
// of the measured time.
void BM_PageThroughUserBlocks(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    g_strUserBlockDbPath = cad::fromFsPath(MakeUserBlockDatabase(count));
    MakeUserBlockFiles(count);
    cad::Resources::instance().setFolder(WCS_RESOURCES_DIR);
    cad::ResourceScope resources(L"OstrelUserBlockLibrary_x64");
    cad::UiDriver::install(nullptr);
    // Rounds up so that a partly filled last page counts: with sixteen to a page, 200 blocks give
    // 215 / 16 = 13 pages and 800 give 815 / 16 = 50.
    const int expectedPages = (count + CSelectUserBlockDlg::kPageSize - 1) / CSelectUserBlockDlg::kPageSize;
    int mismatches = 0;
    for (auto _ : state) {
        CSelectUserBlockDlg dialog;
        dialog.create();
        auto& tree = *dialog.controlAs<cad::TreeView>(472);
        std::wstring reason;
        // The second part of the path must match the catalogue name inserted by
        // MakeUserBlockDatabase.
        tree.userSelect(tree.findPath(L"所有分类/图块"), reason);
        // Starts at 1 because the first page shows without a press. Each press adds one, until the
        // button is disabled on the last page.
        int pages = 1;
        for (; dialog.control(216)->isEnabled(); ++pages)
            dialog.pressButton(216);
        // The whole condition adds 0 or 1, so an iteration that fails both checks still counts
        // once.
        mismatches += pages != expectedPages || static_cast<int>(dialog.GetBlocks().size()) != count;
        dialog.destroy();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["mismatches"] = mismatches;
    RemoveUserBlockFiles(count);
    std::error_code ignored;
    std::filesystem::remove_all(UserBlockBenchFolder(), ignored);
}

} // namespace

BENCHMARK(BM_PageThroughUserBlocks)->Arg(200)->Arg(800)->ArgName("blocks")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
