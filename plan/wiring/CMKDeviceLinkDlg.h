#pragma once

#include "appcommon/CDiDoCount.h"
#include "appcommon/projectdb/CDevice.h"

class CDeviceIndex;
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <map>
#include <string>
#include <vector>

// Dialog 297: the modules of one FAS module box, kept as named loops of the
// box's device ("MK" or "HK" kind), with the devices linked to each. Every
// change is stored in the drawing at once and the lists read back from it;
// there is nothing to confirm and 关闭 undoes nothing.
//
// Grid 247 shows each "MK" module, then each "HK" module, with its devices
// below it; a module row holds the module's index as item data of its
// first cell, a device row -1 there and its link's index in column 3.
class CMKDeviceLinkDlg : public cad::Dialog {
public:
    static constexpr int IDD = 297;

    // The drawing's devices as the caller read them, kept while the dialog
    // is open: the dialog changes links, never devices.
    explicit CMKDeviceLinkDlg(const CDeviceIndex& devices, cad::Dialog* pParent = nullptr);
    ~CMKDeviceLinkDlg() override;

    void SetModuleBox(const CDevice& box) { m_box = box; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override { return true; }

    void OnAddModule();
    void OnEditModule();
    void OnDeleteModule();
    void OnAddLinks();
    void OnDeleteLinks();
    void OnMoveUp();
    void OnMoveDown();
    void OnGridSelChanging(cad::Notification& n);

    // The order links are loaded in: by sequence, smallest first.
    static bool CompareLinkOrder(const CDeviceLink& a, const CDeviceLink& b) { return a.sequence < b.sequence; }

private:
    enum RowKind { kHeaderRow = 0, kModuleRow = 1, kDeviceRow = 2 };

    void LoadModules();
    void LoadLinks();
    void FillGrid();
    void FillModuleRows(const std::wstring& kind, bool bWithPorts);
    RowKind GetRowKind(int row) const;
    void UpdateButtons();
    // The module or link index a row of that kind names; -1 otherwise.
    int ModuleIndexOfRow(int row) const;
    int LinkIndexOfRow(int row) const;
    void StoreModulesAndLinks();
    void StoreAndFill();
    // From the drawing and from the list.
    void RemoveLinkAt(int index);
    std::vector<std::wstring> ModuleNamesBut(int skippedIndex) const;
    void Move(int step);

    const CDeviceIndex& m_devices;
    CDevice m_box;
    std::vector<CDeviceLoop> m_modules;
    std::vector<CDeviceLink> m_links;
    std::map<std::wstring, CDiDoCount> m_portCounts;
    std::wstring m_strDiText;
    std::wstring m_strDoText;
    int m_nSelectedRow = 0;
    cad::Grid m_grid;
};
