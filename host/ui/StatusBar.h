#pragma once

#include "host/CadApi.h"

#include <string>
#include <vector>

namespace cad {

class StatusPane;

// A status bar holding panes it does not own (whoever adds a pane removes
// and deletes it). There is an application bar; the editor may make a
// document's drawing status bar current.
class CAD_API StatusBar {
public:
    static StatusBar& application();
    // The bar scripts address ([pane] N): the current document's, else the
    // application's.
    static StatusBar& current();
    static void setCurrent(StatusBar* bar);

    int add(StatusPane* pane);
    bool remove(StatusPane* pane);
    bool removeAt(int index);
    int count() const { return static_cast<int>(panes_.size()); }
    StatusPane* pane(int index) const;
    int indexOf(const StatusPane* pane) const;
    // Width in pixels of a text in the bar's font (fixed metrics).
    static int textWidth(const std::wstring& text);
    void update() {}

private:
    std::vector<StatusPane*> panes_;
};

} // namespace cad
