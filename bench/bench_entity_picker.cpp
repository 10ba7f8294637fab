// Window selection on a plan of rows, as a command that joins a row at a
// time selects it: rows of 50 devices (circles) under a tray (a line), 100
// rows at size 1 and 400 at size 4. Each action takes one row by a crossing
// window (ssGet, so through the host's picker) and then changes one device
// of it, as the command's joins do, or adds a line beside the row, as a
// join adds its cable, so the next window sees a changed drawing. The time
// of an action should not grow with the plan.
//
// Counters: found the entities the last window took (51).

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/SelectionSet.h"
#include "host/editor/SelectionSets.h"

#include <benchmark/benchmark.h>

#include <vector>

using cad::Point3d;

namespace {

constexpr int kDevicesPerRow = 50;
constexpr int kRowsAtSize1 = 100;
constexpr double kDeviceStep = 6.0;
constexpr double kRowStep = 10.0;

// A new current document holding the rows, locked as a command holds it.
class RowPlan {
public:
    explicit RowPlan(int rows)
    {
        cad::CommandLine::instance().setStandardOutput(false);
        doc_ = cad::DocumentManager::instance().newDocument();
        cad::DocumentManager::instance().lockDocument(doc_);
        cad::ObjectGuard<cad::BlockTableRecord> ms(doc_->database()->modelSpaceId(), cad::OpenMode::forWrite);
        for (int row = 0; row < rows; ++row) {
            const double y = row * kRowStep;
            append(*ms.object(), new cad::Line(Point3d(0, y + 1.5, 0), Point3d(kDevicesPerRow * kDeviceStep, y + 1.5, 0)));
            for (int i = 0; i < kDevicesPerRow; ++i) {
                const cad::ObjectId id = append(*ms.object(), device(i, y));
                if (i == 0)
                    firstDevices_.push_back(id);
            }
        }
    }
    ~RowPlan()
    {
        cad::DocumentManager::instance().unlockDocument(doc_);
        cad::DocumentManager::instance().closeAll();
    }
    RowPlan(const RowPlan&) = delete;
    RowPlan& operator=(const RowPlan&) = delete;

    int rows() const { return static_cast<int>(firstDevices_.size()); }
    // The tray and the devices of a row, by a crossing window around them.
    std::size_t selectRow(int row) const
    {
        const double y = row * kRowStep;
        const Point3d a(-1, y - 2, 0), b(kDevicesPerRow * kDeviceStep + 1, y + 2, 0);
        cad::SelectionSet selection;
        cad::ssGet(L"C", &a, &b, nullptr, selection);
        return static_cast<std::size_t>(selection.length());
    }
    // The row's first device changed, as joining it to the tray does.
    void touchRow(int row) const
    {
        cad::ObjectGuard<cad::Circle> device(firstDevices_[static_cast<std::size_t>(row)], cad::OpenMode::forWrite);
        device->setRadius(device->radius());
    }
    // A short line added from the row's first device to its tray, as a join
    // adds a cable; the one added before is erased, so that the plan keeps
    // its size.
    void addToRow(int row)
    {
        if (!added_.isNull()) {
            cad::ObjectGuard<cad::Line> previous(added_, cad::OpenMode::forWrite);
            previous->erase();
        }
        const double y = row * kRowStep;
        cad::ObjectGuard<cad::BlockTableRecord> ms(doc_->database()->modelSpaceId(), cad::OpenMode::forWrite);
        added_ = append(*ms.object(), new cad::Line(Point3d(0, y, 0), Point3d(0, y + 1.5, 0)));
    }

private:
    static cad::Circle* device(int i, double y)
    {
        return new cad::Circle(Point3d(i * kDeviceStep, y, 0), cad::Vector3d::kZAxis, 0.5);
    }
    static cad::ObjectId append(cad::BlockTableRecord& ms, cad::Entity* entity)
    {
        cad::ObjectId id;
        ms.appendEntity(id, entity);
        entity->close();
        return id;
    }

    cad::Document* doc_ = nullptr;
    std::vector<cad::ObjectId> firstDevices_;
    cad::ObjectId added_;
};

void BM_SelectRowAfterAChange(benchmark::State& state)
{
    RowPlan plan(kRowsAtSize1 * static_cast<int>(state.range(0)));
    int row = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        found = plan.selectRow(row);
        plan.touchRow(row);
        row = (row + 1) % plan.rows();
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_SelectRowAfterAChange)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMicrosecond);

void BM_SelectRowAfterAnAddition(benchmark::State& state)
{
    RowPlan plan(kRowsAtSize1 * static_cast<int>(state.range(0)));
    int row = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        found = plan.selectRow(row);
        plan.addToRow(row);
        row = (row + 1) % plan.rows();
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_SelectRowAfterAnAddition)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
