#include "host/ui/UiWork.h"

#include <deque>
#include <exception>
#include <iostream>

namespace cad {

namespace {

std::deque<std::function<void()>>& pendingWork()
{
    static std::deque<std::function<void()>> work;
    return work;
}

} // namespace

void postUiWork(std::function<void()> work)
{
    if (work)
        pendingWork().push_back(std::move(work));
}

int runPendingUiWork()
{
    int run = 0;
    while (!pendingWork().empty()) {
        const auto work = std::move(pendingWork().front());
        pendingWork().pop_front();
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
