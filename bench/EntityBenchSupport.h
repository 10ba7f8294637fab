// What the entity benchmarks share: a drawing filled with many entities, a
// consumer of their drawing that only counts primitives, and the two loops
// measured, regenerating every entity and saving the drawing and opening it
// again.
#pragma once

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/gi/GiTextStyle.h"
#include "host/graphics/GiWorldDrawContext.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace EntityBench {

// A new drawing, made the working one, for entities of registered classes.
inline std::unique_ptr<cad::Database> NewDrawing()
{
    cad::RxClass::buildClassHierarchy();
    auto db = std::make_unique<cad::Database>();
    cad::setWorkingDatabase(db.get());
    return db;
}

// Appends make(0) … make(count - 1) to model space.
template <class Make> void FillModelSpace(cad::Database& db, int count, Make make)
{
    cad::ObjectGuard<cad::BlockTableRecord> ms(db.modelSpaceId(), cad::OpenMode::forWrite);
    for (int i = 0; i < count; ++i) {
        cad::Entity* e = make(i);
        if (ms->appendEntity(e) == cad::Status::ok)
            e->close();
        else
            delete e;
    }
}

// A consumer that takes every primitive in world coordinates and keeps
// only their number.
class CountingDraw : public cad::GiWorldDrawContext {
public:
    CountingDraw(cad::RegenType regenType, cad::Database* db) : cad::GiWorldDrawContext(regenType, db) {}
    std::size_t primitives = 0;

protected:
    bool onPolyline(const cad::Point3d*, std::size_t, bool) override { return ++primitives, false; }
    bool onArc(const cad::GiArcPrimitive&) override { return ++primitives, false; }
    bool onFill(const std::vector<cad::Point3dArray>&) override { return ++primitives, false; }
    bool onText(const std::wstring&, bool, const cad::GiTextStyle&, const cad::GiTextLayout&,
                const cad::GiTextFrame&) override
    {
        return ++primitives, false;
    }
};

// Draws every model-space entity once per iteration; counts the entities,
// the primitives and the strings measured per regeneration.
inline void Regenerate(benchmark::State& state, cad::Database& db, cad::RegenType regenType)
{
    cad::ObjectGuard<cad::BlockTableRecord> ms(db.modelSpaceId(), cad::OpenMode::forRead);
    const cad::ObjectIdArray ids = ms->entityIds();
    std::size_t primitives = 0;
    const unsigned long long measuredBefore = cad::GiTextStyle::measurementCount();
    for (auto _ : state) {
        CountingDraw draw(regenType, &db);
        for (cad::ObjectId id : ids)
            draw.draw(cad::Entity::cast(id.object()));
        primitives = draw.primitives;
        benchmark::DoNotOptimize(primitives);
    }
    const double measured = static_cast<double>(cad::GiTextStyle::measurementCount() - measuredBefore);
    state.counters["entities"] = static_cast<double>(ids.size());
    state.counters["primitives"] = static_cast<double>(primitives);
    state.counters["text_measurements"] = measured / static_cast<double>(state.iterations());
    cad::setWorkingDatabase(nullptr);
}

// Saves the drawing into a scratch file and reads it into a new drawing,
// once per iteration.
inline void SaveAndReopen(benchmark::State& state, cad::Database& db, const std::string& stem)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + ".dxf");
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        db.saveAs(file.wstring());
        cad::Database reopened(false, true);
        reopened.readDwgFile(file.wstring());
        bytes = std::filesystem::file_size(file);
        benchmark::DoNotOptimize(bytes);
    }
    std::filesystem::remove(file);
    cad::ObjectGuard<cad::BlockTableRecord> ms(db.modelSpaceId(), cad::OpenMode::forRead);
    state.counters["entities"] = static_cast<double>(ms->entityIds().size());
    state.counters["file_bytes"] = static_cast<double>(bytes);
    cad::setWorkingDatabase(nullptr);
}

} // namespace EntityBench
