/*
 * Keeps the list of point monitors and collects their tooltip text for each cursor sample. The
 * list holds plain pointers, each at most once, and monitors are asked in the order they were
 * added. The last text and its point stay stored for later reading.
 */
#include "host/editor/InputPointManager.h"

#include "host/editor/InputPointMonitor.h"
#include "host/editor/ReactorList.h"

namespace cad {

Status InputPointManager::addPointMonitor(InputPointMonitor* monitor)
{
    if (!monitor)
        return Status::nullObjectPointer;
    if (std::find(monitors_.begin(), monitors_.end(), monitor) != monitors_.end())
        return Status::duplicateKey;
    monitors_.push_back(monitor);
    return Status::ok;
}

Status InputPointManager::removePointMonitor(InputPointMonitor* monitor)
{
    const auto it = std::find(monitors_.begin(), monitors_.end(), monitor);
    if (it == monitors_.end())
        return Status::keyNotFound;
    monitors_.erase(it);
    return Status::ok;
}

std::wstring InputPointManager::monitor(const InputPoint& input)
{
    std::wstring tooltip;
    ReactorList::notify<InputPointMonitor>(monitors_, L"point monitor", [&](InputPointMonitor* m) {
        // A fresh result for each monitor keeps one monitor's text or append flag from carrying
        // over to the next.
        InputPointMonitorResult result;
        if (m->monitorInputPoint(input, result) == Status::ok && result.appendToTooltip)
            tooltip += result.additionalTooltip;
    });
    tooltip_ = tooltip;
    tooltipPoint_ = input.computedPoint;
    return tooltip;
}

} // namespace cad
