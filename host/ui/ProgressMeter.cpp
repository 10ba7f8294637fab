/*
 * Keeps one progress meter for the whole process and redraws it on standard error when its whole
 * percentage changes. start replaces the shared state and draws at once, setPos works only between
 * start and stop, and stop ends the terminal line.
 */
#include "host/ui/ProgressMeter.h"

#include "host/platform/CodePage.h"
#include "host/platform/SessionSignals.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace cad {

namespace {

struct State {
    bool active = false;
    std::wstring label;
    int minimum = 0, maximum = 100, pos = 0;
    // The percentage last drawn; -1 means none since start, so that 0% is drawn too.
    int drawn = -1;
};

State& state()
{
    static State s;
    return s;
}

void draw()
{
    State& s = state();
    if (!isatty(STDERR_FILENO))
        return;
    const int percent = ProgressMeter::percent();
    if (percent == s.drawn)
        return;
    s.drawn = percent;
    // Each of the 20 cells stands for 5%: 47% gives 9 marks and 11 dashes.
    const int filled = percent / 5;
    std::string bar(filled, '#');
    bar.append(20 - filled, '-');
    std::fprintf(stderr, "\r%s [%s] %3d%%", toUtf8(s.label).c_str(), bar.c_str(), percent);
    std::fflush(stderr);
}

} // namespace

int ProgressMeter::start(const std::wstring& label, int minimum, int maximum)
{
    State& s = state();
    s = State{};
    s.active = true;
    s.label = label;
    s.minimum = minimum;
    s.maximum = std::max(maximum, minimum);
    s.pos = minimum;
    draw();
    return 0;
}

int ProgressMeter::setPos(int pos)
{
    State& s = state();
    if (!s.active)
        return -1;
    s.pos = std::clamp(pos, s.minimum, s.maximum);
    draw();
    // Long work moves the meter between its steps: a signal keeps the work now.
    SessionSignals::checkpoint();
    return 0;
}

void ProgressMeter::stop()
{
    State& s = state();
    // draw returns to the line's start without ending it, so later output would land on the bar
    // without this newline.
    if (s.active && s.drawn >= 0 && isatty(STDERR_FILENO))
        std::fputs("\n", stderr);
    // Label and position stay readable after stop.
    s.active = false;
}

bool ProgressMeter::isActive() { return state().active; }

std::wstring ProgressMeter::label() { return state().label; }

int ProgressMeter::pos() { return state().pos; }

int ProgressMeter::percent()
{
    const State& s = state();
    return s.maximum == s.minimum ? 0 : static_cast<int>((long long)(s.pos - s.minimum) * 100 / (s.maximum - s.minimum));
}

} // namespace cad
