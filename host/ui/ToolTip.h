#pragma once

#include "host/CadApi.h"

#include <map>
#include <string>

namespace cad {

class Dialog;

// Tooltips of a dialog's controls. A script's hover over a control shows
// the tip (the driver logs it).
class CAD_API ToolTip {
public:
    explicit ToolTip(Dialog* owner = nullptr);
    ~ToolTip();
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    void addTool(int controlId, const std::wstring& text) { tools_[controlId] = text; }
    void updateTipText(int controlId, const std::wstring& text) { tools_[controlId] = text; }
    bool delTool(int controlId) { return tools_.erase(controlId) > 0; }
    void activate(bool active) { active_ = active; }
    bool isActive() const { return active_; }
    std::wstring text(int controlId) const;
    std::wstring shownText() const { return shown_; }

    // The tip an active tooltip of the dialog shows for the control; empty
    // when there is none.
    static std::wstring showFor(const Dialog& dialog, int controlId);
    // The same tip, not shown (a window that shows tips itself reads it).
    static std::wstring textFor(const Dialog& dialog, int controlId);

private:
    static ToolTip* tipOf(const Dialog& dialog, int controlId);

    Dialog* owner_;
    std::map<int, std::wstring> tools_;
    bool active_ = true;
    std::wstring shown_;
};

} // namespace cad
