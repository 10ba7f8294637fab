#pragma once

#include "appcommon/CFasMk.h"
#include "appcommon/projectdb/CDevice.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

// Dialog 268: the devices wired to one FAS module box (grid 571, one row
// per link) and the modules the box holds (grid 416: one row per FAS module
// kind of the project, then the named modules). Nothing reaches the drawing
// before OK: then the module entries go to the box as "Mk_App", and the
// caller stores the links it takes back.
class CMKDeviceLinkDlg2 : public cad::Dialog {
public:
    static constexpr int IDD = 268;

    explicit CMKDeviceLinkDlg2(cad::Dialog* pParent = nullptr);
    ~CMKDeviceLinkDlg2() override;

    void SetModuleBox(const CDevice& box) { m_box = box; }
    void SetLinks(const std::vector<CDeviceLink>& links) { m_links = links; }
    // The edited links, numbered; valid after OK.
    std::vector<CDeviceLink> GetLinks() const { return m_links; }

    // The grid's order: by module name, then by the linked device's Name,
    // then by its number text, each ignoring case. Every device is looked
    // up once; devices gets their records in the links' new order (a
    // device no longer there: an empty record naming the link's child).
    static void SortLinks(std::vector<CDeviceLink>& links, std::vector<CDevice>& devices);
    // Sequences of sorted links: every "MK" link 1, the links of one other
    // module 1, 2, 3 ... (names ignoring case).
    static void NumberLinks(std::vector<CDeviceLink>& links);
    // How many modules of each of the first two kinds the needs ask for, in
    // kind order; 0 or less leaves a kind's count as it is. A kind takes its
    // share from what the kinds before it left; one without points takes
    // none.
    static std::vector<int> ProposeModuleCounts(const std::vector<CFasMk>& kinds, int nDiNeeds, int nDoNeeds);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

    void OnAddDevices();
    void OnDeleteLinks();
    void OnAutoCalculate();
    void OnEndEditLinkGrid(cad::Notification& n);

private:
    struct IoNeeds {
        int nDI = 0;
        int nDO = 0;
        int nHK = 0;
    };

    void InitLinkGrid();
    void InitModuleGrid();
    void FillLinkGrid();
    IoNeeds CountIoNeeds() const;
    void ShowSummary(const IoNeeds& needs);
    void LoadModuleQuantities();
    void SaveModuleQuantities();
    bool IsDeviceLinked(const CDeviceIdentity& device) const;
    // The "连接模块" texts of the device grid, trailing blanks removed; the
    // edited cell's text taken from the edit when there is one.
    std::wstring LinkModuleText(int row, const cad::Notification* pEdit = nullptr) const;
    int TelephoneModuleRow() const;

    CDevice m_box;
    std::vector<CDeviceLink> m_links;
    // The records of the links' devices, in the links' order since the last fill.
    std::vector<CDevice> m_linkedDevices;
    std::vector<CFasMk> m_kinds;
    std::wstring m_strSummary;
    cad::Grid m_linkGrid;
    cad::Grid m_moduleGrid;
};
