// What keeping track of unsaved work costs, at 10,000 and 40,000 entities:
// drawing lines into a document's drawing (every change noted for DBMOD)
// beside a database of no document (nothing notes them), and one automatic
// save of a changed drawing of that size (the whole drawing written to its
// .sv$ file in the temporary folder).
//
// Counters: per_entity is the time per line drawn or written; dbmod is the
// document's DBMOD after drawing (1: the changes were noted, 0 for the
// database of no document); changes is how many changes were noted; files
// the automatic saves written per iteration (1 when it works).
//
// And the open of a small drawing (10 lines) while the temporary folder
// holds 0 or 20,000 other files, as a shared machine's /tmp does: the look
// for the drawing's kept work costs what that work is, not what the folder
// holds, so both take the same time (temporary_entries counts the files).

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/entities/Line.h"
#include "host/editor/Autosave.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DrawingFiles.h"
#include "host/platform/Path.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void DrawLines(cad::Database* db, int count)
{
    cad::BlockTableRecord* ms = nullptr;
    if (cad::openObject(ms, db->modelSpaceId(), cad::OpenMode::forWrite) != cad::Status::ok)
        return;
    for (int i = 0; i < count; ++i) {
        cad::ObjectId id;
        auto* line = new cad::Line(cad::Point3d(i, 0, 0), cad::Point3d(i, 100, 0));
        ms->appendEntity(id, line);
        line->close();
    }
    ms->close();
}

// A document of its own, locked for write as a command would hold it.
class LockedDocument {
public:
    LockedDocument() : doc_(cad::DocumentManager::instance().newDocument())
    {
        cad::DocumentManager::instance().lockDocument(doc_);
    }
    ~LockedDocument()
    {
        cad::DocumentManager::instance().unlockDocument(doc_);
        cad::DocumentManager::instance().closeDocument(doc_);
    }
    cad::Document* operator->() const { return doc_; }
    cad::Document& operator*() const { return *doc_; }

private:
    cad::Document* doc_;
};

void BM_DrawingNotesEveryChange(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool inDocument = state.range(1) != 0;
    double dbmod = 0, changes = 0;
    for (auto _ : state) {
        if (inDocument) {
            LockedDocument doc;
            DrawLines(doc->database(), count);
            dbmod = doc->modifiedFlags();
            changes = static_cast<double>(doc->changeCount());
        } else {
            cad::Database db(true, true);
            DrawLines(&db, count);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_entity"] = benchmark::Counter(static_cast<double>(count),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
    state.counters["dbmod"] = dbmod;
    state.counters["changes"] = changes;
}
BENCHMARK(BM_DrawingNotesEveryChange)
    ->ArgsProduct({{10000, 40000}, {0, 1}})
    ->ArgNames({"entities", "document"})
    ->Unit(benchmark::kMillisecond);

void BM_AutomaticSaveOfAChangedDrawing(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    cad::CommandLine::instance().setStandardOutput(false);
    LockedDocument doc;
    DrawLines(doc->database(), count);
    cad::Autosave& autosave = cad::Autosave::instance();
    auto now = std::chrono::steady_clock::time_point{};
    autosave.setClock([&now] { return now; });
    autosave.start();
    double files = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DrawLines(doc->database(), 1); // a change since the last automatic save
        now += std::chrono::minutes(autosave.minutes());
        state.ResumeTiming();
        files += autosave.atCommandPrompt();
    }
    autosave.stop();
    autosave.setClock(nullptr);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_entity"] = benchmark::Counter(static_cast<double>(count),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
    state.counters["files"] = files / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutomaticSaveOfAChangedDrawing)
    ->Arg(10000)
    ->Arg(40000)
    ->ArgName("entities")
    ->Unit(benchmark::kMillisecond);

// A scratch folder with a small drawing and a temporary folder of the
// given number of files, made TMPDIR while it lives.
class CrowdedTemporaryFolder {
public:
    explicit CrowdedTemporaryFolder(int entries)
        : folder_(std::filesystem::temp_directory_path() / ("bench-open-" + std::to_string(::getpid())))
    {
        const char* previous = std::getenv("TMPDIR");
        previous_ = previous ? previous : "";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "tmp");
        for (int i = 0; i < entries; ++i)
            std::ofstream(folder_ / "tmp" / ("other-" + std::to_string(i) + ".tmp"));
        cad::Database db(true, true);
        DrawLines(&db, 10);
        std::wstring error;
        cad::DrawingFiles::write(db, drawing(), error);
        ::setenv("TMPDIR", (folder_ / "tmp").c_str(), 1);
    }
    ~CrowdedTemporaryFolder()
    {
        if (previous_.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", previous_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }
    std::wstring drawing() const { return cad::fromFsPath(folder_ / "plan.dxf"); }

private:
    std::filesystem::path folder_;
    std::string previous_;
};

void BM_OpenBesideACrowdedTemporaryFolder(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    cad::CommandLine::instance().setStandardOutput(false);
    const CrowdedTemporaryFolder scratch(entries);
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    double opened = 0;
    for (auto _ : state) {
        cad::Document* doc = nullptr;
        opened += documents.openDocument(scratch.drawing(), &doc) == cad::Status::ok ? 1 : 0;
        state.PauseTiming();
        documents.closeDocument(doc);
        state.ResumeTiming();
    }
    state.counters["temporary_entries"] = entries;
    state.counters["opened"] = opened / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpenBesideACrowdedTemporaryFolder)
    ->Arg(0)
    ->Arg(20000)
    ->ArgName("temporary_entries")
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
