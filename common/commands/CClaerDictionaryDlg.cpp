/*
 * Shows the named-object dictionary as a tree and erases entries picked in it. FillTree stores
 * each entry's handle value as item data, and OnDelete turns that value back into an object id, so
 * the tree holds no open objects or pointers between the two steps.
 */
#include "common/commands/CClaerDictionaryDlg.h"

#include "host/base/Handle.h"
#include "host/database/Database.h"
#include "host/database/Dictionary.h"
#include "host/database/ObjectGuard.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <cstdint>

namespace {

constexpr int kDictionaryTree = 252;
constexpr int kDeleteEntryButton = 239;
// The item data of an entry whose handle does not fit into 32 bits.
constexpr std::uintptr_t kNoEntryHandle = static_cast<std::uintptr_t>(-1);

// Handle value 42 is stored as 42. A value of 0x100000000 becomes the marker, so that entry is
// still listed but OnDelete leaves it alone.
std::uintptr_t EntryItemData(const cad::ObjectId& id)
{
    const std::uint64_t value = id.handle().value();
    return value > 0xFFFFFFFFu ? kNoEntryHandle : static_cast<std::uintptr_t>(value);
}

} // namespace

CClaerDictionaryDlg::CClaerDictionaryDlg() : cad::Dialog(IDD)
{
    bindClicked(kDeleteEntryButton, [this] { OnDelete(); });
}

void CClaerDictionaryDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kDictionaryTree, m_tree);
}

bool CClaerDictionaryDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    cad::ObjectGuard<cad::Dictionary> root(cad::workingDatabase()->namedObjectsDictionaryId(),
                                           cad::OpenMode::forWrite);
    // Without the root dictionary the dialog still opens, with an empty tree.
    if (!root)
        return true;
    const cad::TreeItem rootItem = m_tree.insertItem(L"<Root Dictionary>");
    m_tree.setItemData(rootItem, EntryItemData(root->objectId()));
    FillTree(root.object(), rootItem);
    m_tree.expand(rootItem);
    return true;
}

void CClaerDictionaryDlg::FillTree(const cad::Dictionary* pDict, cad::TreeItem parent)
{
    for (const auto& [key, id] : pDict->entries()) {
        // An entry that cannot be opened gets no tree item. The guard keeps a nested dictionary
        // open while the recursion reads its entries.
        cad::ObjectGuard<cad::DbObject> entry(id, cad::OpenMode::forRead);
        if (!entry)
            continue;
        const cad::TreeItem item = m_tree.insertItem(key, -1, -1, parent);
        m_tree.setItemData(item, EntryItemData(id));
        if (const auto* dict = cad::Dictionary::cast(entry.object()))
            FillTree(dict, item);
    }
}

void CClaerDictionaryDlg::OnDelete()
{
    const cad::TreeItem item = m_tree.selectedItem();
    // An item of 0 means nothing is selected, so no question is asked.
    if (item == 0)
        return;
    if (cad::MessageBox::show(L"确定要删除该项？", L"", cad::MessageBox::okCancel | cad::MessageBox::iconQuestion) !=
        cad::Dialog::kOk)
        return;
    const std::uintptr_t data = m_tree.itemData(item);
    if (data == kNoEntryHandle)
        return;
    cad::ObjectId id;
    // The handle may no longer lead to an object; then neither drawing nor tree is changed.
    if (cad::workingDatabase()->getObjectId(id, false, cad::Handle(data)) != cad::Status::ok)
        return;
    cad::ObjectGuard<cad::DbObject> entry(id, cad::OpenMode::forWrite);
    // The tree item goes only after the erase succeeded, so the tree keeps showing what is still
    // in the drawing. Its child items go with it.
    if (entry && entry->erase() == cad::Status::ok)
        m_tree.deleteItem(item);
}
