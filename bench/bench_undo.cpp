// What keeping states for undo adds to commands on a 100,000-entity drawing:
// MOVE and ERASE of everything through the command line, each run once with
// undo recording (UNDOLIMIT 50) and once without (UNDOLIMIT 0). The drawing
// is made outside the measured time; "undo bytes" is what one group keeps.

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/UndoHistory.h"
#include "host/database/entities/Line.h"
#include "host/editor/BuiltinCommands.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/ScriptInput.h"

#include <benchmark/benchmark.h>

using namespace cad;

namespace {

constexpr int kEntities = 100000;

// Lays the lines out under a document lock and closes each one after appending it. Model space is
// closed before the lock is released.
Document* newDrawing(int entities)
{
    DocumentManager& docs = DocumentManager::instance();
    Document* doc = docs.newDocument();
    docs.lockDocument(doc);
    BlockTableRecord* ms = nullptr;
    openObject(ms, doc->database()->modelSpaceId(), OpenMode::forWrite);
    for (int i = 0; i < entities; ++i) {
        // Gives rows of 1000 lines, 10 units apart: i = 2345 lands at x = 3450, y = 20.
        const double x = (i % 1000) * 10.0, y = (i / 1000) * 10.0;
        auto* line = new Line(Point3d(x, y, 0), Point3d(x + 7, y + 3, 0));
        ms->appendEntity(line);
        line->close();
    }
    ms->close();
    docs.unlockDocument(doc);
    // Drops whatever building the drawing recorded, so the bytes read later come from the measured
    // command alone.
    doc->database()->undoHistory().clear();
    return doc;
}

void runScript(const std::wstring& text)
{
    ScriptInput script;
    script.loadText(text);
    // The current input points at a local object, so the previous one must be put back before this
    // function returns.
    ScriptInput* previous = ScriptInput::setCurrent(&script);
    CommandProcessor::instance().run();
    ScriptInput::setCurrent(previous);
    CommandLine::instance().clearTranscript();
}

void command(benchmark::State& state, const wchar_t* script)
{
    CommandLine::instance().setStandardOutput(false);
    BuiltinCommands::registerAll();
    // The limit is static and outlives this run, which is why 50 is set again at the end.
    UndoHistory::setGroupLimit(state.range(0) ? 50 : 0);
    std::size_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Document* doc = newDrawing(kEntities);
        state.ResumeTiming();
        runScript(script);
        state.PauseTiming();
        // Must be read before closeAll, while the document is still open. Each iteration
        // overwrites the value, so the counter shows the last one.
        kept = doc->database()->undoHistory().keptBytes();
        DocumentManager::instance().closeAll();
        state.ResumeTiming();
    }
    state.counters["undo bytes"] = static_cast<double>(kept);
    UndoHistory::setGroupLimit(50);
}

// The empty line after "all" ends the selection; the two points then give a displacement of 10
// along x.
void MoveAll(benchmark::State& state) { command(state, L"move\nall\n\n0,0\n10,0\n"); }
void EraseAll(benchmark::State& state) { command(state, L"erase\nall\n\n"); }

} // namespace

BENCHMARK(MoveAll)->ArgName("undo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EraseAll)->ArgName("undo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
