// Cost of the tray-editing commands on large selections: MergeBridge on
// 5,000 collinear pieces in 50 chains of 100, selected in shuffled order
// (50 runs result), and the entity tooltip composed for 20 runs under the
// pick box.

#include "plan/shell/CEntInfoTip.h"
#include "plan/tray/CMergeBridgeCmd.h"

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/ScriptInput.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

// Times two commands on tray runs built in a document of their own. BenchDocument registers the
// classes, then opens and locks the document; AddMergeChains fills it and returns the ids. The
// merge benchmark passes those ids to the command as typed text through a ScriptInput, while the
// tooltip benchmark hands a few of them straight to ComposeText. Both end by closing the
// documents.
constexpr int kMergeChains = 50;
constexpr int kMergeChainLength = 100;
constexpr int kTipEntities = 20;

// Pieces 100 long end to end, one chain per row.
cad::ObjectIdArray AddMergeChains(cad::Database* db)
{
    cad::ObjectIdArray ids;
    cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
    for (int chain = 0; chain < kMergeChains; ++chain)
        for (int i = 0; i < kMergeChainLength; ++i) {
            auto* run = new OstrelBridge();
            // A piece ends exactly where the next begins: piece 3 spans x 300 to 400 and piece 4
            // spans 400 to 500. Rows lie 1,000 apart, so pieces of different chains are not
            // collinear.
            run->SetStartPoint({i * 100.0, chain * 1000.0, 3000}, true);
            run->SetEndPoint({(i + 1) * 100.0, chain * 1000.0, 3000}, true);
            cad::ObjectId id;
            space->appendEntity(id, run);
            run->close();
            ids.push_back(id);
        }
    return ids;
}

cad::Document* BenchDocument()
{
    OstrelComponent::rxInit();
    OstrelBridge::rxInit();
    // The hierarchy is built from the classes registered so far, so the rxInit calls come first.
    cad::RxClass::buildClassHierarchy();
    cad::CommandLine::instance().setStandardOutput(false);
    cad::Document* doc = cad::DocumentManager::instance().newDocument();
    cad::DocumentManager::instance().lockDocument(doc);
    return doc;
}

void BM_MergeBridgeShuffledChains(benchmark::State& state)
{
    cad::Document* doc = BenchDocument();
    // The fixed seed makes runs repeatable; declared outside the loop, the generator gives each
    // pass a different order.
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        cad::ObjectIdArray ids = AddMergeChains(doc->database());
        std::shuffle(ids.begin(), ids.end(), random);
        std::wstring selection;
        for (const cad::ObjectId& id : ids)
            selection += L"#" + id.handle().toString() + L" ";
        cad::ScriptInput script;
        // The handles form one line of input, and the empty line after it ends the selection.
        script.loadText(selection + L"\n\n");
        cad::ScriptInput* previous = cad::ScriptInput::setCurrent(&script);
        state.ResumeTiming();
        CMergeBridgeCmd().Execute();
        state.PauseTiming();
        // The former input goes back before script is destroyed at the end of the pass.
        cad::ScriptInput::setCurrent(previous);
        state.ResumeTiming();
    }
    cad::DocumentManager::instance().closeAll();
}
BENCHMARK(BM_MergeBridgeShuffledChains)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EntityTipTwentyRuns(benchmark::State& state)
{
    cad::Document* doc = BenchDocument();
    cad::ObjectIdArray ids = AddMergeChains(doc->database());
    // Ids come chain by chain, so these 20 are neighbours in chain 0, covering x 0 to 2,000.
    ids.resize(kTipEntities);
    for (auto _ : state)
        benchmark::DoNotOptimize(CEntInfoTip::ComposeText(ids));
    cad::DocumentManager::instance().closeAll();
}
BENCHMARK(BM_EntityTipTwentyRuns);

} // namespace

BENCHMARK_MAIN();
