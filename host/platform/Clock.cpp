/*
 * Gives a steady millisecond count and a thread sleep, both in 32-bit milliseconds.
 */
#include "host/platform/Clock.h"

#include <chrono>
#include <thread>

namespace cad {

uint32_t tickCount()
{
    // Setting the system's wall clock does not move this one.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void sleepMilliseconds(uint32_t milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace cad
