/*
 * Keeps a tree as a map from handle to node, with parents and children linked by handle, and turns
 * mouse and scripted input into state changes and notifications. A left press goes through
 * hitTest, which counts the rows of visibleRows, to userSelect, which asks with selChanging before
 * it calls selectItem. userSelect, userExpand, userCheck and userDrag can refuse with a reason,
 * while the plain setters change a node directly. Sibling order lives only in roots_ and the
 * children lists, so insertion and deletion must update both the map and a list.
 */
#include "host/ui/TreeView.h"

#include "host/ui/Timers.h"
#include "host/ui/UiText.h"

#include <algorithm>

namespace cad {

namespace {

// Splits "a/b\/c" into {"a", "b/c"}.
std::vector<std::wstring> splitPath(std::wstring_view path)
{
    // Starting with one part means an empty path yields one empty text, not an empty list.
    std::vector<std::wstring> parts(1);
    for (size_t i = 0; i < path.size(); ++i) {
        // A backslash escapes only a slash right after it; elsewhere it is kept as ordinary text.
        if (path[i] == L'\\' && i + 1 < path.size() && path[i + 1] == L'/') {
            parts.back() += L'/';
            ++i;
        } else if (path[i] == L'/') {
            parts.emplace_back();
        } else {
            parts.back() += path[i];
        }
    }
    return parts;
}

// Writes each slash so that splitPath reads it back as text: "b/c" becomes "b\/c".
std::wstring escapeSlash(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'/')
            out += L'\\';
        out += c;
    }
    return out;
}

} // namespace

TreeView::TreeView() : Control(ControlKind::tree) {}

const TreeView::Node* TreeView::node(TreeItem item) const
{
    const auto it = nodes_.find(item);
    return it == nodes_.end() ? nullptr : &it->second;
}

TreeView::Node* TreeView::node(TreeItem item)
{
    const auto it = nodes_.find(item);
    return it == nodes_.end() ? nullptr : &it->second;
}

std::vector<TreeItem>& TreeView::childList(TreeItem parent)
{
    // The parent must be kRoot or an existing item, because the pointer from node is used
    // unchecked. childListOf is the form that tolerates unknown handles.
    return parent == kRoot ? roots_ : node(parent)->children;
}

const std::vector<TreeItem>* TreeView::childListOf(TreeItem parent) const
{
    if (parent == kRoot)
        return &roots_;
    const Node* n = node(parent);
    return n ? &n->children : nullptr;
}

TreeItem TreeView::insertItem(const std::wstring& text, int image, int selectedImage, TreeItem parent, TreeItem after)
{
    if (parent != kRoot && !exists(parent))
        return 0;
    auto& siblings = childList(parent);
    auto at = siblings.end();
    if (after == kFirst) {
        at = siblings.begin();
    } else if (after == kSort) {
        // Goes before the first sibling that sorts after the text, so equal texts keep their order
        // of insertion. Adding "b" to "a", "c" stops at "c". The result is sorted only if the
        // siblings already were.
        at = std::find_if(siblings.begin(), siblings.end(), [&](TreeItem s) {
            return UiText::compareNoCase(text, nodes_.at(s).text) < 0;
        });
    } else if (after != kLast) {
        const auto it = std::find(siblings.begin(), siblings.end(), after);
        // When after is not a child of this parent, the item is appended.
        at = it == siblings.end() ? siblings.end() : it + 1;
    }
    // Handles start at 1, which leaves 0 to mean none, and deleting an item does not free its
    // handle for reuse.
    const TreeItem handle = nextHandle_++;
    Node n;
    n.text = text;
    n.image = image;
    n.selectedImage = selectedImage < 0 ? image : selectedImage;
    n.parent = parent;
    // std::map does not move existing nodes on insertion, so the siblings reference and the
    // position at are still good on the next line.
    nodes_.emplace(handle, std::move(n));
    siblings.insert(at, handle);
    return handle;
}

bool TreeView::deleteItem(TreeItem item)
{
    if (item != kRoot && !exists(item))
        return false;
    // Walks a copy, because each recursive call erases its item from the live list.
    for (TreeItem c : std::vector<TreeItem>(*childListOf(item)))
        deleteItem(c);
    if (item == kRoot)
        return true;
    // Unlinked before the node is erased, since the node is what tells the parent.
    std::erase(childList(node(item)->parent), item);
    nodes_.erase(item);
    // Cleared directly, so deleting the selected item sends no selChanged.
    if (selected_ == item)
        selected_ = kRoot;
    if (dropHighlight_ == item)
        dropHighlight_ = kRoot;
    return true;
}

std::wstring TreeView::itemText(TreeItem item) const
{
    const Node* n = node(item);
    return n ? n->text : std::wstring();
}

bool TreeView::setItemText(TreeItem item, const std::wstring& text)
{
    Node* n = node(item);
    // The comma expression assigns and yields true; for an unknown item && stops before the
    // assignment.
    return n && (n->text = text, true);
}

std::uintptr_t TreeView::itemData(TreeItem item) const
{
    const Node* n = node(item);
    return n ? n->data : 0;
}

