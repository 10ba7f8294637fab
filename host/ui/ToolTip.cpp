/*
 * Finds the tip text for a control of a dialog among all living tooltips. Each object enters a
 * shared list on construction and leaves it on destruction; showFor and textFor search that list
 * through tipOf.
 */
#include "host/ui/ToolTip.h"

#include <algorithm>
#include <vector>

namespace cad {

namespace {

std::vector<ToolTip*>& toolTips()
{
    static std::vector<ToolTip*> all;
    return all;
}

} // namespace

ToolTip::ToolTip(Dialog* owner) : owner_(owner) { toolTips().push_back(this); }

ToolTip::~ToolTip() { std::erase(toolTips(), this); }

std::wstring ToolTip::text(int controlId) const
{
    const auto it = tools_.find(controlId);
    return it == tools_.end() ? std::wstring() : it->second;
}

ToolTip* ToolTip::tipOf(const Dialog& dialog, int controlId)
{
    // If several tooltips match, the one constructed first wins.
    for (ToolTip* tip : toolTips())
        if (tip->owner_ == &dialog && tip->active_ && tip->tools_.count(controlId))
            return tip;
    return nullptr;
}

std::wstring ToolTip::showFor(const Dialog& dialog, int controlId)
{
    ToolTip* tip = tipOf(dialog, controlId);
    if (!tip)
        return {};
    // tipOf returns only a tooltip that has this id, so at() finds it.
    tip->shown_ = tip->tools_.at(controlId);
    return tip->shown_;
}

std::wstring ToolTip::textFor(const Dialog& dialog, int controlId)
{
    const ToolTip* tip = tipOf(dialog, controlId);
    return tip ? tip->tools_.at(controlId) : std::wstring();
}

} // namespace cad
