#pragma once

#include "appcommon/AppCommonGlobals.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelWcDimension.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/UndoHistory.h"
#include "host/editor/CommandLine.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/ScriptInput.h"

#include <benchmark/benchmark.h>

#include <filesystem>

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
    g_strDatabasePath = (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" /
                         "Database" / "WeakCurrent.db")
                            .wstring();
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
