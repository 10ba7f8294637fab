#pragma once

#include "host/CadApi.h"
#include "host/ui/UiRect.h"

#include <functional>
#include <string>

namespace cad {

// A pane of a status bar: text, tooltip, style and the mouse handlers that
// a system pane class overrides (or the hooks).
class CAD_API StatusPane {
public:
    StatusPane();
    virtual ~StatusPane();

    std::wstring text() const { return text_; }
    void setText(const std::wstring& text) { text_ = text; }
    std::wstring toolTip() const { return toolTip_; }
    void setToolTip(const std::wstring& text) { toolTip_ = text; }
    int style() const { return style_; }
    void setStyle(int style) { style_ = style; }
    int minWidth() const { return minWidth_; }
    void setMinWidth(int width) { minWidth_ = width; }
    bool isEnabled() const { return enabled_; }
    void enable(bool enabled) { enabled_ = enabled; }
    bool isVisible() const { return visible_; }
    void show(bool visible) { visible_ = visible; }

    std::function<void(UiPoint)> clickHook;

    virtual void onLButtonDown(UiPoint point);
    virtual void onRButtonDown(UiPoint point);
    virtual void onLButtonDblClk(UiPoint point);

private:
    std::wstring text_, toolTip_;
    int style_ = 0;
    int minWidth_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
};

} // namespace cad
