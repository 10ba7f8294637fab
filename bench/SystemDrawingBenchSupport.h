#pragma once

#include "BenchDrawing.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "main/topology/CNodeData.h"
#include "main/topology/CTopologyMap.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelWcDimension.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgScaleUtil.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/Document.h"
#include "host/database/Database.h"
#include "host/database/UndoHistory.h"
#include "host/editor/CommandLine.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/Path.h"
#include "host/ui/ScriptInput.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

// The application folder the build stages beside the benchmarks.
inline std::filesystem::path StagedAppFolder()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app";
}

// The entity classes the system drawings write registered, the command line
// quiet, and the cable catalogue read from the staged project database, as
// in a project.
inline void PrepareSystemDrawingBench()
{
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    OstrelRDRoom::rxInit();
    OstrelDeviceRect::rxInit();
    OstrelWcDimension::rxInit();
    cad::RxClass::buildClassHierarchy();
    cad::CommandLine::instance().setStandardOutput(false);
    g_strDatabasePath = (StagedAppFolder() / "Database" / "WeakCurrent.db").wstring();
}

// Entities of the kind on the layer of the working drawing.
inline int CountOnLayer(const wchar_t* layer, const cad::RxClass* kind)
{
    int found = 0;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(layer, cad::workingDatabase()))
        found += id.objectClass() && id.objectClass()->isDerivedFrom(kind);
    return found;
}

// Times a drawing command as the host runs it: a station built afresh for
// each iteration (untimed), the insertion point from a script, one undo
// group. mismatches counts the runs whose drawing the check refused.
template <class Build, class Run, class Check>
void TimeDrawingCommand(benchmark::State& state, const wchar_t* commandName, Build build, Run run, Check check,
                        int items)
{
    cad::ScriptInput script;
    cad::ScriptInput* previous = cad::ScriptInput::setCurrent(&script);
    int mismatches = 0;
    std::filesystem::path folder;
    for (auto _ : state) {
        state.PauseTiming();
        const auto station = build();
        folder = station.folder;
        script.loadText(L"0,-100000\n");
        cad::UndoHistory& undo = cad::workingDatabase()->undoHistory();
        undo.beginGroup(commandName);
        state.ResumeTiming();
        run();
        state.PauseTiming();
        undo.endGroup();
        mismatches = !check(station);
        cad::DocumentManager::instance().closeAll();
        cad::setWorkingDatabase(nullptr);
        state.ResumeTiming();
    }
    cad::ScriptInput::setCurrent(previous);
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["mismatches"] = mismatches;
}

// A new document named station.dxf in a scratch folder of its own (the
// topology file goes beside it), locked and made the working drawing, at
// scale 1:100.
inline cad::Database* NewStationDrawing(const std::string& name, int size, std::filesystem::path& folder)
{
    folder = std::filesystem::temp_directory_path() /
             ("bench-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(size));
    std::filesystem::create_directories(folder);
    cad::Document* doc = cad::DocumentManager::instance().newDocument();
    cad::DocumentManager::instance().lockDocument(doc);
    doc->setFileName((folder / "station.dxf").wstring(), true);
    cad::Database* db = doc->database();
    cad::setWorkingDatabase(db);
    CDwgScaleUtil::SetScale(1, 100, db);
    return db;
}

// A closed square 300 units wide as a block definition: the symbol of the
// generated devices.
inline cad::ObjectId SquareSymbol(const wchar_t* name, cad::Database* db)
{
    auto* outline = new cad::Polyline();
    outline->addVertexAt(0, {-150, -150});
    outline->addVertexAt(1, {150, -150});
    outline->addVertexAt(2, {150, 150});
    outline->addVertexAt(3, {-150, 150});
    outline->setClosed(true);
    return CBlockUtil::AddBlockDef(name, {outline}, db);
}

// The route every benchmark link takes: one edge of 50 units between two
// nodes, so each link gets a length without a tray network.
inline void StartBenchTopology(CTopologyMap& topology)
{
    topology.ClearGraph();
    topology.SetExtents(0, 100, 0, 100);
    topology.CreateGrid();
    topology.AddNode(CNodeData(0, 0, 0));
    topology.AddNode(CNodeData(30, 40, 0));
    topology.AddEdgeBetween(0, 1);
}

inline void RouteBenchLink(CTopologyMap& topology, const CDeviceLink& link)
{
    std::wstring error;
    double length = 0.0;
    topology.CalculateNodeRoute(link.GetKey(), 0, 1, {}, false, error, length);
}

// Puts each device record on its entity, routes every link that has a
// parent, and saves the topology beside the station drawing.
inline void SaveBenchStation(const std::vector<CDevice>& devices, const std::filesystem::path& folder)
{
    CTopologyMap topology;
    StartBenchTopology(topology);
    for (const CDevice& device : devices) {
        OstrelDeviceCollection::SetDevices(device.identity.GetObjectId(), {device});
        for (const CDeviceLink& link : device.deviceLinks)
            if (!link.HasNoParent())
                RouteBenchLink(topology, link);
    }
    topology.SaveToFile((folder / "station.tpg").wstring());
}

// The staged library's files of a block sub-folder copied where the
// commands read them (the block folder of this program); the files copied,
// to be removed at the program's end.
inline std::vector<std::filesystem::path> CopyStagedBlockFolder(const wchar_t* subFolder)
{
    const std::filesystem::path target = cad::fsPath(CAppDirectoryUtility::GetBlockDirectory() + subFolder);
    std::filesystem::create_directories(target);
    std::vector<std::filesystem::path> copied;
    const std::filesystem::path staged = StagedAppFolder() / "Block" / cad::fsPath(subFolder);
    for (const auto& entry : std::filesystem::directory_iterator(staged)) {
        const std::filesystem::path path = target / entry.path().filename();
        if (entry.is_regular_file() && !std::filesystem::exists(path)) {
            std::filesystem::copy_file(entry.path(), path);
            copied.push_back(path);
        }
    }
    return copied;
}
