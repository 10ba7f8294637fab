// Inserting a drawing file as the system drawings do: CMorvekUtil::InsertDwgFile
// of a 1,000-entity drawing (lines, circles and texts) into working drawings
// of 25,000 and 100,000 entities, at a point and a scale, the new entities as
// the host reports them. A drawing that inserts a template per device calls
// it many times, so its cost must not grow with the working drawing. Each
// insertion is erased again (untimed), so every one meets the same drawing.
//
// Counters: ns_entity is nanoseconds per inserted entity; inserted the
// entities reported.

#include "appcommon/CMorvekUtil.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"
#include "host/platform/CodePage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

using cad::Point3d;

namespace {

constexpr std::size_t kInsertedEntities = 1000;

cad::Entity* MakeInsertEntity(std::size_t i)
{
    const Point3d at(static_cast<double>(i % 100) * 10.0, static_cast<double>(i / 100) * 10.0, 0);
    switch (i % 3) {
    case 0: return new cad::Line(at, at + cad::Vector3d(8, 3, 0));
    case 1: return new cad::Circle(at, cad::Vector3d::kZAxis, 2.5);
    default: return new cad::Text(at, L"设备" + std::to_wstring(i), cad::ObjectId(), 2.5);
    }
}

void Fill(cad::Database& db, std::size_t count)
{
    cad::ObjectGuard<cad::BlockTableRecord> space(db.modelSpaceId(), cad::OpenMode::forWrite);
    for (std::size_t i = 0; i < count; ++i) {
        cad::Entity* entity = MakeInsertEntity(i);
        space->appendEntity(entity);
        entity->close();
    }
}

// The drawing file to insert, written once, and a working drawing per size.
class InsertFixture {
public:
    static InsertFixture& shared(std::size_t workingEntities)
    {
        static InsertFixture fixture;
        std::unique_ptr<cad::Database>& working = fixture.working_[workingEntities];
        if (!working) {
            working = std::make_unique<cad::Database>();
            Fill(*working, workingEntities);
        }
        cad::setWorkingDatabase(working.get());
        return fixture;
    }
    ~InsertFixture()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    InsertFixture(const InsertFixture&) = delete;
    InsertFixture& operator=(const InsertFixture&) = delete;

    std::wstring file() const { return cad::fromUtf8((folder_ / "block.dwg").string()); }

private:
    InsertFixture()
    {
        std::filesystem::create_directories(folder_);
        cad::Database block(true, true);
        Fill(block, kInsertedEntities);
        block.saveAs(file());
    }

    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("bench-appcommon-insert-" + std::to_string(::getpid()));
    std::map<std::size_t, std::unique_ptr<cad::Database>> working_;
};

void EraseAll(const cad::ObjectIdArray& ids)
{
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        if (entity)
            entity->erase();
    }
}

void InsertDwgFile(benchmark::State& state)
{
    const InsertFixture& fixture = InsertFixture::shared(static_cast<std::size_t>(state.range(0)));
    std::size_t inserted = 0;
    for (auto _ : state) {
        cad::ObjectIdArray ids;
        CMorvekUtil::InsertDwgFile(fixture.file(), Point3d(5000, 5000, 0), 2.0, ids);
        inserted = ids.size();
        state.PauseTiming();
        EraseAll(ids);
        state.ResumeTiming();
    }
    state.counters["inserted"] = static_cast<double>(inserted);
    state.counters["ns_entity"] = benchmark::Counter(static_cast<double>(kInsertedEntities),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(InsertDwgFile)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
