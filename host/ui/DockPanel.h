#pragma once

#include "host/CadApi.h"
#include "host/ui/UiRect.h"

#include <string>
#include <vector>

namespace cad {

class Control;
class Dialog;
class Menu;

// A dockable panel of the application window holding a dialog (or a
// control). System panel classes derive from it and override the virtual
// operations; scripts show, hide and close panels by title.
class CAD_API DockPanel {
public:
    enum class Side { left, right, top, bottom, floating };

    DockPanel();
    virtual ~DockPanel();
    DockPanel(const DockPanel&) = delete;
    DockPanel& operator=(const DockPanel&) = delete;

    // Creates the panel window; runs onCreate.
    virtual bool create(const std::wstring& title);
    bool isCreated() const { return created_; }
    std::wstring title() const { return title_; }
    void setTitle(const std::wstring& title) { title_ = title; }
    std::wstring toolId() const { return toolId_; }
    void setToolId(const std::wstring& id) { toolId_ = id; }

    void setContent(Dialog* dialog) { dialog_ = dialog; }
    void setContent(Control* control) { control_ = control; }
    Dialog* dialog() const { return dialog_; }
    Control* control() const { return control_; }

    void allowDocking(bool left, bool right) { allowLeft_ = left, allowRight_ = right; }
    void dock(Side side, const UiRect& rect = {});
    Side side() const { return side_; }
    void show(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // A new size (runs sizeChanged).
    void resize(const UiRect& rect);
    UiRect rect() const { return rect_; }
    // The user closes the panel: onClosing, then the window goes.
    void close();

    virtual int onCreate();
    virtual bool canFrameworkTakeFocus();
    virtual void sizeChanged(const UiRect& rect, bool floating, int flags);
    virtual void onClosing();
    // The panel's own context menu; true when changed.
    virtual bool addCustomMenuItems(Menu& menu);

    static std::vector<DockPanel*> all();
    static DockPanel* find(const std::wstring& title);

private:
    std::wstring title_, toolId_;
    Dialog* dialog_ = nullptr;
    Control* control_ = nullptr;
    Side side_ = Side::floating;
    bool allowLeft_ = true, allowRight_ = true;
    bool created_ = false;
    bool visible_ = false;
    UiRect rect_;
};

} // namespace cad