bool TreeView::setItemData(TreeItem item, std::uintptr_t data)
{
    Node* n = node(item);
    return n && (n->data = data, true);
}

bool TreeView::itemImage(TreeItem item, int& image, int& selectedImage) const
{
    const Node* n = node(item);
    if (!n)
        return false;
    image = n->image;
    selectedImage = n->selectedImage;
    return true;
}

bool TreeView::setItemImage(TreeItem item, int image, int selectedImage)
{
    Node* n = node(item);
    if (!n)
        return false;
    n->image = image;
    // Unlike in insertItem, a negative selectedImage is stored as given and not replaced by image.
    n->selectedImage = selectedImage;
    return true;
}

bool TreeView::check(TreeItem item) const
{
    const Node* n = node(item);
    return n && n->checked;
}

bool TreeView::setCheck(TreeItem item, bool checked)
{
    Node* n = node(item);
    return n && (n->checked = checked, true);
}

bool TreeView::isExpanded(TreeItem item) const
{
    const Node* n = node(item);
    return n && n->expanded;
}

bool TreeView::expand(TreeItem item, Expand code)
{
    Node* n = node(item);
    if (!n)
        return false;
    n->expanded = code == Expand::expand ? true : code == Expand::collapse ? false : !n->expanded;
    return true;
}

bool TreeView::hasChildren(TreeItem item) const
{
    const auto* list = childListOf(item);
    return list && !list->empty();
}

TreeItem TreeView::parent(TreeItem item) const
{
    const Node* n = node(item);
    // kRoot is the answer both for a root item and for an unknown one.
    return n ? n->parent : kRoot;
}

TreeItem TreeView::child(TreeItem item) const
{
    const auto* list = childListOf(item);
    return list && !list->empty() ? list->front() : 0;
}

TreeItem TreeView::sibling(TreeItem item, int step) const
{
    const Node* n = node(item);
    if (!n)
        return 0;
    // The list is there for any existing item, because deleting a parent deletes its whole
    // subtree.
    const auto& siblings = *childListOf(n->parent);
    // Works on indexes so that both ends can be checked: from index 2 of three siblings, step 1
    // gives 3, which is out of range and returns 0.
    const auto at = std::find(siblings.begin(), siblings.end(), item) - siblings.begin() + step;
    return at >= 0 && at < long(siblings.size()) ? siblings[at] : 0;
}

TreeItem TreeView::nextSibling(TreeItem item) const { return sibling(item, 1); }

TreeItem TreeView::prevSibling(TreeItem item) const { return sibling(item, -1); }

std::vector<TreeItem> TreeView::children(TreeItem item) const
{
    const auto* list = childListOf(item);
    return list ? *list : std::vector<TreeItem>();
}

bool TreeView::selectItem(TreeItem item)
{
    if (item != kRoot && !exists(item))
        return false;
    // Selecting the current item again sends nothing. The field is set before the notification, so
    // a handler that reads selectedItem sees the new item.
    if (selected_ != item) {
        selected_ = item;
        notifyItem(UiEvent::selChanged, item);
    }
    return true;
}

void TreeView::onBeginDrag(TreeItem item, UiPoint point)
{
    notifyItem(UiEvent::beginDrag, item, point);
}

bool TreeView::selectDropTarget(TreeItem item)
{
    if (item != kRoot && !exists(item))
        return false;
    dropHighlight_ = item;
    return true;
}

std::vector<TreeItem> TreeView::visibleRows() const
{
    std::vector<TreeItem> rows;
    // Depth first, each parent before its children, so an item's index in rows is its row on
    // screen. The lambda is passed to itself because it cannot use its own name while its auto
    // type is being deduced.
    auto walk = [&](auto& self, const std::vector<TreeItem>& items) -> void {
        for (TreeItem i : items) {
            rows.push_back(i);
            const Node& n = nodes_.at(i);
            if (n.expanded)
                self(self, n.children);
        }
    };
    walk(walk, roots_);
    return rows;
}

TreeItem TreeView::hitTest(UiPoint point) const
{
    // Checked before the division, which truncates toward zero: y = -5 would give row 0 and hit
    // the first item.
    if (point.y < 0 || point.x < 0)
        return 0;
    const auto rows = visibleRows();
    // With rows of 16 pixels, y = 40 falls in row 2, the third one shown.
    const size_t row = static_cast<size_t>(point.y / kRowHeight);
    return row < rows.size() ? rows[row] : 0;
}

UiRect TreeView::itemRect(TreeItem item) const
{
    const auto rows = visibleRows();
    const auto it = std::find(rows.begin(), rows.end(), item);
    // An item below a collapsed ancestor has no row and gets an empty rectangle; userDrag uses
    // this to refuse it.
    if (it == rows.end())
        return {};
    const int top = static_cast<int>(it - rows.begin()) * kRowHeight;
    return {0, top, rect().width(), top + kRowHeight};
}

