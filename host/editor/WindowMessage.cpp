/*
 * Keeps one list of message filters for the whole program and offers a message to them until one
 * consumes it. Filters may change the list while a message is being offered.
 */
#include "host/editor/WindowMessage.h"

#include "host/editor/HostErrors.h"

#include <algorithm>

namespace cad {

namespace {

std::vector<MessageFilter>& filters()
{
    // Built on first use, so a registration made during another file's static initialization finds
    // it ready.
    static std::vector<MessageFilter> list;
    return list;
}

} // namespace

bool registerFilterWinMsg(MessageFilter filter)
{
    auto& list = filters();
    if (!filter || std::find(list.begin(), list.end(), filter) != list.end())
        return false;
    list.push_back(filter);
    return true;
}

bool removeFilterWinMsg(MessageFilter filter)
{
    auto& list = filters();
    const auto it = std::find(list.begin(), list.end(), filter);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

bool filterWinMsg(WindowMessage& message)
{
    // A filter may remove itself (or others) while it runs.
    const std::vector<MessageFilter> snapshot = filters();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        // The live list is looked up again for each filter, so one removed during this pass is
        // skipped; one added during it waits for the next message.
        const auto& live = filters();
        if (std::find(live.begin(), live.end(), *it) == live.end())
            continue;
        bool consumed = false;
        guarded(L"message filter", [&] { consumed = (*it)(&message); });
        if (consumed)
            return true;
    }
    return false;
}

const std::vector<MessageFilter>& messageFilters() { return filters(); }

} // namespace cad
