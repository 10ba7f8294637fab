/*
 * Holds posted callables in one process-wide queue and runs them oldest first until none is left.
 */
#include "host/ui/UiWork.h"

#include <deque>
#include <exception>
#include <iostream>

namespace cad {

namespace {

std::deque<std::function<void()>>& pending()
{
    static std::deque<std::function<void()>> work;
    return work;
}

} // namespace

void postUiWork(std::function<void()> work)
{
    // Calling an empty function would throw, so it is never queued.
    if (work)
        pending().push_back(std::move(work));
}

int runPendingUiWork()
{
    int run = 0;
    while (!pending().empty()) {
        // Taken off the queue before it runs, so work that drains the queue itself cannot meet its
        // own entry again.
        const auto work = std::move(pending().front());
        pending().pop_front();
        try {
            work();
        } catch (const std::exception& e) {
            std::cerr << "ui: exception in posted work: " << e.what() << "\n";
        } catch (...) {
            std::cerr << "ui: unknown exception in posted work\n";
        }
        ++run;
    }
    return run;
}

} // namespace cad
