#pragma once

#include "plan/shell/CResizableChildDialog.h"

#include "appcommon/OstrelTreeCtrl.h"
#include "appcommon/projectdb/CDevice.h"
#include "host/ui/ImageList.h"

#include <set>
#include <string>
#include <vector>

// The page of the side panel's sheet (289): for the working drawing, the
// sub-systems with their top devices, the loops of each device with the
// devices linked on them, and the devices linked directly. Its context menu
// edits those relations in the device records; the page keeps nothing but
// the items and the keys of the branches the user had open, and rebuilds
// the whole tree after every change. It works outside commands, so it locks
// the current document around every change and every rebuild.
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
    void onTabActivation(bool bActive) override;
    bool onTabChanging() override;

    void RefreshTree();
    void ClearTree();

    // The key that keeps an item's expansion across rebuilds: its value's low
    // 32 bits as a signed number, "-", its text.
    static std::wstring ExpansionKey(std::uint64_t value, const std::wstring& text);
    // Whether the device may be linked below the parent (the empty identity:
    // at the top of its sub-system); refusals are printed. The devices are
    // those of the drawing, to find the parent's ancestors: a device may not
    // go below itself or below one of its own descendants.
    static bool CanLinkDevice(const std::wstring& strParentIdentity, const CDevice& device,
                              const std::vector<CDevice>& devices);

    OstrelTreeCtrl& Tree() { return m_tree; }
    const std::set<std::wstring>& ExpandedKeys() const { return m_expandedKeys; }

private:
    // Where the devices picked in one linking go, and the next order number.
    struct LinkTarget {
        CDeviceIdentity parent;
        std::wstring loopName;
        int nNextOrder = 1;
        int nSubSystemCode = 0;
        std::vector<CDevice> devices;
    };

    void OnTreeRightClick(cad::Notification& n);
    void OnAddLoop();
    void OnEditLoop();
    void OnDeleteLoop();
    void OnLocate();
    void OnLinkChildDevices();
    void OnDeleteLink();
    void OnSortChildrenByNumber();

    int ItemImage(cad::TreeItem item) const;
    std::wstring RecordText(cad::TreeItem item) const;
    // The item's own text when it is a loop item, else empty.
    std::wstring LoopNameOf(cad::TreeItem item) const;
    int SubSystemCodeOf(cad::TreeItem item) const;
    void RunLoopDialog(bool bEditMode, const std::wstring& strName, const std::wstring& strOwner);

    void SaveExpandedKeys();
    void RestoreExpandedKeys();
    static int ReadLinkMode();
    void LinkBySelection(LinkTarget& target);
    void LinkByPicking(LinkTarget& target);
    const CDevice* ChooseCabinetDevice(const std::vector<CDevice>& held);
    static bool LinkIfAllowed(const CDevice& device, LinkTarget& target);

    OstrelTreeCtrl m_tree;
    cad::ImageList m_images;
    std::set<std::wstring> m_expandedKeys;
};
