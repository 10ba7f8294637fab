// The tray layout's two passes over whole drawings: joining a chain of new
// tray runs to the runs it crosses (DrawBridge's automatic fittings), and
// the tray options' update of every tray and fitting, whose matching of
// tray ends to ports goes through a spatial index and is checked here
// against a scan of every tray. And DrawBridge itself, through its prompts
// and its dialog: a chain of ten segments with an elbow at each turn, on
// drawings of 2,500 and 10,000 trays standing apart (1x and 4x), the
// dialog's rows and the tray options read from the settings file.
#include "EntityBenchSupport.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"
#include "entities/tray/OstrelTee.h"
#include "host/base/RxClass.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"
#include "host/ui/ScriptInput.h"
#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CIniFile.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "plan/shell/PlanModelessWindows.h"
#include "plan/tray/CBridgeLinkUtil.h"
#include "plan/tray/CBridgeOptionDlg.h"
#include "plan/tray/CDrawBridgeCmd.h"

#include <numbers>
#include <vector>

namespace {

// Builds drawings of trays, runs the tray code on them, and counts or checks the result.
// LinkToCrossingTrays and UpdateAll work on a bare database that each pass creates and destroys,
// while DrawBridgeCommand drives the whole command in a document through scripted input. Filling,
// checking and teardown happen with the timer paused. UpdateAll notes which tray ends lie on which
// ports before the update and compares the same ends with the same ports afterwards.
// RegisterTrayClasses has to run before a tray or fitting is made, so each benchmark starts with
// it.
constexpr int kStandingTrays = 10000;
constexpr int kChainSegments = 50;
constexpr int kTiers = 3;
constexpr int kUpdateFittings = 10000;
constexpr int kApartTrays = 2500;
constexpr int kDrawnSegments = 10;

void RegisterTrayClasses()
{
    // The initialiser of a static local runs once, so the classes are registered a single time
    // however often the benchmarks call this.
    static const bool registered = [] {
        OstrelComponent::rxInit();
        OstrelBridge::rxInit();
        OstrelLink::rxInit();
        OstrelElbow::rxInit();
        OstrelTee::rxInit();
        OstrelCross::rxInit();
        return true;
    }();
    (void)registered;
}

// The caller owns the returned tray until it is added to a drawing. The default width suits the
// small grids; the trays standing apart pass 200.
OstrelBridge* NewTray(const cad::Point3d& start, const cad::Point3d& end, double width = 2.0)
{
    auto* pTray = new OstrelBridge();
    pTray->SetStartPoint(start, true);
    pTray->SetEndPoint(end, true);
    pTray->SetWidth(width);
    pTray->SetThickness(1.0);
    return pTray;
}

// A 100 by 100 field of short level runs at elevation 30 (the chain's top
// tier crosses a column of them) and, below it, room for the chain.
void FillStandingTrays(cad::Database& db)
{
    // Run i stands in column i % 100 and row i / 100: run 205 goes from (200, 80) to (220, 80).
    EntityBench::FillModelSpace(db, kStandingTrays, [](int i) {
        const double x = (i % 100) * 40.0;
        const double y = (i / 100) * 40.0;
        return NewTray(cad::Point3d(x, y, 30), cad::Point3d(x + 20, y, 30));
    });
}

// The chain zigzags through the field: up a column gap, across, up again.
cad::Point3d ChainPoint(int i)
{
    // Points 0 to 4 are (50, -10), (50, 3990), (130, 3990), (130, -10) and (210, -10). At x = 50 +
    // 80k the chain cuts column 2k + 1 at mid-run (column 1 covers 40 to 60), and both turning
    // levels lie outside the rows, which span y 0 to 3960.
    const double x = 50.0 + (i / 2) * 80.0;
    const double y = (i % 4 == 1 || i % 4 == 2) ? 3990.0 : -10.0;
    return cad::Point3d(x, y, 0);
}

// Even segments run along y, and the top tier of each meets the 100 runs of one column, 2,500 over
// the 25 of them. Odd segments pass outside the field and meet none.
void LinkToCrossingTrays(benchmark::State& state)
{
    RegisterTrayClasses();
    std::size_t fittings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = EntityBench::NewDrawing();
        FillStandingTrays(*db);
        state.ResumeTiming();
        cad::ObjectIdArray previous;
        for (int s = 0; s < kChainSegments; ++s) {
            cad::ObjectIdArray current;
            for (int t = 0; t < kTiers; ++t) {
                // Tiers lie at z 10, 20 and 30, so only the last shares the elevation of the
                // standing runs.
                const double z = 10.0 + 10.0 * t;
                cad::Point3d a = ChainPoint(s), b = ChainPoint(s + 1);
                a.z = b.z = z;
                current.push_back(CDwgDatabaseUtil::PostToModelSpace(NewTray(a, b), nullptr, db.get()));
            }
            // The first segment has nothing to join. After that, the three new runs and the three
            // before them go in together, for the elbows at their common corner.
            if (!previous.empty()) {
                cad::ObjectIdArray pair = current;
                pair.insert(pair.end(), previous.begin(), previous.end());
                CBridgeLinkUtil::AddElbows(pair, nullptr, -1.0);
            }
            CDrawBridgeCmd::LinkToCrossingTrays(current, previous, nullptr, -1.0);
            previous = current;
        }
        state.PauseTiming();
        cad::ObjectGuard<cad::BlockTableRecord> ms(db->modelSpaceId(), cad::OpenMode::forRead);
        fittings = 0;
        for (const cad::ObjectId& id : ms->entityIds())
            fittings += id.object() && id.object()->isKindOf(OstrelLink::desc()) ? 1 : 0;
        // The guard lets go of the model space while its database still exists, and the working
        // database is cleared before the reset so that it cannot point at a destroyed drawing.
        ms.close();
        cad::setWorkingDatabase(nullptr);
        db.reset();
        state.ResumeTiming();
    }
    state.counters["trays"] = kStandingTrays;
    state.counters["fittings"] = static_cast<double>(fittings);
}

