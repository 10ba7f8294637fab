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

std::wstring ToolTip::showFor(const Dialog& dialog, int controlId)
{
    for (ToolTip* tip : toolTips())
        if (tip->owner_ == &dialog && tip->active_ && tip->tools_.count(controlId)) {
            tip->shown_ = tip->tools_.at(controlId);
            return tip->shown_;
        }
    return {};
}

} // namespace cad
