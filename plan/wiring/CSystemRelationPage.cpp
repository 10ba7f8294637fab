/*
 * Shows the devices of the drawing as a tree of sub-systems, parents and loops, and edits the
 * links between them from its popup menus. RefreshTree builds the tree whole from m_index on first
 * use; after that UpdateTree carries only the index's changes into the rows through m_rows. An
 * edit handler turns the selected row into a device identity and a loop name, changes links under
 * a document lock with a named undo step, and calls UpdateTree after the lock's block has ended.
 * m_bBuilt, m_bStale and m_expandedKeys tie these paths together.
 */
#include "plan/wiring/CSystemRelationPage.h"

#include "plan/shell/ResizableAnchors.h"
#include "plan/wiring/CCurrentDocumentLock.h"
#include "plan/wiring/CGroupInfoDlg.h"
#include "plan/wiring/CLoopLinkEditor.h"
#include "plan/wiring/CSystemChangeScope.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDeviceTypeUtil.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/CEditRdJiGuiDeviceDlg.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CSelectRdDeviceEntItemDlg.h"
#include "common/base/CIniFile.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CSelectionSetUtil.h"
#include "common/drawing/CViewUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRdJiGui.h"
#include "host/editor/Display.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"
#include "host/ui/DataExchange.h"
#include "host/ui/Keys.h"
#include "host/ui/Menu.h"
#include "host/ui/MessageBox.h"
#include "host/ui/ResourceScope.h"

namespace {

constexpr const wchar_t* kSettingsSection = L"CSystemRelationPage";
constexpr const wchar_t* kLinkModeKey = L"nRet";
constexpr int kPickOneByOne = 0;
constexpr int kWindowSelection = 1;
constexpr double kLocateZoomFactor = 10.0;

// Several ids share a handler: the three that link children run OnLinkChildDevices with one step
// name, and the three that sort run OnSortChildrenByNumber, which tells a loop from a device by
// the selected row and not by the id.
enum RelationCommand {
    kAddLoopCmd = 32771,
    kEditLoopCmd = 32772,
    kDeleteLoopCmd = 32773,
    kRenumberCmd = 32774,
    kLocateCmd = 32775,
    kLinkStarChildrenCmd = 32777,
    kDeleteLinkCmd = 32778,
    kAddLoopDevicesCmd = 32782,
    kLinkBusChildrenCmd = 32783,
    kLinkTopDevicesCmd = 32784,
    kSortBusChildrenCmd = 32787,
    kSortStarChildrenCmd = 32788,
    kSortLoopChildrenCmd = 32789,
};

// The undo steps of the page's edits, named as its menu names them.
constexpr const wchar_t* kAddLoopStep = L"添加回路";
constexpr const wchar_t* kEditLoopStep = L"修改回路";
constexpr const wchar_t* kDeleteLoopStep = L"删除回路";
constexpr const wchar_t* kLinkChildrenStep = L"连接子设备";
constexpr const wchar_t* kAddLoopDevicesStep = L"添加设备";
constexpr const wchar_t* kDeleteLinkStep = L"删除连接关系";
constexpr const wchar_t* kSortChildrenStep = L"子设备按编号排序";

// The icons of the ten images, in image order.
constexpr int kRelationIcons[] = {267, 268, 293, 294, 293, 294, 291, 292, 264, 266};

// The popup of menu 286 an item kind gets; -1: none.
int PopupOfImage(int image)
{
    switch (image) {
    case CSystemRelationPage::kSubSystemImage: return 2;
    case CSystemRelationPage::kBusParentImage: return 3;
    case CSystemRelationPage::kStarParentImage: return 4;
    case CSystemRelationPage::kLoopImage: return 5;
    case CSystemRelationPage::kTerminalImage: return 6;
    default: return -1;
    }
}

std::wstring DeviceTypeNames(const std::vector<CDevice>& devices)
{
    std::wstring names;
    for (const CDevice& device : devices)
        names += (names.empty() ? L"" : L",") + CDeviceTypeUtil::GetDeviceTypeName(device.DeviceTypeID);
    return names;
}

} // namespace