// Elbows shown twice their width with a run on each port, so that dropping
// the show width moves every port.
void FillElbowsWithRuns(cad::Database& db)
{
    EntityBench::FillModelSpace(db, kUpdateFittings, [](int i) {
        auto* pElbow = new OstrelElbow(cad::Point3d((i % 100) * 50.0, (i / 100) * 50.0, 0), 4, 2, 1, kElbowLevel,
                                       std::numbers::pi / 2, std::numbers::pi / 2);
        pElbow->SetShowWidth(4);
        return pElbow;
    });
    // Ports are read after the show width is set and before runs are added: the model space then
    // holds nothing but elbows, so the cast succeeds and ports[k] belongs to elbow k.
    cad::ObjectGuard<cad::BlockTableRecord> ms(db.modelSpaceId(), cad::OpenMode::forRead);
    std::vector<cad::Point3dArray> ports;
    for (const cad::ObjectId& id : ms->entityIds())
        ports.push_back(OstrelLink::cast(id.object())->GetVerts());
    ms.close();
    EntityBench::FillModelSpace(db, 2 * kUpdateFittings, [&ports](int i) {
        // Trays 2k and 2k + 1 belong to elbow k: the even one ends on port 1 and the odd one
        // starts on port 0, so both kinds of tray end are covered.
        const cad::Point3dArray& p = ports[i / 2];
        return i % 2 ? NewTray(p[0], p[0] + cad::Vector3d(0, 20, 0)) : NewTray(p[1] + cad::Vector3d(-20, 0, 0), p[1]);
    });
}

// A tray end and the port it lay on before the update. The fitting and port are indices, valid
// only while the fittings and their ports keep their order.
struct PortMove {
    cad::ObjectId tray;
    bool start;
    int fitting;
    int port;
};

// Every tray end lying on a port, found by testing every tray against
// every fitting.
std::vector<PortMove> ScanPortEnds(const cad::ObjectIdArray& trays, const std::vector<cad::Point3dArray>& ports)
{
    std::vector<PortMove> moves;
    for (const cad::ObjectId& id : trays) {
        const auto* pTray = OstrelBridge::cast(id.object());
        for (int f = 0; f < static_cast<int>(ports.size()); ++f) {
            // FindPoint gives the index of the matching port, or a negative value. The end is
            // tried only if the start misses, and the first fitting hit stops the search, so a
            // tray yields at most one move.
            const int atStart = CBridgeOptionDlg::FindPoint(ports[f], pTray->GetStartPoint());
            const int atEnd = atStart < 0 ? CBridgeOptionDlg::FindPoint(ports[f], pTray->GetEndPoint()) : -1;
            if (atStart >= 0 || atEnd >= 0) {
                moves.push_back({id, atStart >= 0, f, atStart >= 0 ? atStart : atEnd});
                break;
            }
        }
    }
    return moves;
}

void UpdateAll(benchmark::State& state)
{
    RegisterTrayClasses();
    int mismatches = 0;
    std::size_t matched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = EntityBench::NewDrawing();
        FillElbowsWithRuns(*db);
        cad::ObjectIdArray trays, fittings;
        {
            // The block closes the model space before the update starts to change the drawing.
            cad::ObjectGuard<cad::BlockTableRecord> ms(db->modelSpaceId(), cad::OpenMode::forRead);
            for (const cad::ObjectId& id : ms->entityIds())
                (id.object()->isKindOf(OstrelBridge::desc()) ? trays : fittings).push_back(id);
        }
        std::vector<cad::Point3dArray> oldPorts;
        for (const cad::ObjectId& id : fittings)
            oldPorts.push_back(OstrelLink::cast(id.object())->GetVerts());
        // Must precede the update, which moves the ports. The scan is slow but untimed: tray 2k
        // reaches its elbow after k + 1 fittings, about 100 million tests in all.
        const std::vector<PortMove> expected = ScanPortEnds(trays, oldPorts);
        CBridgeOptions options;
        options.DrawCap = true;
        state.ResumeTiming();
        CBridgeOptionDlg::UpdateDrawing(options);
        state.PauseTiming();
        // Cleared in each pass, so the counter reports the last one.
        mismatches = 0;
        for (const PortMove& move : expected) {
            const auto* pTray = OstrelBridge::cast(move.tray.object());
            // Both positions are read after the update: the end that lay on a port has to lie on
            // that same port wherever it is now.
            const cad::Point3d end = move.start ? pTray->GetStartPoint() : pTray->GetEndPoint();
            const cad::Point3d port = OstrelLink::cast(fittings[move.fitting].object())->GetVert(move.port);
            mismatches += end.isEqualTo(port) ? 0 : 1;
        }
        matched = expected.size();
        cad::setWorkingDatabase(nullptr);
        db.reset();
        state.ResumeTiming();
    }
    state.counters["trays"] = 2 * kUpdateFittings;
    state.counters["fittings"] = kUpdateFittings;
    // Shows how many ends the check covered; each of the 20,000 trays is laid with one end on a
    // port.
    state.counters["ends_on_ports"] = static_cast<double>(matched);
    state.counters["mismatches"] = mismatches;
    if (mismatches != 0)
        state.SkipWithError("tray ends off their new ports");
}

