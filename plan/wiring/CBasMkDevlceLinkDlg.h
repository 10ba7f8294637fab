#pragma once

#include "appcommon/CBasModuleType.h"
#include "appcommon/projectdb/CDevice.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <array>
#include <string>
#include <vector>

namespace cad {
struct Notification;
}

// The monitored devices of a BAS module box or PLC and its modules (dialog
// 2251): grid 571 lists the links with the communication module each
// device talks through, grid 416 the module kinds with their counts; the
// interfaces the devices need (422) stand beside those the modules give
// (421). Edits stay in the dialog's copies; the caller stores them after OK.
class CBasMkDevlceLinkDlg : public cad::Dialog {
public:
    static constexpr int IDD = 2251;

    // Communication, DI, DO, AI and AO interfaces of a monitored device.
    using InterfaceCounts = std::array<int, 5>;

    explicit CBasMkDevlceLinkDlg(cad::Dialog* pParent = nullptr);
    ~CBasMkDevlceLinkDlg() override;

    void SetModuleBox(const CDevice& box) { m_box = box; }
    void SetLinks(const std::vector<CDeviceLink>& links) { m_links = links; }
    std::vector<CDeviceLink> GetLinks() const { return m_links; }
    void SetModuleTypes(const std::vector<CBasModuleType>& types) { m_types = types; }
    std::vector<CBasModuleType> GetModuleTypes() const { return m_types; }

    // The device's "接口" property: false without it; a value of other than
    // five pieces gives false too, its missing pieces read as 0 and pieces
    // beyond the fifth ignored. Empty pieces read as 0.
    static bool ReadInterfaceCounts(const CDevice& device, bool& bHasProperty, InterfaceCounts& counts);
    // "通信接口:%d,DI:%d,DO:%d,AI:%d,AO:%d".
    static std::wstring FormatInterfaces(const InterfaceCounts& counts);
    // By module name, then device name, then number text, all ignoring case.
    static bool CompareLinks(const CDeviceLink& first, const CDevice& firstDevice, const CDeviceLink& second,
                             const CDevice& secondDevice);
    // Sequences 1, 2, ... per module name in list order; links without a
    // module name keep theirs.
    static void RenumberLinks(std::vector<CDeviceLink>& links);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

    void OnAddDevices();
    void OnDeleteLinks();
    // "自动计算" (419), hidden: BAS boxes propose no module counts yet.
    void OnAutoCalculate() {}

private:
    void InitLinkGrid();
    void FillLinkGrid();
    void InitModuleGrid();
    void FillModuleGrid();
    void UpdateProvidedText();
    void SortLinks();
    bool IsDeviceLinked(const CDeviceIdentity& identity) const;
    void OnEndEditLinkGrid(cad::Notification& n);
    void OnEndEditModuleGrid(cad::Notification& n);
    bool IsModuleNameEditable(int row) const;

    CDevice m_box;
    std::vector<CDeviceLink> m_links;
    std::vector<CBasModuleType> m_types;
    std::wstring m_strProvided;
    std::wstring m_strRequired;
    cad::Grid m_linkGrid;
    cad::Grid m_moduleGrid;
};
