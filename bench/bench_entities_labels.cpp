// Regenerating multi-item cable labels as a display does: 2,000 labels of
// four rows each (two above the shelf, two below: a cable row, a
// protection-material row and free texts, one in four with a stacked
// "{upper^lower}" part), with lead lines (a quarter of them reading
// backwards, the three alignments in turn) or without (centred rows of the
// system drawings), each opened for read in the drawing and drawn into a
// consumer that lays the texts out and keeps nothing.
//
// Counters: ms_regen is milliseconds per regeneration of all the labels;
// measures_regen how many strings the text styles measured in it, and
// measures_label the same per label.

#include "entities/device/OstrelWcDimension.h"

#include "common/geometry/CMathUtil.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/gi/GiTextStyle.h"
#include "host/graphics/GiWorldDrawContext.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kLabels = 2000;

using Clock = std::chrono::steady_clock;

// Lays every primitive out as a display would and keeps nothing.
class DiscardingDisplay : public cad::GiWorldDrawContext {
public:
    explicit DiscardingDisplay(cad::Database* db) : GiWorldDrawContext(cad::RegenType::standardDisplay, db) {}

protected:
    bool onPolyline(const cad::Point3d*, std::size_t, bool) override { return false; }
    bool onArc(const cad::GiArcPrimitive&) override { return false; }
    bool onFill(const std::vector<cad::Point3dArray>&) override { return false; }
    bool onText(const std::wstring&, bool, const cad::GiTextStyle&, const cad::GiTextLayout&,
                const cad::GiTextFrame&) override
    {
        return false;
    }
};

CDimensionItem Row(const std::wstring& kind, const std::wstring& spec, std::int32_t count, double length)
{
    CDimensionItem item;
    item.m_strKind = kind;
    item.m_strSpec = spec;
    item.m_strUnit = L"m";
    item.m_nCount = count;
    item.m_dLength = length;
    return item;
}

CDimensionItem Free(const std::wstring& text)
{
    CDimensionItem item;
    item.m_strText = text;
    item.m_bPlainText = true;
    return item;
}

// A drawing, made the working one, with one set of labels with lead lines
// and one without.
class Drawing {
public:
    static Drawing& shared()
    {
        static Drawing drawing;
        return drawing;
    }
    cad::Database* db() const { return db_.get(); }
    const std::vector<cad::ObjectId>& labels(bool leadLine) const { return leadLine ? led_ : free_; }

private:
    Drawing()
    {
        cad::setWorkingDatabase(db_.get());
        OstrelWcDimension::rxInit();
        for (std::size_t i = 0; i < kLabels; ++i) {
            led_.push_back(Post(i, true));
            free_.push_back(Post(i, false));
        }
    }

    cad::ObjectId Post(std::size_t i, bool leadLine) const
    {
        const double x = static_cast<double>(i % 50) * 60.0, y = static_cast<double>(i / 50) * 40.0;
        const auto alignment = static_cast<OstrelWcDimension::TextAlignment>(i % 3);
        const std::wstring stacked = i % 4 == 0 ? L" {2^3}" : L"";
        auto* label = new OstrelWcDimension(
            {x - 10, y - 10, 0}, {x, y, 0}, leadLine ? 40.0 : 0.0, 3.5, 0.7,
            leadLine ? alignment : OstrelWcDimension::kMiddle, cad::ObjectId(), leadLine,
            {Row(L"线缆", L"RVS-2x1.5", static_cast<std::int32_t>(i % 7 + 1), 15.0 + static_cast<double>(i % 90)),
             Free(L"FAS-" + std::to_wstring(i) + stacked)},
            {Row(L"防护材料", L"SC20", 1, 12.0), Free(L"沿墙暗敷")});
        if (leadLine && i % 4 == 1)
            label->SetRotation(CMathUtil::PI());
        cad::ObjectGuard<cad::BlockTableRecord> space(db_->modelSpaceId(), cad::OpenMode::forWrite);
        cad::ObjectId id;
        space->appendEntity(id, label);
        label->close();
        return id;
    }

    std::unique_ptr<cad::Database> db_ = std::make_unique<cad::Database>();
    std::vector<cad::ObjectId> led_;
    std::vector<cad::ObjectId> free_;
};

void RegenerateLabels(benchmark::State& state)
{
    const Drawing& drawing = Drawing::shared();
    const std::vector<cad::ObjectId>& labels = drawing.labels(state.range(0) != 0);
    DiscardingDisplay display(drawing.db());
    double ms = 0.0;
    const unsigned long long measuredBefore = cad::GiTextStyle::measurementCount();
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const cad::ObjectId& id : labels) {
            cad::ObjectGuard<OstrelWcDimension> label(id, cad::OpenMode::forRead);
            display.draw(label.operator->());
        }
        ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    const auto iterations = static_cast<double>(state.iterations());
    const auto measured = static_cast<double>(cad::GiTextStyle::measurementCount() - measuredBefore);
    state.counters["ms_regen"] = ms / iterations;
    state.counters["measures_regen"] = measured / iterations;
    state.counters["measures_label"] = measured / iterations / static_cast<double>(kLabels);
}
BENCHMARK(RegenerateLabels)->Arg(1)->Arg(0)->ArgName("lead_line")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