CSystemRelationPage::CSystemRelationPage(cad::Dialog* pParent) : CResizableChildDialog(IDD, pParent)
{
    bindClicked(IDC_REFRESH, [this] { RefreshTree(); });
    bind(IDC_TREE, cad::UiEvent::rClick, [this](cad::Notification& n) { OnTreeRightClick(n); });
    // Focus is one of the moments at which a tree not yet built gets built and an outdated one is
    // brought up to date; painting is another.
    bind(IDC_TREE, cad::UiEvent::setFocus, [this](cad::Notification&) { EnsureCurrent(); });
    bindCommand(kAddLoopCmd, [this] { OnAddLoop(); });
    bindCommand(kEditLoopCmd, [this] { OnEditLoop(); });
    bindCommand(kDeleteLoopCmd, [this] { OnDeleteLoop(); });
    bindCommand(kRenumberCmd, [this] { OnRenumber(); });
    bindCommand(kLocateCmd, [this] { OnLocate(); });
    for (int id : {kLinkStarChildrenCmd, kLinkBusChildrenCmd, kLinkTopDevicesCmd})
        bindCommand(id, [this] { OnLinkChildDevices(kLinkChildrenStep); });
    bindCommand(kAddLoopDevicesCmd, [this] { OnLinkChildDevices(kAddLoopDevicesStep); });
    bindCommand(kDeleteLinkCmd, [this] { OnDeleteLink(); });
    for (int id : {kSortBusChildrenCmd, kSortStarChildrenCmd, kSortLoopChildrenCmd})
        bindCommand(id, [this] { OnSortChildrenByNumber(); });
}

CSystemRelationPage::~CSystemRelationPage() = default;

void CSystemRelationPage::doDataExchange(cad::DataExchange& dx)
{
    dx.control(IDC_TREE, m_tree);
}

// Keys the page does not take go on to the sheet, as they would climb from a
// child window to its parent.
bool CSystemRelationPage::preTranslateMessage(cad::UiMessage& message)
{
    // Acts on the release of the key, and the message still goes on to the base class and the
    // parent afterwards.
    if (message.kind == cad::UiMessageKind::keyUp && message.key == cad::Keys::kDelete)
        OnDeleteLink();
    if (CResizableChildDialog::preTranslateMessage(message))
        return true;
    return parent() && parent()->preTranslateMessage(message);
}

bool CSystemRelationPage::onInitDialog()
{
    CResizableChildDialog::onInitDialog();
    AddControlLayout(IDC_TREE, ANCHOR_TOP_LEFT, ANCHOR_BOTTOM_RIGHT);
    AddControlLayout(IDC_REFRESH, ANCHOR_BOTTOM_LEFT);
    // The order of adding fixes each image's index, and the page tells the kinds of rows apart by
    // that index, so kRelationIcons must keep its order.
    for (int icon : kRelationIcons)
        m_images.addResource(icon);
    m_tree.setImageList(&m_images);
    // No focus given to the tree: the first action on it focuses it, which
    // builds it.
    return false;
}

void CSystemRelationPage::onPaint(cad::CellCanvas& canvas)
{
    // Comes before the base class paints, so that what is drawn is the current tree.
    EnsureCurrent();
    CResizableChildDialog::onPaint(canvas);
}

void CSystemRelationPage::onTabActivation(bool) {}

bool CSystemRelationPage::onTabChanging()
{
    return true;
}

// Identifies a row across rebuilds, when its tree item no longer exists. The value is cut to its
// low 32 bits and written signed: 5 with text A gives "5-A", 4294967295 gives "-1-A". Rows that
// agree in both parts share a key and are therefore opened together.
std::wstring CSystemRelationPage::ExpansionKey(std::uint64_t value, const std::wstring& text)
{
    return cad::format(L"%d-%s", static_cast<std::int32_t>(static_cast<std::uint32_t>(value)), text.c_str());
}

