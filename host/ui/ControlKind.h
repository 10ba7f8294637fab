#pragma once

#include "host/CadApi.h"

#include <string>
#include <string_view>

namespace cad {

// The kinds of control a dialog resource can hold; names as written in
// the resource files.
enum class ControlKind {
    staticText,   // "static"
    picture,      // "picture": a static showing an image
    groupBox,     // "groupbox"
    edit,         // "edit"
    button,       // "button"
    checkBox,     // "checkbox"
    radio,        // "radio"
    comboBox,     // "combobox"
    listBox,      // "listbox"
    listView,     // "listview"
    tree,         // "tree"
    tab,          // "tab"
    spin,         // "spin"
    progress,     // "progress"
    colorCombo,   // "colorcombo"
    preview,      // "preview": a static that owns a graphics device
    grid,         // "grid"
    scrollBar,    // "scrollbar"
    custom,       // "custom": any other window class, kept as a plain control
};

CAD_API std::wstring controlKindName(ControlKind kind);
// False for an unknown name.
CAD_API bool parseControlKind(std::wstring_view name, ControlKind& kind);

} // namespace cad
