/*
 * Polls the tick clock about once a millisecond and hands the elapsed time to the timers until the
 * span has passed.
 */
#include "host/ui/MessagePump.h"

#include "host/platform/Clock.h"
#include "host/ui/Timers.h"

namespace cad {

void pumpMessagesFor(std::uint32_t milliseconds)
{
    const std::uint32_t start = tickCount();
    std::uint32_t pumped = start;
    for (;;) {
        const std::uint32_t now = tickCount();
        if (now != pumped) {
            Timers::instance().advance(static_cast<int>(now - pumped));
            pumped = now;
        }
        // Unsigned subtraction keeps the span right when the tick count wraps.
        if (now - start > milliseconds)
            return;
        sleepMilliseconds(1);
    }
}

} // namespace cad