// Replaces the whole set with the rows open now, so it has to run before the items are deleted; on
// an emptied tree it would lose every remembered branch.
void CSystemRelationPage::SaveExpandedKeys()
{
    m_expandedKeys.clear();
    for (cad::TreeItem item : m_tree.GetAllItems())
        if (m_tree.isExpanded(item))
            m_expandedKeys.insert(ExpansionKey(m_tree.GetItemRecord(item).m_nValue, m_tree.itemText(item)));
}

// Corrects the set for one row and leaves the other keys alone. UpdateTree hands it to
// m_rows.Apply, so a partial update need not go through the whole tree as SaveExpandedKeys does.
void CSystemRelationPage::NoteExpansion(cad::TreeItem item)
{
    const std::wstring key = ExpansionKey(m_tree.GetItemRecord(item).m_nValue, m_tree.itemText(item));
    if (m_tree.isExpanded(item))
        m_expandedKeys.insert(key);
    else
        m_expandedKeys.erase(key);
}

void CSystemRelationPage::RestoreExpandedKeys()
{
    RestoreExpandedKeys(m_tree.GetAllItems());
}

// Only opens rows whose key is in the set and closes none, so it can be given just the rows added
// by an update.
void CSystemRelationPage::RestoreExpandedKeys(const std::vector<cad::TreeItem>& items)
{
    for (cad::TreeItem item : items)
        if (m_expandedKeys.count(ExpansionKey(m_tree.GetItemRecord(item).m_nValue, m_tree.itemText(item))))
            m_tree.expand(item);
}

void CSystemRelationPage::RefreshTree()
{
    // A tree waiting for its build keeps the branches its drawing had open.
    if (m_bBuilt)
        SaveExpandedKeys();
    m_tree.DeleteAllItems();
    {
        // The clean-up writes back the device entities whose links it drops.
        CSystemChangeScope scope;
        CFasUtil::CleanInvalidLinks();
    }
    // Read after the clean-up, so that the index and the tree filled from it do not show links the
    // clean-up has just dropped.
    m_index.Read(cad::workingDatabase());
    CFasUtil::FillSystemTrees(&m_tree, m_index.Devices());
    // The rows are forgotten wherever the tree's items are deleted, since the old items are gone;
    // the open branches can be restored because their keys do not depend on items.
    m_rows.Clear();
    RestoreExpandedKeys();
    m_tree.invalidate();
    m_bBuilt = true;
    m_bStale = false;
}

// Empties the tree now and leaves the reading of the drawing to the next paint or focus, unlike
// RefreshTree, which does it at once. The open branches are saved first so that the later build
// can open them again.
void CSystemRelationPage::RequestRebuild()
{
    if (m_bBuilt)
        SaveExpandedKeys();
    m_tree.DeleteAllItems();
    m_rows.Clear();
    m_index.Clear();
    m_bBuilt = false;
    m_bStale = false;
    if (!isOpen())
        return;
    // A window draws the page again, which builds it; without one the next
    // script action on the tree focuses it again, which builds it.
    invalidate();
    // A tree that kept the focus would get no further focus event, and that event is what starts
    // the build when nothing is painted.
    if (focusId() == IDC_TREE)
        setFocus(0);
}

// Only the holders changed are read again; when none of their devices has
// or had a link the trees cannot differ. Otherwise only the rows those
// devices touch are made again, and only the rows added are looked up
// among the branches that were open. Another drawing made working since the
// build is read whole.
void CSystemRelationPage::UpdateTree()
{
    if (!m_bBuilt)
        return;
    if (m_index.GetDatabase() != cad::workingDatabase()) {
        RefreshTree();
        return;
    }
    // Cleared even if no change turns up, because ApplyChanges below settles whether the tree is
    // behind.
    m_bStale = false;
    const std::vector<CRelationDeviceIndex::Change> changes = m_index.ApplyChanges();
    if (changes.empty())
        return;
    // Apply runs to its end before the restore starts, so the keys noted through the callback are
    // already in m_expandedKeys when the added rows are compared with it.
    RestoreExpandedKeys(m_rows.Apply(m_index, changes, [this](cad::TreeItem item) { NoteExpansion(item); }));
    m_tree.invalidate();
}

