#pragma once

#include "host/editor/HostErrors.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace cad {

// Lists of reactors that may change while they are notified.
class ReactorList {
public:
    template <class R> static void add(std::vector<R*>& list, R* reactor)
    {
        if (reactor && std::find(list.begin(), list.end(), reactor) == list.end())
            list.push_back(reactor);
    }

    template <class R> static void remove(std::vector<R*>& list, R* reactor)
    {
        list.erase(std::remove(list.begin(), list.end(), reactor), list.end());
    }

    // Calls each reactor registered when the notification started and still
    // registered when its turn comes.
    template <class R>
    static void notify(const std::vector<R*>& list, const wchar_t* what, const std::function<void(R*)>& call)
    {
        const std::vector<R*> snapshot = list;
        for (R* reactor : snapshot)
            if (std::find(list.begin(), list.end(), reactor) != list.end())
                guarded(what, [&] { call(reactor); });
    }
};

} // namespace cad
