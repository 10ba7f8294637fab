#pragma once

#include "plan/shell/CResizableChildDialog.h"

#include "plan/wiring/CRelationDeviceIndex.h"
#include "plan/wiring/CRelationTreeRows.h"

#include "appcommon/OstrelTreeCtrl.h"
#include "appcommon/projectdb/CDevice.h"
#include "host/ui/ImageList.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// The page of the side panel's sheet (289): for the working drawing, the
// sub-systems with their top devices, the loops of each device with the
// devices linked on them, and the devices linked directly. Its context menu
// edits those relations in the device records, each edit one undo step
// named after it. The tree is built when it is first used: drawn by the
// window, or its tree control taking the focus, as a script's first action
// on it gives it (a drawing created or activated only asks for a new
// build); the refresh button builds it at once. A build cleans up the links
// whose parent is gone and reads every device of the drawing once; after
// that the page follows the drawing's changes (its own edits, commands,
// undo and redo) in its device index, which reads again only the holders
// changed, and only the rows those changes touch are made again.
// It works outside commands, so it locks the current document around
// every change.
class CSystemRelationPage : public CResizableChildDialog {
public:
    static constexpr int IDD = 289;
    static constexpr int IDC_TREE = 578;
    static constexpr int IDC_REFRESH = 606;
    static constexpr int kMenu = 286;
    // Normal images of the item kinds (the selected image follows each).
    static constexpr int kSubSystemImage = 0;
    static constexpr int kBusParentImage = 2;
    static constexpr int kStarParentImage = 4;
    static constexpr int kLoopImage = 6;
    static constexpr int kTerminalImage = 8;

    explicit CSystemRelationPage(cad::Dialog* pParent = nullptr);
    ~CSystemRelationPage() override;

    void doDataExchange(cad::DataExchange& dx) override;
    bool preTranslateMessage(cad::UiMessage& message) override;
    bool onInitDialog() override;
    // The tree is built, or brought up to date, when the page is drawn.
    void onPaint(cad::CellCanvas& canvas) override;
    void onTabActivation(bool bActive) override;
    bool onTabChanging() override;

    // The whole tree built again after the clean-up of dangling links, the
    // devices read afresh, the branches that were open opened again.
    void RefreshTree();
    // The tree emptied, to be built when it is next used (a drawing created
    // or activated); the open branches are remembered for that build.
    void RequestRebuild();
    // The rows the drawing's changes touch brought to its devices; nothing
    // while the tree waits for its first use.
    void UpdateTree();
    // The drawing's devices changed: the tree is updated at the next
    // UpdateIfStale.
    void MarkStale() { m_bStale = true; }
    void UpdateIfStale();
    // The tree built when it never was, else brought up to date.
    void EnsureCurrent();
    void ClearTree();
    bool IsBuilt() const { return m_bBuilt; }

    // The key that keeps an item's expansion across rebuilds: its value's low
    // 32 bits as a signed number, "-", its text.
    static std::wstring ExpansionKey(std::uint64_t value, const std::wstring& text);
    // The devices the parent hangs below, through any of its links, up to
    // the tops of the trees, as folded identity texts; found once for all
    // the devices linked in one action. The lookup gives the device of an
    // identity, or null.
    using DeviceLookup = std::function<const CDevice*(const CDeviceIdentity&)>;
    static std::set<std::wstring> AncestorsOf(const CDeviceIdentity& parent, const DeviceLookup& find);
    // Whether the device may be linked below the parent (the empty identity:
    // at the top of its sub-system), whose ancestors are given; refusals are
    // printed. A device may not go below itself or below one of its own
    // descendants.
    static bool CanLinkDevice(const CDeviceIdentity& parent, const std::set<std::wstring>& parentAncestors,
                              const CDevice& device);

    // Where the devices picked in one linking go, the next order number and
    // the parent's ancestors, read once for the whole action.
    struct LinkTarget {
        CDeviceIdentity parent;
        std::wstring loopName;
        int nNextOrder = 1;
        int nSubSystemCode = 0;
        std::set<std::wstring> parentAncestors;
    };
    // From the page's device index, brought up to date first.
    LinkTarget PrepareLink(const CDeviceIdentity& parent, const std::wstring& loopName, int nSubSystemCode);
    // The device linked below the target's parent when it may be; false
    // when refused (printed) or not stored.
    static bool LinkIfAllowed(const CDevice& device, LinkTarget& target);

    OstrelTreeCtrl& Tree() { return m_tree; }
    const std::set<std::wstring>& ExpandedKeys() const { return m_expandedKeys; }

private:
    void OnTreeRightClick(cad::Notification& n);
    void OnAddLoop();
    void OnEditLoop();
    void OnDeleteLoop();
    // The item is grayed in the menu and disabled on every popup: there is
    // nothing to run (children are renumbered by sorting them by number).
    void OnRenumber() {}
    void OnLocate();
    void OnLinkChildDevices(const wchar_t* stepName);
    void OnDeleteLink();
    void OnSortChildrenByNumber();

    int ItemImage(cad::TreeItem item) const;
    std::wstring RecordText(cad::TreeItem item) const;
    // The item's own text when it is a loop item, else empty.
    std::wstring LoopNameOf(cad::TreeItem item) const;
    int SubSystemCodeOf(cad::TreeItem item) const;
    void RunLoopDialog(bool bEditMode, const std::wstring& strName, const std::wstring& strOwner,
                       const wchar_t* stepName);
    // The devices linked to the owner on the loop, from the device index
    // brought up to date first.
    std::vector<CDevice> LinkedOnLoop(const CDeviceIdentity& owner, const std::wstring& loopName);

    void SaveExpandedKeys();
    // A row about to go keeps its branch's state for the rows made again.
    void NoteExpansion(cad::TreeItem item);
    void RestoreExpandedKeys();
    void RestoreExpandedKeys(const std::vector<cad::TreeItem>& items);
    static int ReadLinkMode();
    void LinkBySelection(LinkTarget& target);
    void LinkByPicking(LinkTarget& target);
    const CDevice* ChooseCabinetDevice(const std::vector<CDevice>& held);

    OstrelTreeCtrl m_tree;
    cad::ImageList m_images;
    CRelationDeviceIndex m_index;
    CRelationTreeRows m_rows{m_tree};
    std::set<std::wstring> m_expandedKeys;
    bool m_bBuilt = false;
    bool m_bStale = false;
};