// A tree never built waits for its first use.
void CSystemRelationPage::UpdateIfStale()
{
    if (m_bBuilt && (m_bStale || m_index.HasPendingChanges()))
        UpdateTree();
}

// Brings tree and index to a usable state, whichever is needed: a whole build or an update.
// LinkedOnLoop and PrepareLink call it before they query m_index. It may delete items, so a tree
// item held across the call can be gone afterwards.
void CSystemRelationPage::EnsureCurrent()
{
    if (m_bBuilt)
        UpdateIfStale();
    else
        RefreshTree();
}

// Drops everything without saving the open branches or asking for a repaint; m_expandedKeys keeps
// what it held before.
void CSystemRelationPage::ClearTree()
{
    m_tree.DeleteAllItems();
    m_rows.Clear();
    m_index.Clear();
    m_bBuilt = false;
    m_bStale = false;
}

// Gives -1 when the tree reports no image for the row.
int CSystemRelationPage::ItemImage(cad::TreeItem item) const
{
    int image = -1, selectedImage = -1;
    m_tree.itemImage(item, image, selectedImage);
    return image;
}

// The text in the record, not the one displayed, names a device. On a loop row it names the device
// owning the loop, so handlers can build the parent identity from the selected row itself; on a
// sub-system row it is empty.
std::wstring CSystemRelationPage::RecordText(cad::TreeItem item) const
{
    return m_tree.GetItemRecord(item).m_strText;
}

// An empty name stands for a link made directly to the device and not through one of its loops, so
// the result can be passed on for both kinds of row.
std::wstring CSystemRelationPage::LoopNameOf(cad::TreeItem item) const
{
    return ItemImage(item) == kLoopImage ? m_tree.itemText(item) : std::wstring();
}

// Climbs to the top row, whose record value is the sub-system code; on rows below, the same field
// holds an entity id. The item must be a real row.
int CSystemRelationPage::SubSystemCodeOf(cad::TreeItem item) const
{
    while (m_tree.parent(item) != cad::TreeView::kRoot)
        item = m_tree.parent(item);
    return static_cast<int>(m_tree.GetItemRecord(item).m_nValue);
}

void CSystemRelationPage::OnTreeRightClick(cad::Notification& n)
{
    // The notification may come without an item, and the row is then looked up under the pointer.
    // It is selected before the popup opens, because the commands work on the selected item.
    const cad::TreeItem item = n.item ? n.item : m_tree.hitTest(n.point);
    if (item) {
        m_tree.selectItem(item);
        const int popup = PopupOfImage(ItemImage(item));
        cad::ResourceScope resources(cad::thisModuleResources());
        cad::Menu menu;
        if (popup >= 0 && menu.loadResource(kMenu)) {
            cad::Menu* pPopup = menu.subMenu(popup);
            // Renumbering is greyed out on a sub-system row, which names no single device.
            if (ItemImage(item) == kSubSystemImage)
                pPopup->enableItem(kRenumberCmd, false);
            // Set only when a popup is really shown; rows without one leave the result as it came.
            n.result = 1;
            pPopup->trackPopup(n.point, this);
        }
    }
    m_tree.invalidate();
}

