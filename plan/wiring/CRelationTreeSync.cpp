/*
 * Walks two trees side by side from their roots and edits the shown one until its rows match the
 * fresh one. Merge goes down into each pair of equal rows; from the first difference on it deletes
 * the shown siblings and has Copy bring over the fresh ones. The fresh tree is only read.
 */
#include "plan/wiring/CRelationTreeSync.h"

#include "appcommon/OstrelTreeCtrl.h"

namespace {

struct RelationRow {
    std::wstring text;
    int image = -1;
    int selectedImage = -1;
    CTreeItemData record;
};

RelationRow RowOf(const OstrelTreeCtrl& tree, cad::TreeItem item)
{
    RelationRow row;
    row.text = tree.itemText(item);
    tree.itemImage(item, row.image, row.selectedImage);
    row.record = tree.GetItemRecord(item);
    return row;
}

// Both images count, so a row whose selected image alone differs is replaced too.
bool SameRow(const RelationRow& a, const RelationRow& b)
{
    return a.text == b.text && a.image == b.image && a.selectedImage == b.selectedImage &&
           a.record.m_nValue == b.record.m_nValue && a.record.m_strText == b.record.m_strText;
}

class RelationTreeMerge {
public:
    RelationTreeMerge(OstrelTreeCtrl& shown, const OstrelTreeCtrl& fresh) : m_shown(shown), m_fresh(fresh) {}

    void Merge(cad::TreeItem shownParent, cad::TreeItem freshParent)
    {
        const std::vector<cad::TreeItem> shownChildren = m_shown.children(shownParent);
        const std::vector<cad::TreeItem> freshChildren = m_fresh.children(freshParent);
        std::size_t kept = 0;
        // Rows are paired by position: with A, B shown and X, A, B fresh, the first pair differs,
        // so A and B are deleted and all three copied.
        while (kept < shownChildren.size() && kept < freshChildren.size() &&
               SameRow(RowOf(m_shown, shownChildren[kept]), RowOf(m_fresh, freshChildren[kept]))) {
            Merge(shownChildren[kept], freshChildren[kept]);
            ++kept;
        }
        for (std::size_t i = kept; i < shownChildren.size(); ++i)
            m_shown.DeleteItem(shownChildren[i], true);
        for (std::size_t i = kept; i < freshChildren.size(); ++i)
            Copy(shownParent, freshChildren[i]);
    }

    std::vector<cad::TreeItem>& Added() { return m_added; }

private:
    // The item is noted before the recursion, so parents precede their children in the result.
    void Copy(cad::TreeItem shownParent, cad::TreeItem freshItem)
    {
        const RelationRow row = RowOf(m_fresh, freshItem);
        const cad::TreeItem item = m_shown.AddItemWithText(shownParent, row.text, row.record.m_nValue,
                                                           row.record.m_strText, row.image, row.selectedImage);
        m_added.push_back(item);
        for (cad::TreeItem child : m_fresh.children(freshItem))
            Copy(item, child);
    }

    OstrelTreeCtrl& m_shown;
    const OstrelTreeCtrl& m_fresh;
    std::vector<cad::TreeItem> m_added;
};

} // namespace

std::vector<cad::TreeItem> CRelationTreeSync::Apply(OstrelTreeCtrl& shown, const OstrelTreeCtrl& fresh)
{
    RelationTreeMerge merge(shown, fresh);
    merge.Merge(cad::TreeView::kRoot, cad::TreeView::kRoot);
    // Added gives a reference to the member, so without the move the list would be copied.
    return std::move(merge.Added());
}
