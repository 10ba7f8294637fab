// Measuring labels as the custom entities do each time they draw: 10,000
// device and cable labels (Chinese and Latin, some with descenders, one in
// ten with a stacked fraction) measured with CTextUtil::GetTextHeightAndWidth
// in both forms, through the drawing's current style and through a style of
// its own, each call loading the style from its record.
//
// Counters: ns_label is nanoseconds per label; x_loaded is how many times
// the time of the same measure with a style loaded once beforehand the call
// takes (what loading the style on every call costs).

#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CTextUtil.h"
#include "host/database/Database.h"
#include "host/gi/GiTextStyle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLabels = 10000;

double NsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// A drawing as the working database, with a roman style beside Standard.
class Drawing {
public:
    static Drawing& shared()
    {
        static Drawing drawing;
        return drawing;
    }
    cad::ObjectId style(bool own) const { return own ? roman_ : cad::ObjectId(); }
    const std::vector<std::wstring>& labels() const { return labels_; }

private:
    Drawing()
    {
        cad::setWorkingDatabase(db_.get());
        roman_ = CTextStyleUtil::Add(L"ROMAN", L"simplex.shx", L"gbcbig.shx", 0.8, db_.get());
        const std::vector<std::wstring> devices{L"烟感探测器", L"Camera", L"广播扬声器", L"AP-jpq", L"门禁读卡器"};
        std::mt19937 random(11);
        for (std::size_t i = 0; i < kLabels; ++i) {
            std::wstring label = L"FAS-" + std::to_wstring(random() % 1000) + L" " + devices[i % devices.size()];
            if (i % 10 == 0)
                label += L" {1^2}";
            labels_.push_back(std::move(label));
        }
    }

    std::unique_ptr<cad::Database> db_ = std::make_unique<cad::Database>();
    cad::ObjectId roman_;
    std::vector<std::wstring> labels_;
};

// The same measure with a style loaded once: the floor under the per-call load.
double LoadedNsPerLabel(const Drawing& drawing, bool own, bool glyphBox)
{
    cad::GiTextStyle style;
    style.fromTextStyleRecord(own ? drawing.style(true) : cad::workingDatabase()->textstyle());
    style.setTextSize(3.5);
    style.setXScale(0.7);
    style.loadStyleRec(cad::workingDatabase());
    const auto start = Clock::now();
    for (const std::wstring& label : drawing.labels()) {
        if (glyphBox) {
            cad::Point2d low, high;
            style.extentsBox(label, false, low, high);
            benchmark::DoNotOptimize(high);
        } else {
            benchmark::DoNotOptimize(style.extents(label, true, false));
        }
    }
    return NsSince(start) / static_cast<double>(kLabels);
}

void MeasureLabels(benchmark::State& state)
{
    const Drawing& drawing = Drawing::shared();
    const bool glyphBox = state.range(0) != 0;
    const bool own = state.range(1) != 0;
    const cad::ObjectId style = drawing.style(own);
    double ns = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const std::wstring& label : drawing.labels()) {
            double width = 0, height = 0, bottom = 0;
            if (glyphBox)
                CTextUtil::GetTextHeightAndWidth(label.c_str(), 3.5, 0.7, style, width, height, bottom);
            else
                CTextUtil::GetTextHeightAndWidth(label.c_str(), 3.5, 0.7, style, width, height);
            benchmark::DoNotOptimize(width);
        }
        ns += NsSince(start);
    }
    const double perLabel = ns / static_cast<double>(state.iterations()) / static_cast<double>(kLabels);
    state.counters["ns_label"] = perLabel;
    state.counters["x_loaded"] = perLabel / LoadedNsPerLabel(drawing, own, glyphBox);
}
BENCHMARK(MeasureLabels)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"glyph_box", "own_style"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
