// Cost of building and filling a category tree of the catalogs.
//
// The pricing-norm tree of 2,500 and 10,000 categories (1x and 4x), read
// from a project database and filled into a tree control: ten top-level
// categories, each with children three levels deep, so every step of the
// one-pass assembly (child, sibling, back up several levels) occurs. The
// tree's item count is checked (counter mismatches).

#include "plan/library/CDingECatalogDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

#include "host/platform/Format.h"
#include "host/platform/Path.h"
#include "host/ui/TreeView.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Categories numbered 001..010, each with children 001.., grandchildren
// and great-grandchildren, until the count is reached.
std::filesystem::path MakeCatalogDatabase(int count)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("bench-library-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(count) + ".db");
    // The wrapper opens existing files only; an empty file is an empty
    // database.
    std::ofstream(path, std::ios::trunc).close();
    CSqliteDatabase database(cad::fromFsPath(path));
    database.Open();
    CSqliteStatement(L"CREATE TABLE DingECatalog (DingECatalogID INTEGER PRIMARY KEY AUTOINCREMENT, "
                     L"Number TEXT, Name TEXT)",
                     &database)
        .ExecuteNonQuery();
    CSqliteTransaction transaction(database);
    int made = 0;
    const auto insert = [&](const std::wstring& number) {
        CSqliteStatement statement(L"INSERT INTO DingECatalog (Number, Name) VALUES (@Number, @Name)", &database);
        statement.AddTextParameter(L"@Number", number);
        statement.AddTextParameter(L"@Name", L"分类" + number);
        statement.ExecuteNonQuery();
        return ++made < count;
    };
    for (int a = 1; a <= 10 && made < count; ++a) {
        const std::wstring top = cad::format(L"%03d", a);
        insert(top);
        for (int b = 1; b <= 999 && made < count && made < count * a / 10; ++b) {
            const std::wstring child = top + cad::format(L"%03d", b);
            insert(child);
            for (int c = 1; c <= 4 && made < count; ++c) {
                const std::wstring grandchild = child + cad::format(L"%03d", c);
                insert(grandchild);
                if (made < count)
                    insert(grandchild + L"001");
            }
        }
    }
    transaction.Commit();
    return path;
}

void BM_FillDingECatalogTree(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::filesystem::path path = MakeCatalogDatabase(count);
    g_strDatabasePath = cad::fromFsPath(path);
    int mismatches = 0;
    for (auto _ : state) {
        cad::TreeView tree;
        CDingECatalogDbUtil::FillCatalogTree(&tree);
        mismatches += tree.count() == count + 1 ? 0 : 1;
    }
    state.counters["categories"] = count;
    state.counters["mismatches"] = mismatches;
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(BM_FillDingECatalogTree)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
