#pragma once

#include "host/CadApi.h"
#include "host/ui/ScriptLine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cad {

class Control;
class TreeView;
class Dialog;
class UiDriver;

// Carries out one line of a dialog block (set, check, select, click,
// press, grid, tree, list, tab, spin, key, wheel, hover, resize, render,
// wait, expect) as the user's input to the dialog, for both drivers.
class CAD_API DialogActions {
public:
    // How a `set` carries a box's text: whole, as a script's or a typed
    // line does, or as the window sends it while the person types, one
    // keystroke at a time. A box the dialog exchanges as a number refuses
    // a whole text that holds none (naming the box and what it takes), as
    // the exchange would refuse it only when the dialog closes; the
    // keystrokes on the way to a number ("-", "1e") are let through.
    enum class TextEntry { whole, keystrokes };

    explicit DialogActions(UiDriver& driver, TextEntry entry = TextEntry::whole) : driver_(driver), entry_(entry) {}

    // False, with the reason, when the line cannot be carried out.
    bool apply(Dialog& dialog, const ScriptLine& line, std::wstring& error);
    // Whether the word is an action of a dialog block (ignoring case).
    static bool isAction(std::wstring_view verb);

    // The control of that id in the dialog or one of its pages (the page
    // shown first).
    static Control* findControl(Dialog& dialog, int id);
    // A control id: a number, or "ok" / "cancel".
    static int parseId(const std::wstring& text);

private:
    bool applyVerb(Dialog& dialog, const std::wstring& verb, const std::wstring& rest, std::wstring& error);
    Control* usable(Dialog& dialog, const std::wstring& idText, std::wstring& error);
    bool setValue(Control& control, const std::wstring& value, std::wstring& error);
    bool holdsNumber(const Control& control, const std::wstring& value, std::wstring& error) const;
    bool selectItem(Control& control, const std::wstring& item, std::wstring& error);
    bool checkControl(Control& control, bool on, std::wstring& error);
    bool mouse(Control& control, int kind, const std::wstring& rest, std::wstring& error);
    // A left-button drag: press, one move, release.
    bool drag(Control& control, const std::wstring& rest, std::wstring& error);
    bool gridAction(Control& control, const std::wstring& rest, std::wstring& error);
    bool treeAction(Control& control, const std::wstring& rest, std::wstring& error);
    bool dragTreeItem(TreeView& tree, std::uint32_t item, const std::optional<std::wstring>& target,
                      std::wstring& error);
    bool listAction(Control& control, const std::wstring& rest, std::wstring& error);
    bool scrollAction(Control& control, const std::wstring& rest, std::wstring& error);
    bool expect(Dialog& dialog, const std::wstring& rest, std::wstring& error);
    bool withMenu(const std::wstring& choice, const std::function<void()>& action, std::wstring& error);

    UiDriver& driver_;
    TextEntry entry_;
};

} // namespace cad