TreeItem TreeView::findPath(std::wstring_view path) const
{
    TreeItem current = kRoot;
    for (const auto& part : splitPath(path)) {
        // current is kRoot or an item just found, so the list is never null.
        const auto& list = *childListOf(current);
        // Among siblings with equal texts the first one is taken.
        const auto it = std::find_if(list.begin(), list.end(), [&](TreeItem i) {
            return UiText::equalsNoCase(nodes_.at(i).text, part);
        });
        if (it == list.end())
            return 0;
        current = *it;
    }
    return current;
}

std::wstring TreeView::pathOf(TreeItem item) const
{
    std::wstring path;
    // Climbs to the root and puts each text in front: from "c" the path grows to "b/c" and then
    // "a/b/c". An unknown item gives an empty path.
    for (TreeItem i = item; i != kRoot && exists(i); i = parent(i))
        path = escapeSlash(itemText(i)) + (path.empty() ? L"" : L"/" + path);
    return path;
}

long TreeView::notifyItem(UiEvent event, TreeItem item, UiPoint point)
{
    Notification n;
    n.event = event;
    n.item = item;
    n.point = point;
    return notify(n);
}

bool TreeView::userSelect(TreeItem item, std::wstring& reason)
{
    if (!isEnabled() || !exists(item)) {
        reason = isEnabled() ? L"no such item" : L"the tree is disabled";
        return false;
    }
    // A negative answer from the dialog is a veto, asked for before anything has changed.
    if (notifyItem(UiEvent::selChanging, item) < 0) {
        reason = L"the dialog kept the selection";
        return false;
    }
    // Opens all ancestors so that the selected item has a row. The flags are set directly, without
    // itemExpanding or itemExpanded.
    for (TreeItem p = parent(item); p != kRoot; p = parent(p))
        node(p)->expanded = true;
    selectItem(item);
    return true;
}

bool TreeView::userExpand(TreeItem item, bool expanded, std::wstring& reason)
{
    if (!exists(item)) {
        reason = L"no such item";
        return false;
    }
    if (notifyItem(UiEvent::itemExpanding, item) < 0) {
        reason = L"the dialog refused";
        return false;
    }
    // Runs between the two notifications: itemExpanding can still refuse, while the reply to
    // itemExpanded is ignored.
    expand(item, expanded ? Expand::expand : Expand::collapse);
    notifyItem(UiEvent::itemExpanded, item);
    return true;
}

bool TreeView::userCheck(TreeItem item, bool checked, std::wstring& reason)
{
    if (!exists(item) || !hasStyle(L"checkboxes")) {
        reason = exists(item) ? L"the tree has no check boxes" : L"no such item";
        return false;
    }
    setCheck(item, checked);
    notifyItem(UiEvent::checkChanged, item);
    return true;
}

void TreeView::userItemClick(TreeItem item, UiEvent event) { notifyItem(event, item, itemRect(item).center()); }

bool TreeView::userDrag(TreeItem item, UiPoint to, std::wstring& reason)
{
    if (!isEnabled() || !isVisible()) {
        reason = L"tree " + std::to_wstring(id()) + L" is not available";
        return false;
    }
    const UiRect row = itemRect(item);
    if (!exists(item) || row.isEmpty()) {
        reason = L"the item to drag is not shown";
        return false;
    }
    // Plays a drag in the order of real input. The press also sends the click and tries to select
    // the item, and advancing the clock fires the timers that fall due during the pause, before
    // the drag begins.
    onLButtonDown(row.center());
    Timers::instance().advance(kDragPauseMs);
    onBeginDrag(item, row.center());
    onMouseMove(to);
    onLButtonUp(to);
    return true;
}

void TreeView::onLButtonDown(UiPoint point)
{
    const TreeItem item = hitTest(point);
    // The click goes out before the selection changes, and also for a press outside the rows, then
    // with item 0, which leaves the selection alone.
    notifyItem(UiEvent::click, item, point);
    std::wstring ignored;
    if (item)
        userSelect(item, ignored);
}

void TreeView::onLButtonDblClk(UiPoint point) { notifyItem(UiEvent::dblClick, hitTest(point), point); }

void TreeView::onRButtonDown(UiPoint point) { notifyItem(UiEvent::rClick, hitTest(point), point); }

void TreeView::describeItem(TreeItem item, int depth, std::wstring& out) const
{
    const Node& n = nodes_.at(item);
    // One line per item. At depth 1, a collapsed parent "A" that is checked and selected gives six
    // spaces and then "+ [x] *A".
    out += L"\n    " + std::wstring(depth * 2, L' ') + (n.children.empty() ? L"  " : n.expanded ? L"- " : L"+ ");
    if (hasStyle(L"checkboxes"))
        out += n.checked ? L"[x] " : L"[ ] ";
    out += (item == selected_ ? L"*" : L"") + n.text;
    // Children of a collapsed item are left out, so the lines match the rows of visibleRows.
    if (n.expanded)
        for (TreeItem c : n.children)
            describeItem(c, depth + 1, out);
}

std::wstring TreeView::describe() const
{
    std::wstring out;
    for (TreeItem r : roots_)
        describeItem(r, 0, out);
    return out;
}

} // namespace cad
