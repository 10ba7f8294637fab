#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "launcher/CAcadItem.h"

#include <optional>
#include <string>
#include <vector>

// The user's own hosts (name, edition, host program) kept by hand in a
// grid; OK checks every row and stores the list as UserAcadList.
class CHostListDlg : public cad::Dialog {
public:
    static constexpr int kResourceId = 130;

    explicit CHostListDlg(std::wstring launcherDir, cad::Dialog* parent = nullptr);
    ~CHostListDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

    void SetCadEditions(const std::wstring& cadEditions) { m_strCadEditions = cadEditions; }
    void SetDetectedNames(const std::vector<std::wstring>& names) { m_arrDetectedNames = names; }

    // Whether the edition is one of the comma-separated supported editions
    // (trimmed, ignoring case).
    static bool IsSupportedEdition(const std::wstring& cadEditions, const std::wstring& edition);
    // The rows checked from the top: the first problem's message (with its
    // row label), or nothing with the text to store.
    static std::optional<std::wstring> CheckRows(const std::vector<CAcadItem>& rows,
                                                 const std::vector<std::wstring>& detectedNames,
                                                 const std::wstring& cadEditions, std::wstring& stored);
    // The file dialog for a host program; false when cancelled.
    static bool SelectFile(const std::wstring& description, const std::wstring& pattern, std::wstring& path);
    void BrowseAcadExe(int row);

private:
    void OnAdd();
    void OnDelete();
    void OnBrowse();
    void OnGridDoubleClick(const cad::Notification& n);
    void AddRow(const CAcadItem& item);
    void Recolor();
    std::vector<CAcadItem> GridRows() const;
    bool IsDataRow(int row) const;

    std::wstring m_strLauncherDir;
    std::wstring m_strCadEditions;
    std::vector<std::wstring> m_arrDetectedNames;
    cad::Grid m_Grid;
};
