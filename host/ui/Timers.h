#pragma once

#include "host/CadApi.h"

#include <functional>
#include <vector>

namespace cad {

// Timers of dialogs and controls on a clock that only moves when the
// script waits, a driver advances it or the system pumps messages through a
// wait of its own (pumpMessages), so scripted runs are repeatable.
class CAD_API Timers {
public:
    static Timers& instance();

    // Starts or restarts the timer (owner, id), due every interval.
    void set(const void* owner, int id, int milliseconds, std::function<void()> fire);
    bool kill(const void* owner, int id);
    void killAll(const void* owner);
    bool isSet(const void* owner, int id) const;
    // Moves the clock on, firing every due timer in time order (a timer
    // fires once per elapsed interval); returns the number of firings.
    int advance(int milliseconds);
    long long now() const { return now_; }

private:
    struct Entry {
        const void* owner;
        int id;
        int interval;
        long long due;
        std::function<void()> fire;
    };
    std::vector<Entry> entries_;
    long long now_ = 0;
};

} // namespace cad