// The lock spans the whole dialog, so what it changes falls under the one named step. The result
// is kept outside the block because UpdateTree is to run after the lock has ended, and only when
// the dialog closed with OK. A new loop has no linked devices to hand over.
void CSystemRelationPage::RunLoopDialog(bool bEditMode, const std::wstring& strName, const std::wstring& strOwner,
                                        const wchar_t* stepName)
{
    bool bChanged = false;
    {
        CCurrentDocumentLock lock(stepName);
        CGroupInfoDlg dialog(this);
        dialog.SetData(bEditMode, strName, strOwner);
        if (bEditMode)
            dialog.SetLinkedDevices(LinkedOnLoop(CDeviceIdentity(strOwner), strName));
        bChanged = dialog.doModal() == kOk;
    }
    if (bChanged)
        UpdateTree();
}

void CSystemRelationPage::OnAddLoop()
{
    if (const cad::TreeItem item = m_tree.selectedItem())
        RunLoopDialog(false, L"", RecordText(item), kAddLoopStep);
}

void CSystemRelationPage::OnEditLoop()
{
    const cad::TreeItem item = m_tree.selectedItem();
    // The owner is taken from the row above, so a top row, which has none, is left alone.
    if (item && m_tree.parent(item) != cad::TreeView::kRoot)
        RunLoopDialog(true, m_tree.itemText(item), RecordText(m_tree.parent(item)), kEditLoopStep);
}

void CSystemRelationPage::OnDeleteLoop()
{
    const cad::TreeItem item = m_tree.selectedItem();
    if (!item || cad::MessageBox::show(L"确认要删除选择的组(回路)?", L"", cad::MessageBox::yesNo) != kYes)
        return;
    // Name and owner are copied before LinkedOnLoop is called, since that may rebuild the tree and
    // delete the selected item.
    const std::wstring loopName = m_tree.itemText(item);
    const CDeviceIdentity owner(RecordText(item));
    {
        CCurrentDocumentLock lock(kDeleteLoopStep);
        // The links of the devices on the loop go first, while the loop is still in its owner's
        // list, and the loop itself after them. Both changes lie under one lock and so under one
        // step.
        CLoopLinkEditor::EditLinksOnLoop(LinkedOnLoop(owner, loopName), owner, loopName, &CFasUtil::RemoveLinkAt);
        std::vector<CDeviceLoop> loops;
        CFasUtil::GetDeviceLoops(owner, loops);
        // Names match regardless of case. The first match is removed and the list written back;
        // leaving the loop there also keeps i from running on over the shortened list.
        for (size_t i = 0; i < loops.size(); ++i)
            if (cad::equalsNoCase(loops[i].name, loopName)) {
                CFasUtil::RemoveLoopAt(loops, static_cast<int>(i));
                CFasUtil::SetDeviceLoops(owner, loops);
                break;
            }
    }
    UpdateTree();
}

void CSystemRelationPage::OnLocate()
{
    const cad::TreeItem item = m_tree.selectedItem();
    if (!item)
        return;
    // A sub-system item's value is its code, which names no entity.
    if (ItemImage(item) == kSubSystemImage)
        return;
    // On the other rows the record value is the entity's id as an integer. It was taken when the
    // row was made, so the entity may have been erased since, which the next test catches.
    const cad::ObjectId id =
        cad::ObjectId::fromOldId(static_cast<std::int64_t>(m_tree.GetItemRecord(item).m_nValue));
    if (!id.isValid() || id.isEffectivelyErased()) {
        CRefusalUtil::Print(
            cad::format(L"\n\"%s\"的设备实体已不在图中(已删除或已撤销), 无法定位.", m_tree.itemText(item).c_str()),
            L"the device " + m_tree.itemText(item) + L" was not located: its entity is no longer in the drawing");
        return;
    }
    CCurrentDocumentLock lock;
    CViewUtil::Set(id, kLocateZoomFactor);
    CSelectionSetUtil::SetPickset(cad::ObjectIdArray{id});
    cad::updateDisplay();
}

