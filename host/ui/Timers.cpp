/*
 * Keeps repeating timers on a simulated clock that moves only inside advance. Each entry holds its
 * next due time on that clock; advance repeatedly picks the earliest one, moves the clock there
 * and fires it.
 */
#include "host/ui/Timers.h"

#include <algorithm>

namespace cad {

Timers& Timers::instance()
{
    static Timers timers;
    return timers;
}

void Timers::set(const void* owner, int id, int milliseconds, std::function<void()> fire)
{
    kill(owner, id);
    // At least 1 ms: with an interval of 0 the timer would stay due and the loop in advance would
    // never end.
    entries_.push_back({owner, id, std::max(milliseconds, 1), now_ + std::max(milliseconds, 1), std::move(fire)});
}

bool Timers::kill(const void* owner, int id)
{
    return std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.id == id; }) > 0;
}

void Timers::killAll(const void* owner)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
}

bool Timers::isSet(const void* owner, int id) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == owner && e.id == id; });
}

int Timers::advance(int milliseconds)
{
    const long long end = now_ + std::max(milliseconds, 0);
    int fired = 0;
    for (;;) {
        auto next = std::min_element(entries_.begin(), entries_.end(),
                                     [](const Entry& a, const Entry& b) { return a.due < b.due; });
        if (next == entries_.end() || next->due > end)
            break;
        now_ = next->due;
        // Rescheduled before the call, since the handler may change entries_ and leave next
        // dangling. An interval of 40 set at 0 fires at 40 and 80 in advance(100), then waits for
        // 120.
        next->due += next->interval;
        // A handler may kill or set timers; call a copy.
        const auto fire = next->fire;
        fire();
        ++fired;
    }
    now_ = end;
    return fired;
}

} // namespace cad
