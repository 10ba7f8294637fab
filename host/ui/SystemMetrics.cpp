/*
 * Answers metric queries from constants in a switch, where metrics of equal size share one return.
 */
#include "host/ui/SystemMetrics.h"

namespace cad {

int SystemMetrics::get(SystemMetric which)
{
    switch (which) {
    case SystemMetric::screenWidth: return 1920;
    case SystemMetric::screenHeight: return 1080;
    case SystemMetric::vScrollWidth:
    case SystemMetric::hScrollHeight:
    case SystemMetric::hThumbWidth: return 17;
    case SystemMetric::captionHeight: return 23;
    case SystemMetric::sizeFrameWidth:
    case SystemMetric::sizeFrameHeight: return 4;
    case SystemMetric::minTrackWidth: return 136;
    case SystemMetric::minTrackHeight: return 39;
    }
    // Only a value cast from outside the enumeration gets here, as each enumerator is handled
    // above.
    return 0;
}

} // namespace cad
