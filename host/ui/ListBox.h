#pragma once

#include "host/ui/Control.h"
#include "host/ui/ItemList.h"

#include <vector>

namespace cad {

// A list box. Styles: "sorted", "multiple" or "extended" (several entries
// selected), "notify" (double clicks reach the dialog).
class CAD_API ListBox : public Control {
public:
    ListBox();

    bool isMultiple() const { return hasStyle(L"multiple") || hasStyle(L"extended"); }

    int addString(const std::wstring& text);
    int insertString(int index, const std::wstring& text);
    int deleteString(int index);
    void resetContent();
    int count() const { return items_.count(); }
    std::wstring itemText(int index) const { return items_.text(index); }
    std::uintptr_t itemData(int index) const { return items_.data(index); }
    bool setItemData(int index, std::uintptr_t data) { return items_.setData(index, data); }
    int findString(int after, std::wstring_view prefix) const { return items_.findPrefix(after, prefix); }
    int findStringExact(int after, std::wstring_view text) const { return items_.findExact(after, text); }
    const ItemList& items() const { return items_; }

    // Single selection.
    int curSel() const;
    int setCurSel(int index);
    // Multiple selection.
    bool isSelected(int index) const;
    bool setSel(int index, bool selected);
    int selCount() const;
    std::vector<int> selItems() const;

    void applyTemplate(const ControlTemplate& t, const UiRect& pixels) override;

    bool userSelect(int index, std::wstring& reason);
    void onLButtonDblClk(UiPoint point) override;

    std::wstring describe() const override;

private:
    ItemList items_;
    std::vector<bool> selected_;
};

} // namespace cad
