// MergeTable's work after its prompts: reading the source quantity tables
// back, regrouping the rows by the sort mode, drawing the merged table with
// its source handles and one connection line per source. Arguments: source
// tables of 200 rows (50 and 200, the latter the former's fourfold) and the
// sort mode (0 as they stand, 1 by sub-system, 2 across sub-systems). The
// rows repeat 100 names over three sub-systems, so modes 1 and 2 merge them
// into 300 and 100 rows.
//
// The merged row count is checked before timing; a difference is reported
// in the counter "mismatches".

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialOffUtil.h"
#include "main/tables/CMergeTableLines.h"
#include "main/tables/CMergeTableRows.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "common/table/OstrelDwgTable.h"
#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/CommandLine.h"
#include "host/editor/DocumentManager.h"

#include "BenchDrawing.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kMergeSourceRows = 200;
constexpr int kMergeNames = 100;
constexpr int kMergeSubSystems = 3;
constexpr double kMergeTableSpacing = 150000.0;

std::vector<CMaterialItem> MergeSourceRows(int table)
{
    std::vector<CMaterialItem> rows;
    for (int r = 0; r < kMergeSourceRows; ++r) {
        CMaterialItem item;
        item.m_strName = L"材料" + std::to_wstring(r % kMergeNames);
        item.m_strSpec = L"S";
        item.m_strUnit = L"米";
        item.m_dQuantity = 1.5;
        item.m_strSubSystem = L"子系统" + std::to_wstring((table + r / kMergeNames) % kMergeSubSystems);
        item.m_strKind = L"线缆";
        rows.push_back(item);
    }
    return rows;
}

cad::ObjectIdArray DrawMergeSources(int tables)
{
    cad::ObjectIdArray ids;
    for (int t = 0; t < tables; ++t)
        ids.push_back(CDrawTableUtil::DrawQuantityTable({(t % 10) * kMergeTableSpacing, -(t / 10) * kMergeTableSpacing, 0},
                                                        L"工程数量表", L"工程数量表", MergeSourceRows(t), L"0",
                                                        CMaterialOffUtil::GetDefaultOutputColumns(), {}));
    return ids;
}

// What the command does between the selection and the end.
cad::ObjectId MergeSources(const cad::ObjectIdArray& sourceIds, ItemSortMode mode)
{
    CMergeTableRows rows;
    std::vector<std::wstring> handles;
    for (const cad::ObjectId& id : sourceIds) {
        cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
        handles.push_back(CEntityUtil::GetHandleString(id));
        rows.AddTable(table.object());
    }
    const cad::ObjectId tableId = rows.CreateTable(mode, L"工程数量表", L"0", {0, 2 * kMergeTableSpacing, 0});
    CDrawTableUtil::SetSubTableHandles(tableId, handles);
    CMergeTableLines::DrawConnectionLines(tableId, sourceIds);
    return tableId;
}

void EraseMerge(cad::Database* db, const cad::ObjectId& tableId)
{
    CDrawTableUtil::EraseTitle(tableId);
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(CMergeTableLines::kLayer, db))
        if (cad::ObjectGuard<cad::Entity> line(id, cad::OpenMode::forWrite); line)
            line->erase();
    if (cad::ObjectGuard<OstrelDwgTable> table(tableId, cad::OpenMode::forWrite); table)
        table->erase();
}

int MergedRows(const cad::ObjectId& tableId)
{
    cad::ObjectGuard<OstrelDwgTable> table(tableId, cad::OpenMode::forRead);
    return table ? table->GetRowCount() - 1 : -1;
}

void BM_MergeTable(benchmark::State& state)
{
    const int tables = static_cast<int>(state.range(0));
    const auto mode = static_cast<ItemSortMode>(state.range(1));
    OstrelDwgTable::rxInit();
    OstrelDwgRegionTable::rxInit();
    cad::RxClass::buildClassHierarchy();
    cad::CommandLine::instance().setStandardOutput(false);
    cad::Database* db = NewWorkingDrawing();
    CDwgScaleUtil::SetScale(1, 100, db);
    const cad::ObjectIdArray sourceIds = DrawMergeSources(tables);

    const int expected = mode == ItemSortMode::asSettings
                             ? tables * kMergeSourceRows
                             : (mode == ItemSortMode::subSystemsApart ? kMergeNames * kMergeSubSystems : kMergeNames);
    cad::ObjectId tableId = MergeSources(sourceIds, mode);
    const int mismatches = MergedRows(tableId) == expected ? 0 : 1;
    EraseMerge(db, tableId);
    for (auto _ : state) {
        tableId = MergeSources(sourceIds, mode);
        state.PauseTiming();
        EraseMerge(db, tableId);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * tables * kMergeSourceRows);
    state.counters["mismatches"] = mismatches;
    cad::DocumentManager::instance().closeAll();
    cad::setWorkingDatabase(nullptr);
}

BENCHMARK(BM_MergeTable)
    ->ArgsProduct({{50, 200}, {0, 1, 2}})
    ->ArgNames({"tables", "mode"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
