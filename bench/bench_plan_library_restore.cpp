// Cost of ImportDatabase's restore: a backup archive of a library with
// 3,082 and 12,328 device symbols (1x and 4x, 4 KB each) restored over a
// library of as many other symbols, staged beside the folders and swapped in
// whole. The restored symbol count is checked (counter mismatches).

#include "plan/library/CBackupRestore.h"

#include "common/base/CFileUtil.h"

#include "host/platform/Path.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Times a restore from one prepared archive over a library that is rebuilt before each iteration.
// MakeArchive runs once per benchmark run and its file serves every iteration, while MakeLibrary
// runs with the clock paused. The folder order here is shared: the archive's file groups and the
// restore targets both follow it, so a reordering has to be made in both places.
const char* const kFolders[] = {"Database", "Block/Device", "Block/UserBlock"};

fs::path BenchFolder()
{
    // The process id keeps benchmark processes running at the same time out of each other's files.
    return fs::temp_directory_path() / ("bench-restore-" + std::to_string(::getpid()));
}

void WriteSymbols(const fs::path& folder, const std::string& prefix, int count)
{
    const std::string body(4096, 'x');
    // Each stream is a temporary, closed at the end of its statement, so every file is complete
    // before the next one starts.
    for (int i = 0; i < count; ++i)
        std::ofstream(folder / (prefix + std::to_string(i) + ".dxf"), std::ios::binary) << body;
}

// The archive of a library of `symbols` device symbols.
fs::path MakeArchive(const fs::path& root, int symbols)
{
    const fs::path source = root / "source";
    for (const char* folder : kFolders)
        fs::create_directories(source / folder);
    std::ofstream(source / "Database/WeakCurrent.db", std::ios::binary) << std::string(1 << 20, 'd');
    WriteSymbols(source / "Block/Device", "设备", symbols);
    WriteSymbols(source / "Block/UserBlock", "门", 10);
    std::vector<std::wstring> files{cad::fromFsPath(source / "Database/WeakCurrent.db")};
    for (const auto& entry : fs::directory_iterator(source / "Block/Device"))
        files.push_back(cad::fromFsPath(entry.path()));
    for (const auto& entry : fs::directory_iterator(source / "Block/UserBlock"))
        files.push_back(cad::fromFsPath(entry.path()));
    const fs::path archive = root / "backup.bak";
    // The counts split the flat file list by folder and must add up to its length: with 3,082
    // symbols, 1 + 3,082 + 10 = 3,093 files.
    CFileUtil::MergeFiles(files, {1, symbols, 10}, cad::fromFsPath(archive));
    fs::remove_all(source);
    return archive;
}

// An installed library of other symbols, which the restore replaces.
std::vector<std::wstring> MakeLibrary(const fs::path& root, int symbols)
{
    std::vector<std::wstring> targets;
    for (const char* folder : kFolders) {
        // Clears what the previous iteration restored, so each one starts from the "old" symbols
        // alone.
        fs::remove_all(root / "app" / folder);
        fs::create_directories(root / "app" / folder);
        targets.push_back(cad::fromFsPath(root / "app" / folder) + L"/");
    }
    // The prefix differs from the archive's, so files left behind would show in the count: 3,082
    // old plus 3,082 restored gives 6,164.
    WriteSymbols(root / "app/Block/Device", "old", symbols);
    return targets;
}

size_t FileCount(const fs::path& folder)
{
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

void BM_RestoreLibrary(benchmark::State& state)
{
    const int symbols = static_cast<int>(state.range(0));
    const fs::path root = BenchFolder();
    fs::create_directories(root);
    const fs::path archive = MakeArchive(root, symbols);
    int mismatches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<std::wstring> targets = MakeLibrary(root, symbols);
        state.ResumeTiming();
        const bool restored =
            CBackupRestore::Restore(cad::fromFsPath(archive), targets) == CBackupRestore::Outcome::restored;
        state.PauseTiming();
        // A failed restore counts as a mismatch without the folder being read, as && stops early.
        mismatches += restored && FileCount(root / "app/Block/Device") == static_cast<size_t>(symbols) ? 0 : 1;
        state.ResumeTiming();
    }
    state.counters["symbols"] = symbols;
    state.counters["mismatches"] = mismatches;
    fs::remove_all(root);
}

} // namespace

BENCHMARK(BM_RestoreLibrary)->Arg(3082)->Arg(4 * 3082)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
