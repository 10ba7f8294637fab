// Reading records from drawings at two sizes, sound and damaged: a module
// box's "Mk_App" list of N modules (two port counts each, as FASMkDeviceLink
// reads it), the same list whose counts say 2147483647, and a drawing
// table's record of N rows read from its filed items, sound and with a row
// count of 2147483647. A damaged count costs no more than the items the
// record holds; each is timed beside a plain walk over the items as a
// baseline.
//
// Counters: entries is what the reader gave (modules or table rows); for a
// damaged table 0, the record refused.

#include "appcommon/CMk.h"
#include "appcommon/CMkUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "common/table/OstrelDwgTable.h"

#include "host/base/DxfCode.h"
#include "host/base/ResBuf.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Line.h"
#include "host/filer/MemoryFiler.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr std::int64_t kDamagedCount = 2147483647;

// A line carrying the module list as XData, in a drawing of its own.
class ModuleBox {
public:
    ModuleBox(int modules, bool damaged) : db_(std::make_unique<cad::Database>())
    {
        cad::setWorkingDatabase(db_.get());
        auto* line = new cad::Line(cad::Point3d(0, 0, 0), cad::Point3d(1, 0, 0));
        cad::ObjectGuard<cad::BlockTableRecord> space(db_->modelSpaceId(), cad::OpenMode::forWrite);
        space->appendEntity(id_, line);
        CXDataUtil::RegApp(db_.get(), L"Mk_App");
        cad::ResBuf block{cad::TypedValue(cad::dxf::kRegAppName, L"Mk_App"), cad::TypedValue(1070, 1),
                          cad::TypedValue(1071, damaged ? kDamagedCount : modules)};
        for (int i = 0; i < modules; ++i) {
            block.append(cad::TypedValue(1000, L"MK"));
            block.append(cad::TypedValue(1071, damaged ? kDamagedCount : 2));
            block.append(cad::TypedValue(1071, 4));
            block.append(cad::TypedValue(1071, 2));
            // Damaged, the quantity is a text: a reader that loops on an
            // item it cannot take never ends.
            block.append(damaged ? cad::TypedValue(1000, L"x") : cad::TypedValue(1071, 1));
        }
        line->setXData(block);
        line->close();
        items_ = block.size();
    }
    ~ModuleBox() { cad::setWorkingDatabase(nullptr); }

    cad::ObjectId id() const { return id_; }
    std::size_t items() const { return items_; }

private:
    std::unique_ptr<cad::Database> db_;
    cad::ObjectId id_;
    std::size_t items_ = 0;
};

void BM_ReadModuleList(benchmark::State& state)
{
    const ModuleBox box(static_cast<int>(state.range(0)), state.range(1) != 0);
    std::vector<CMk> modules;
    for (auto _ : state) {
        CMkUtil::GetModuleListById(box.id(), modules);
        benchmark::DoNotOptimize(modules.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(box.items()));
    state.counters["entries"] = static_cast<double>(modules.size());
}

// The baseline: the same items taken one by one, nothing made of them.
void BM_WalkModuleListItems(benchmark::State& state)
{
    const ModuleBox box(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        cad::ObjectGuard<cad::DbObject> object(box.id(), cad::OpenMode::forRead);
        std::int64_t sum = 0;
        for (const cad::TypedValue& item : object->xData(L"Mk_App"))
            sum += item.code();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(box.items()));
}

// The filed items of a table of N rows and four columns; damaged, the count
// of its cell rows says 2147483647.
cad::FilerItems TableRecord(int rows, bool damaged)
{
    OstrelDwgTable table;
    table.SetRowColumnCount(rows, 4);
    for (int row = 0; row < rows; ++row)
        table.SetCellText(row, 0, L"烟感探测器");
    cad::MemoryFiler out(cad::FilerType::file);
    table.dwgOutFields(&out);
    cad::FilerItems items = out.takeItems();
    // After the version, the name and the row and column counts.
    if (damaged)
        items[4].value = kDamagedCount;
    return items;
}

void BM_ReadTableRecord(benchmark::State& state)
{
    const cad::FilerItems items = TableRecord(static_cast<int>(state.range(0)), state.range(1) != 0);
    int rows = 0;
    for (auto _ : state) {
        OstrelDwgTable table;
        cad::MemoryFiler in(items, cad::FilerType::file);
        rows = table.dwgInFields(&in) == cad::Status::ok ? table.GetRowCount() : 0;
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items.size()));
    state.counters["entries"] = rows;
}

// The baseline: a copy of the items, as the reader's filer makes one.
void BM_CopyTableRecordItems(benchmark::State& state)
{
    const cad::FilerItems items = TableRecord(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        cad::FilerItems copy = items;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items.size()));
}

} // namespace

BENCHMARK(BM_ReadModuleList)->ArgsProduct({{1000, 4000}, {0, 1}})->ArgNames({"modules", "damaged"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkModuleListItems)->Arg(1000)->Arg(4000)->ArgName("modules")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadTableRecord)->ArgsProduct({{250, 1000}, {0, 1}})->ArgNames({"rows", "damaged"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyTableRecordItems)->Arg(250)->Arg(1000)->ArgName("rows")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
