#pragma once

#include "host/ui/Control.h"

#include <cstdint>
#include <map>
#include <vector>

namespace cad {

class ImageList;

// A tree item handle; 0 is "none" (and, as a parent, the root level).
using TreeItem = std::uint32_t;

// A tree control: items with parent, image indexes, item data, check state
// (style "checkboxes") and expand state; rows of 16 pixels for hit tests.
class CAD_API TreeView : public Control {
public:
    static constexpr TreeItem kRoot = 0;
    // Positions for insertItem's `after`.
    static constexpr TreeItem kFirst = 0xFFFF0001u;
    static constexpr TreeItem kLast = 0xFFFF0002u;
    static constexpr TreeItem kSort = 0xFFFF0003u;
    static constexpr int kRowHeight = 16;

    enum class Expand { expand, collapse, toggle };

    TreeView();

    TreeItem insertItem(const std::wstring& text, int image = -1, int selectedImage = -1,
                        TreeItem parent = kRoot, TreeItem after = kLast);
    // Removes the item with its subtree; kRoot removes everything.
    bool deleteItem(TreeItem item);
    void deleteAllItems() { deleteItem(kRoot); }
    bool exists(TreeItem item) const { return nodes_.count(item) != 0; }
    int count() const { return static_cast<int>(nodes_.size()); }

    std::wstring itemText(TreeItem item) const;
    bool setItemText(TreeItem item, const std::wstring& text);
    std::uintptr_t itemData(TreeItem item) const;
    bool setItemData(TreeItem item, std::uintptr_t data);
    bool itemImage(TreeItem item, int& image, int& selectedImage) const;
    bool setItemImage(TreeItem item, int image, int selectedImage);
    bool check(TreeItem item) const;
    bool setCheck(TreeItem item, bool checked);
    bool isExpanded(TreeItem item) const;
    bool expand(TreeItem item, Expand code = Expand::expand);
    bool hasChildren(TreeItem item) const;

    TreeItem parent(TreeItem item) const;
    // First child; of kRoot the first root item.
    TreeItem child(TreeItem item) const;
    TreeItem nextSibling(TreeItem item) const;
    TreeItem prevSibling(TreeItem item) const;
    TreeItem rootItem() const { return child(kRoot); }
    std::vector<TreeItem> children(TreeItem item) const;

    TreeItem selectedItem() const { return selected_; }
    // The item shown as the target of a drag (TVGN_DROPHILITE); 0 clears.
    bool selectDropTarget(TreeItem item);
    TreeItem dropHighlight() const { return dropHighlight_; }
    // Selects (0 clears) and tells the dialog, as the platform does.
    bool selectItem(TreeItem item);

    // The item on the row under a point of the control (rows of the items
    // shown: roots and the children of expanded items), or 0.
    TreeItem hitTest(UiPoint point) const;
    UiRect itemRect(TreeItem item) const;

    // Item by its texts from the root, "a/b/c" ("\/" for a slash in a text),
    // ignoring case; 0 if none.
    TreeItem findPath(std::wstring_view path) const;
    std::wstring pathOf(TreeItem item) const;

    void setImageList(ImageList* images) { images_ = images; }
    ImageList* imageList() const { return images_; }

    // User input.
    bool userSelect(TreeItem item, std::wstring& reason);
    bool userExpand(TreeItem item, bool expanded, std::wstring& reason);
    bool userCheck(TreeItem item, bool checked, std::wstring& reason);
    void userItemClick(TreeItem item, UiEvent event);
    // A person drags the item to a point of the tree: the press on its row,
    // a pause of kDragPauseMs, the drag, the move there, the release.
    bool userDrag(TreeItem item, UiPoint to, std::wstring& reason);
    static constexpr int kDragPauseMs = 100;

    // The user starts dragging an item (TVN_BEGINDRAG) at a point of the
    // tree; the base tells the dialog.
    virtual void onBeginDrag(TreeItem item, UiPoint point);
    void onLButtonDown(UiPoint point) override;
    void onLButtonDblClk(UiPoint point) override;
    void onRButtonDown(UiPoint point) override;

    std::wstring describe() const override;

private:
    struct Node {
        std::wstring text;
        int image = -1, selectedImage = -1;
        std::uintptr_t data = 0;
        bool checked = false;
        bool expanded = false;
        TreeItem parent = kRoot;
        std::vector<TreeItem> children;
    };
    std::vector<TreeItem>& childList(TreeItem parent);
    const std::vector<TreeItem>* childListOf(TreeItem parent) const;
    const Node* node(TreeItem item) const;
    Node* node(TreeItem item);
    TreeItem sibling(TreeItem item, int step) const;
    std::vector<TreeItem> visibleRows() const;
    void describeItem(TreeItem item, int depth, std::wstring& out) const;
    long notifyItem(UiEvent event, TreeItem item, UiPoint point = {});

    std::map<TreeItem, Node> nodes_;
    std::vector<TreeItem> roots_;
    TreeItem selected_ = kRoot;
    TreeItem dropHighlight_ = kRoot;
    TreeItem nextHandle_ = 1;
    ImageList* images_ = nullptr;
};

} // namespace cad
