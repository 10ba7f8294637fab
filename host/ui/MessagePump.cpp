#include "host/ui/MessagePump.h"

#include "host/platform/Clock.h"
#include "host/ui/Timers.h"
#include "host/ui/UiWork.h"

#include <algorithm>

namespace cad {

int pumpMessages(int milliseconds)
{
    const int wait = std::max(milliseconds, 0);
    runPendingUiWork();
    sleepMilliseconds(static_cast<uint32_t>(wait));
    const int fired = Timers::instance().advance(wait);
    runPendingUiWork();
    return fired;
}

} // namespace cad
