#pragma once

#include "host/ui/Control.h"
#include "host/ui/ItemList.h"

namespace cad {

class ListBox;

// A combo box. Styles: "droplist" (choose only from the list), "dropdown"
// (the default: an edit part and a list), "simple", "sorted".
class CAD_API ComboBox : public Control {
public:
    ComboBox();

    bool isDropList() const { return hasStyle(L"droplist"); }

    int addString(const std::wstring& text);
    int insertString(int index, const std::wstring& text);
    // Returns the number of entries left, or -1.
    int deleteString(int index);
    void resetContent();
    int count() const { return items_.count(); }
    std::wstring itemText(int index) const { return items_.text(index); }
    std::uintptr_t itemData(int index) const { return items_.data(index); }
    bool setItemData(int index, std::uintptr_t data) { return items_.setData(index, data); }

    int curSel() const { return curSel_; }
    // Returns the index, or -1 when it is not valid (the selection is then
    // cleared, as the platform does).
    int setCurSel(int index);
    int findString(int after, std::wstring_view prefix) const { return items_.findPrefix(after, prefix); }
    int findStringExact(int after, std::wstring_view text) const { return items_.findExact(after, text); }
    // Selects the first entry with the prefix; its index or -1.
    int selectString(int after, std::wstring_view prefix);
    const ItemList& items() const { return items_; }

    // The edit part's text; for a drop list the selected entry's text.
    std::wstring text() const override;
    void setText(const std::wstring& text) override;

    void applyTemplate(const ControlTemplate& t, const UiRect& pixels) override;

    // User input: choose an entry (selChange) or type into the edit part
    // (editChange; refused for a drop list). False, with a reason, if refused.
    bool userSelect(int index, std::wstring& reason);
    bool userType(const std::wstring& text, std::wstring& reason);

    std::wstring describe() const override;

    // The drop-down list. The host keeps no list window of its own: a list
    // box given here (not one of the dialog's controls; a class of the
    // caller's that subclasses the list) becomes it. Dropped down, it holds
    // the entries and the selection, lies below the edit part across the
    // combo's width, one 16-pixel row per entry, and takes the pointer's
    // moves over it; closed, it is hidden.
    void setDropDownList(ListBox* list);
    ListBox* dropDownList() const { return dropDownList_; }
    void showDropDown(bool show);
    bool isDroppedDown() const { return droppedDown_; }
    static constexpr int kEditHeight = 21;
    static constexpr int kListRowHeight = 16;

private:
    ItemList items_;
    int curSel_ = -1;
    std::wstring editText_;
    ListBox* dropDownList_ = nullptr;
    bool droppedDown_ = false;
};

} // namespace cad