// Removes the one link that placed the selected row under its parent row. A device linked to both
// A and B appears under each, and deleting its row under A leaves the link to B. A top row, a
// device without links or an unmatched link changes nothing and asks nothing.
void CSystemRelationPage::OnDeleteLink()
{
    const cad::TreeItem item = m_tree.selectedItem();
    if (!item)
        return;
    {
        CCurrentDocumentLock lock(kDeleteLinkStep);
        const CDeviceIdentity child(RecordText(item));
        std::vector<CDeviceLink> links;
        const cad::TreeItem parentItem = m_tree.parent(item);
        if (parentItem == cad::TreeView::kRoot || !CFasUtil::GetDeviceLinks(child, links))
            return;
        // Below a sub-system item the parent identity is empty: the root link.
        const int nLink =
            CFasUtil::FindLinkIndex(links, CDeviceIdentity(RecordText(parentItem)), LoopNameOf(parentItem));
        if (nLink >= 0 &&
            cad::MessageBox::show(L"确认需要删除所选连接关系?", L"", cad::MessageBox::yesNo) == kYes) {
            // Works on a copy of the list, which takes effect only through SetDeviceLinks.
            CFasUtil::RemoveLinkAt(links, nLink);
            CFasUtil::SetDeviceLinks(child, links);
        }
    }
    UpdateTree();
}

void CSystemRelationPage::OnSortChildrenByNumber()
{
    const cad::TreeItem item = m_tree.selectedItem();
    if (!item)
        return;
    {
        CCurrentDocumentLock lock(kSortChildrenStep);
        // On a loop row this sorts the devices of that loop; on another row the empty loop name
        // stands for the children linked directly.
        CDeviceUtil::ReorderLoopByNumber(CDeviceIdentity(RecordText(item)), LoopNameOf(item));
    }
    UpdateTree();
}

int CSystemRelationPage::ReadLinkMode()
{
    int nMode = kPickOneByOne;
    CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(kSettingsSection, kLinkModeKey, nMode);
    // Anything stored other than 1 counts as picking one by one, so a 7 in the file reads as 0.
    return nMode == kWindowSelection ? kWindowSelection : kPickOneByOne;
}

// The mode used last is offered as the default of the prompt. A cancelled prompt sets -1, which
// neither links nor touches the stored mode; a valid answer is stored before linking starts, so it
// is kept even if nothing is linked.
void CSystemRelationPage::OnLinkChildDevices(const wchar_t* stepName)
{
    const cad::TreeItem item = m_tree.selectedItem();
    if (!item)
        return;
    {
        CCurrentDocumentLock lock(stepName);
        const int nStored = ReadLinkMode();
        int nMode = nStored;
        if (!CGetInputUtil::GetKeyword(L"\n指定选择方式[逐个点选(P)/框选(S)]", L"P S",
                                       nStored == kWindowSelection ? L"框选(S)" : L"逐个点选(P)", nStored, nMode))
            nMode = -1;
        if (nMode == kPickOneByOne || nMode == kWindowSelection) {
            CIniFile(CAppDirectoryUtility::GetIniFilePath()).SetValueOfKey(kSettingsSection, kLinkModeKey, nMode);
            // Everything needed from the row is read here, before PrepareLink brings the tree up
            // to date and may delete the item.
            LinkTarget target = PrepareLink(CDeviceIdentity(RecordText(item)), LoopNameOf(item), SubSystemCodeOf(item));
            if (nMode == kWindowSelection)
                LinkBySelection(target);
            else
                LinkByPicking(target);
        }
    }
    UpdateTree();
}