// Runs 1,000 long in rows far right of the chain, none meeting it.
void FillApartTrays(cad::Database& db, int count)
{
    EntityBench::FillModelSpace(db, count, [](int i) {
        // Fifty runs to a row, within x 100,000 to 199,000, while the staircase stays between 0
        // and 20,000.
        const double x = 100000.0 + (i % 50) * 2000.0;
        const double y = (i / 50) * 1000.0;
        return NewTray(cad::Point3d(x, y, 0), cad::Point3d(x + 1000, y, 0), 200.0);
    });
}

// A staircase: right 4,000, up 4,000, and so on; one tier 3 m high.
std::wstring StaircaseScript()
{
    std::wstring script;
    // Integer division moves x and y in turn: (0, 0), (4000, 0), (4000, 4000), (8000, 4000), up to
    // (20000, 20000). That is eleven points for ten segments, and the empty line added at the end
    // finishes the prompt.
    for (int i = 0; i <= kDrawnSegments; ++i)
        script += std::to_wstring((i + 1) / 2 * 4000) + L"," + std::to_wstring(i / 2 * 4000) + L"\n";
    return script + L"\n";
}

void DrawBridgeCommand(benchmark::State& state)
{
    RegisterTrayClasses();
    cad::RxClass::buildClassHierarchy();
    const int nApart = kApartTrays * static_cast<int>(state.range(0));
    cad::CommandLine::instance().setStandardOutput(false);
    cad::Resources::instance().setFolder(WCS_RESOURCES_DIR);
    const cad::ResourceScope resources(L"OstrelWeakCurrentPlane_x64");
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    // Written before the command runs, because its dialog takes its rows from here. The single row
    // gives one tier, on which the expected tray count relies.
    ini.SetValueOfKey(L"BridgeDlg", L"BridgeCount", 1);
    ini.SetValueOfKey(L"BridgeDlg", L"BridgeInfo1", L"槽式桥架200*100,200*100,3.0,无,0.4");
    ini.SetValueOfKey(L"BridgeDlg", L"AutoAddLink", 1);
    cad::ScriptInput script;
    // One script object serves all passes and is reloaded in each; the former input returns after
    // the loop, before script is destroyed.
    cad::ScriptInput* previous = cad::ScriptInput::setCurrent(&script);
    int mismatches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new document for each pass keeps the trays of earlier passes out of the counts.
        cad::Document* doc = cad::DocumentManager::instance().newDocument();
        cad::DocumentManager::instance().lockDocument(doc);
        CDwgScaleUtil::SetScale(100, 100, doc->database());
        FillApartTrays(*doc->database(), nApart);
        script.loadText(StaircaseScript());
        state.ResumeTiming();
        CDrawBridgeCmd().Execute();
        state.PauseTiming();
        cad::ObjectGuard<cad::BlockTableRecord> ms(doc->database()->modelSpaceId(), cad::OpenMode::forRead);
        int trays = 0, elbows = 0;
        for (const cad::ObjectId& id : ms->entityIds()) {
            trays += id.object()->isKindOf(OstrelBridge::desc()) ? 1 : 0;
            elbows += id.object()->isKindOf(OstrelElbow::desc()) ? 1 : 0;
        }
        ms.close();
        // Ten runs beyond the standing ones and nine elbows, one at each inner corner. Each wrong
        // count adds one, so the result is 0, 1 or 2.
        mismatches = (trays == nApart + kDrawnSegments ? 0 : 1) + (elbows == kDrawnSegments - 1 ? 0 : 1);
        cad::DocumentManager::instance().unlockDocument(doc);
        cad::DocumentManager::instance().closeAll();
        state.ResumeTiming();
    }
    PlanModelessWindows::Instance().DestroyAll();
    cad::ScriptInput::setCurrent(previous);
    state.counters["trays"] = nApart;
    state.counters["mismatches"] = mismatches;
    if (mismatches != 0)
        state.SkipWithError("the chain's trays or elbows are missing");
}

} // namespace

BENCHMARK(DrawBridgeCommand)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK(LinkToCrossingTrays)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(UpdateAll)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
