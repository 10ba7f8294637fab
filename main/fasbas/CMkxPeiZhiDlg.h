#pragma once

#include "main/fasbas/CBasDeviceUtil.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The modules of one BAS controller (dialog 265): grid 405 sets the
// interfaces its devices need (row 1) beside those the chosen modules give
// (row 2); grid 406 lists the modules, a type from the list and a number
// per row. OK hands back the rows as the controller's configuration.
class CMkxPeiZhiDlg : public cad::Dialog {
public:
    static constexpr int IDD = 265;
    // A controller takes at most this many I/O modules.
    static constexpr int kMaxIoModules = 8;

    // A module row as typed: its type and its number text.
    using ModuleRow = std::pair<std::wstring, std::wstring>;

    explicit CMkxPeiZhiDlg(cad::Dialog* pParent = nullptr);
    ~CMkxPeiZhiDlg() override;

    void SetData(const CBasDeviceUtil::InterfaceCounts& required, const std::map<std::wstring, int>& config,
                 const std::map<std::wstring, int>& channels, const std::vector<std::wstring>& typeNames);
    std::map<std::wstring, int> GetConfig() const { return m_config; }

    // The checks of the rows, without the dialog ----------------------------
    // The first type that stands on two rows.
    static std::optional<std::wstring> FindDuplicateType(const std::vector<ModuleRow>& rows);
    // The modules of the rows that are no communication modules.
    static int CountIoModules(const std::vector<ModuleRow>& rows);
    // Per interface kind the channels of the row whose type serves it (the
    // kind at the type's place in the list); a later row of the same kind
    // replaces an earlier one, an unknown type gives nothing.
    static CBasDeviceUtil::InterfaceCounts AvailableInterfaces(const std::vector<ModuleRow>& rows,
                                                               const std::map<std::wstring, int>& channels,
                                                               const std::vector<std::wstring>& typeNames);
    // The configuration of the rows; the first row of a type wins.
    static std::map<std::wstring, int> ConfigOfRows(const std::vector<ModuleRow>& rows);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

    void OnRefresh();
    void OnAddRow();
    void OnDeleteRow();

private:
    void InitInterfaceGrid();
    void InitModuleGrid();
    void SetTypeCell(int row, const std::wstring& typeName);
    std::vector<ModuleRow> ModuleRows() const;
    // Refreshes row 2 of the interface grid; false (with the message) when
    // a type stands twice.
    bool RefreshAvailable();
    bool CanCoverRequirement();

    CBasDeviceUtil::InterfaceCounts m_required{};
    CBasDeviceUtil::InterfaceCounts m_available{};
    std::map<std::wstring, int> m_config;
    std::map<std::wstring, int> m_channels;
    std::vector<std::wstring> m_typeNames;
    cad::Grid m_interfaceGrid;
    cad::Grid m_moduleGrid;
};