// Links the selected entities in the order of the selection, without questions. Only an entity
// holding exactly one device of the target's sub-system gets as far as LinkIfAllowed; one without
// devices is passed over silently, the others with a message.
void CSystemRelationPage::LinkBySelection(LinkTarget& target)
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n框选要关联的设备实体(不处理机柜和房间中的设备):", ids,
                                       OstrelRDDevice::desc()))
        return;
    for (const cad::ObjectId& id : ids) {
        std::vector<CDevice> held;
        if (!OstrelDeviceCollection::GetDevices(id, held))
            continue;
        // Devices of another subsystem are the selection's to leave out; an
        // entity of several devices is one the person wanted and did not get.
        if (held.size() > 1) {
            CRefusalUtil::Print(cad::format(L"\n设备自定义实体(%s)包含了多个设备(%s),不能自动添加到连接关系中!",
                                            id.handle().toString().c_str(), DeviceTypeNames(held).c_str()),
                                L"the devices of the entity " + id.handle().toString() +
                                    L" were not linked: it holds several devices");
        } else if (held.size() == 1 && held[0].SubSystemID != target.nSubSystemCode) {
            cad::printToCommandLine(cad::format(L"\n设备\"%s\"与父设备子系统不同, 不会被添加连接关系.",
                                                held[0].GetNumber().c_str()));
        } else if (held.size() == 1) {
            LinkIfAllowed(held[0], target);
        }
    }
}

// Prompts again after each pick until the prompt is cancelled. A refused or empty pick does not
// end the loop.
void CSystemRelationPage::LinkByPicking(LinkTarget& target)
{
    const std::vector<cad::RxClass*> pickable{OstrelRdJiGui::desc(), OstrelRDDevice::desc()};
    for (;;) {
        cad::Entity* pEnt = nullptr;
        if (!CSelectUtil::PromptSelectEntity(L"\n逐个选择要关联的设备/机柜/房间:", pEnt, pickable, false))
            return;
        // Kind and devices are copied out before the entity is closed, so that it is not held open
        // while a dialog is shown. The cast relies on the filter, which lets only the two
        // device-holding classes through.
        const bool bCabinet = pEnt->isKindOf(OstrelRdJiGui::desc());
        std::vector<CDevice> held;
        static_cast<OstrelDeviceCollection*>(pEnt)->GetDevices(held);
        pEnt->close();
        if (held.empty())
            continue;
        // Cancelling the choice in a cabinet returns to the next pick, whereas cancelling the
        // choice among an entity's devices further down ends the picking altogether.
        if (bCabinet) {
            if (const CDevice* pDevice = ChooseCabinetDevice(held))
                LinkIfAllowed(*pDevice, target);
            continue;
        }
        size_t chosen = 0;
        if (held.size() > 1) {
            CSelectRdDeviceEntItemDlg dialog(this);
            dialog.SetDevices(held);
            if (dialog.doModal() != kOk)
                return;
            chosen = static_cast<size_t>(dialog.GetSelectedIndex());
        }
        LinkIfAllowed(held[chosen], target);
    }
}

// The cabinet device editor in its choosing mode names the device by its
// place in the cabinet; a cancelled choice links nothing.
const CDevice* CSystemRelationPage::ChooseCabinetDevice(const std::vector<CDevice>& held)
{
    CEditRdJiGuiDeviceDlg dialog(this);
    dialog.SetData({}, held, CEditRdJiGuiDeviceDlg::kModeChoose, true);
    if (dialog.doModal() != kOk)
        return nullptr;
    // Gives a pointer into the caller's vector, valid only while that vector lives unchanged, or
    // null when no device has the chosen place.
    for (const CDevice& device : held)
        if (device.identity.GetRoomDeviceSequence() == dialog.GetSelectedSequence())
            return &device;
    return nullptr;
}

// The next order and the parent's ancestors, against which every pick is
// checked, are found once for the action from the index: the devices
// linked to the parent and those above it.
std::vector<CDevice> CSystemRelationPage::LinkedOnLoop(const CDeviceIdentity& owner, const std::wstring& loopName)
{
    EnsureCurrent();
    return m_index.LinkedOn(owner, loopName);
}

