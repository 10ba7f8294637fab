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

    // Sideways scrolling: the width the entries take (0: they are never
    // wider than the box), the limit of the scroll position (the extent
    // less the box's width, 0 when the entries fit) and the position, kept
    // within the limit as the box is sized.
    void setHorizontalExtent(int pixels);
    int horizontalExtent() const { return extent_; }
    int horizontalScrollLimit() const;
    int horizontalScrollPos() const { return scrollPos_; }
    void setHorizontalScrollPos(int pixels);

    void applyTemplate(const ControlTemplate& t, const UiRect& pixels) override;
    void onSize(int width, int height) override;

    bool userSelect(int index, std::wstring& reason);
    void onLButtonDblClk(UiPoint point) override;

    std::wstring describe() const override;

private:
    ItemList items_;
    std::vector<bool> selected_;
    int extent_ = 0;
    int scrollPos_ = 0;
};

} // namespace cad
