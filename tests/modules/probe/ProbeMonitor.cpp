/*
 * Builds the tooltip afresh on each call: the number of picked entities, then the class name of
 * the first if it opens for reading.
 */
#include "ProbeMonitor.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"

cad::Status ProbeMonitor::monitorInputPoint(const cad::InputPoint& input, cad::InputPointMonitorResult& result)
{
    std::wstring text = L"probe: " + std::to_wstring(input.pickedEntities.size()) + L" under the cursor";
    cad::Entity* first = nullptr;
    if (!input.pickedEntities.empty() &&
        cad::openObject(first, input.pickedEntities.front(), cad::OpenMode::forRead) == cad::Status::ok) {
        text += L", first " + first->isA()->name();
        // Pairs with the successful open; after a failed one the text keeps just the count.
        first->close();
    }
    result.appendToTooltip = true;
    result.additionalTooltip = text;
    return cad::Status::ok;
}