CSystemRelationPage::LinkTarget CSystemRelationPage::PrepareLink(const CDeviceIdentity& parent,
                                                                 const std::wstring& loopName, int nSubSystemCode)
{
    EnsureCurrent();
    LinkTarget target;
    target.parent = parent;
    target.loopName = loopName;
    // New children go behind the present ones: if the highest order on the loop is 5, the first
    // new link gets 6.
    target.nNextOrder = CDeviceUtil::GetMaxChildOrderInList(parent, loopName, m_index.LinkedOn(parent, loopName)) + 1;
    target.nSubSystemCode = nSubSystemCode;
    // The set holds for the whole action, because linking children below the parent adds nothing
    // above it.
    target.parentAncestors =
        AncestorsOf(parent, [this](const CDeviceIdentity& identity) { return m_index.Find(identity); });
    return target;
}

// Adds the link to a copy of the device and writes that copy; the device's other links stay, so it
// can have several parents. The counter in target moves on with each link made, giving 6, 7, 8 to
// three devices in a row, while a refused device uses up no number.
bool CSystemRelationPage::LinkIfAllowed(const CDevice& device, LinkTarget& target)
{
    if (!CanLinkDevice(target.parent, target.parentAncestors, device))
        return false;
    CDevice linked = device;
    CDeviceLink link;
    link.childDeviceIdentity = device.identity;
    link.parentDeviceIdentity = target.parent;
    link.parentSubDeviceName = target.loopName;
    link.sequence = static_cast<std::int16_t>(target.nNextOrder++);
    linked.deviceLinks.push_back(link);
    return OstrelDeviceCollection::SetDevice(linked);
}

// Walks the links upward from the parent with a list of devices still to visit. With C under B and
// B under A, the ancestors of C are B and A. A device is queued only when its key is new to the
// set, so the walk ends even if the stored links form a ring.
std::set<std::wstring> CSystemRelationPage::AncestorsOf(const CDeviceIdentity& parent, const DeviceLookup& find)
{
    std::set<std::wstring> ancestors;
    std::vector<CDeviceIdentity> pending{parent};
    while (!pending.empty()) {
        const CDevice* pDevice = find(pending.back());
        pending.pop_back();
        // A device the lookup does not find stays in the set as an ancestor, but the walk goes no
        // further up from it.
        if (!pDevice)
            continue;
        for (const CDeviceLink& link : pDevice->deviceLinks) {
            // An empty parent identity is the link to the sub-system itself, above which there is
            // nothing.
            if (link.parentDeviceIdentity.IsEmpty())
                continue;
            if (ancestors.insert(cad::foldCase(link.parentDeviceIdentity.ToString())).second)
                pending.push_back(link.parentDeviceIdentity);
        }
    }
    return ancestors;
}

// Refuses a device that is the parent itself, is already linked to it, or stands above it. If C
// hangs under B and B under A, linking A below C is refused, as A is among the ancestors of C.
bool CSystemRelationPage::CanLinkDevice(const CDeviceIdentity& parent, const std::set<std::wstring>& parentAncestors,
                                        const CDevice& device)
{
    const std::wstring child = device.identity.ToString();
    if (device.identity == parent) {
        cad::printToCommandLine(cad::format(L"\n选择的设备(%s)不能和父设备为同一设备.", child.c_str()));
        return false;
    }
    // The loop name is not compared, so a device on one loop of the parent cannot be put on
    // another one too. With an empty parent this finds an existing root link.
    for (const CDeviceLink& link : device.deviceLinks)
        if (link.parentDeviceIdentity == parent) {
            cad::printToCommandLine(cad::format(L"选择的设备(%s)和父设备已经存在连接关系.", child.c_str()));
            return false;
        }
    // The set holds case-folded keys, so the name has to be folded the same way before the lookup.
    if (!parent.IsEmpty() && parentAncestors.count(cad::foldCase(child))) {
        cad::printToCommandLine(
            cad::format(L"\n选择的设备(%s)是父设备的上级设备, 不能连接到它的下级(连接关系不能成环).", child.c_str()));
        return false;
    }
    return true;
}
