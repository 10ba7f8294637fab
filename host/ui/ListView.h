#pragma once

#include "host/ui/Control.h"

#include <cstdint>
#include <vector>

namespace cad {

// A list view in report form: columns, items with sub-item texts, item
// data, image index, selection and (style "checkboxes") check boxes.
class CAD_API ListView : public Control {
public:
    ListView();

    int insertColumn(int index, const std::wstring& heading, int width = 80);
    bool deleteColumn(int index);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    std::wstring columnHeading(int index) const;
    int columnWidth(int index) const;
    bool setColumnWidth(int index, int width);

    // Returns the new item's index, or -1.
    int insertItem(int index, const std::wstring& text, int image = -1);
    bool deleteItem(int index);
    void deleteAllItems();
    int itemCount() const { return static_cast<int>(items_.size()); }
    std::wstring itemText(int index, int subItem) const;
    bool setItemText(int index, int subItem, const std::wstring& text);
    std::uintptr_t itemData(int index) const;
    bool setItemData(int index, std::uintptr_t data);
    int itemImage(int index) const;

    bool hasCheckBoxes() const { return hasStyle(L"checkboxes"); }
    bool check(int index) const;
    bool setCheck(int index, bool checked);
    bool isSelected(int index) const;
    bool setSelected(int index, bool selected);
    int selectedCount() const;
    // The first selected item after `after` (-1: from the start); -1 if none.
    int nextSelected(int after) const;
    // Finds an item by its first-column text, ignoring case; -1 if none.
    int findItem(std::wstring_view text) const;

    // User input: select one item (itemChanged, click), toggle a check box
    // (itemChanged), double click or right click an item.
    bool userSelect(int index, std::wstring& reason);
    bool userCheck(int index, bool checked, std::wstring& reason);
    void userItemClick(int index, UiEvent event);

    std::wstring describe() const override;

private:
    struct Column {
        std::wstring heading;
        int width = 80;
    };
    struct Item {
        std::vector<std::wstring> texts;
        std::uintptr_t data = 0;
        int image = -1;
        bool checked = false;
        bool selected = false;
    };
    bool valid(int index) const { return index >= 0 && index < itemCount(); }
    void notifyItem(UiEvent event, int index);

    std::vector<Column> columns_;
    std::vector<Item> items_;
};

} // namespace cad
