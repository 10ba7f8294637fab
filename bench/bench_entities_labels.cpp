// Regenerating multi-item cable labels as a display does: 2,000 labels of
// four rows each (two above the shelf, two below: a cable row, a
// protection-material row and free texts, one in four with a stacked
// "{upper^lower}" part), with lead lines (a quarter of them reading
// backwards, the three alignments in turn) or without (centred rows of the
// system drawings). Milliseconds per regeneration are the benchmark's time;
// text_measurements counts the strings the text styles measured in one.

#include "entities/device/OstrelWcDimension.h"

#include "EntityBenchSupport.h"

#include "common/geometry/CMathUtil.h"

#include <memory>
#include <string>

namespace {

constexpr int kLabels = 2000;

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

OstrelWcDimension* NewLabel(int i, bool leadLine)
{
    const double x = (i % 50) * 60.0, y = (i / 50) * 40.0;
    const auto alignment = static_cast<OstrelWcDimension::TextAlignment>(i % 3);
    const std::wstring stacked = i % 4 == 0 ? L" {2^3}" : L"";
    auto* label = new OstrelWcDimension(
        {x - 10, y - 10, 0}, {x, y, 0}, leadLine ? 40.0 : 0.0, 3.5, 0.7,
        leadLine ? alignment : OstrelWcDimension::kMiddle, cad::ObjectId(), leadLine,
        {Row(L"线缆", L"RVS-2x1.5", i % 7 + 1, 15.0 + i % 90), Free(L"FAS-" + std::to_wstring(i) + stacked)},
        {Row(L"防护材料", L"SC20", 1, 12.0), Free(L"沿墙暗敷")});
    if (leadLine && i % 4 == 1)
        label->SetRotation(CMathUtil::PI());
    return label;
}

void RegenerateLabels(benchmark::State& state)
{
    const bool leadLine = state.range(0) != 0;
    OstrelWcDimension::rxInit();
    auto db = EntityBench::NewDrawing();
    EntityBench::FillModelSpace(*db, kLabels, [&](int i) { return NewLabel(i, leadLine); });
    EntityBench::Regenerate(state, *db, cad::RegenType::standardDisplay);
}

} // namespace

BENCHMARK(RegenerateLabels)->Arg(1)->Arg(0)->ArgName("lead_line")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
