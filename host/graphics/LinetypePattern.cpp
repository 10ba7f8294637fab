#include "host/graphics/LinetypePattern.h"

#include "host/database/LinetypeTableRecord.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

bool isDrawnRun(double run) { return run >= 0.0; }

// Appends a signed run (>= 0 drawn, < 0 blank), merging it into a last run of the same kind.
void appendRun(std::vector<double>& runs, double run)
{
    if (!runs.empty() && isDrawnRun(runs.back()) == isDrawnRun(run))
        runs.back() += run;
    else
        runs.push_back(run);
}

} // namespace

LinetypePattern LinetypePattern::fromRecord(const LinetypeTableRecord* record, double scale)
{
    LinetypePattern p;
    if (!record || !(scale > 0.0))
        return p;
    std::vector<double> runs;
    for (const LinetypeTableRecord::Dash& d : record->dashes()) {
        appendRun(runs, d.length * scale);
        p.hasDots_ = p.hasDots_ || d.length == 0.0;
    }
    double period = 0.0;
    for (double r : runs)
        period += std::fabs(r);
    if (period <= 0.0 || std::none_of(runs.begin(), runs.end(), [](double r) { return r < 0.0; }) ||
        std::none_of(runs.begin(), runs.end(), isDrawnRun))
        return LinetypePattern();
    // Strokers want the pattern to start with a drawn run: the pattern is
    // rotated (shift: how far the new start lies after the old one), and the
    // offset puts the stroke's start back where the linetype starts.
    double shift = 0.0;
    while (!isDrawnRun(runs.front())) {
        shift += std::fabs(runs.front());
        runs.push_back(runs.front());
        runs.erase(runs.begin());
    }
    std::vector<double> merged;
    for (double r : runs)
        appendRun(merged, r);
    // The pattern repeats, so a drawn run at the end joins the first one.
    if (merged.size() > 1 && isDrawnRun(merged.back())) {
        shift -= merged.back();
        merged.front() += merged.back();
        merged.pop_back();
    }
    for (double r : merged)
        p.lengths_.push_back(std::fabs(r));
    p.offset_ = std::fmod(period - shift, period);
    if (p.offset_ < 0.0)
        p.offset_ += period;
    p.period_ = period;
    return p;
}

} // namespace cad
