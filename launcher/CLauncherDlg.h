#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Image.h"
#include "host/ui/SystemMenu.h"
#include "host/ui/ToolTip.h"
#include "launcher/CAcadItem.h"

#include <optional>
#include <string>
#include <vector>

class CIniKeyTable;

namespace cad {
class Registry;
}

// The start dialog: the hosts that can be started (the detected ones, then
// the user's own), start a new host or attach to the running one, and
// whether to skip the dialog next time. On OK it writes the choice into
// cadlauncher.ini and closes; the start flow reads it back from there.
class CLauncherDlg : public cad::Dialog {
public:
    static constexpr int kResourceId = 102;

    CLauncherDlg(std::wstring launcherDir, cad::Registry& registry);
    ~CLauncherDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    void onPaint(cad::CellCanvas& canvas) override;

    // Pieces between one-character delimiters, empty ones too; a text
    // without the delimiter is one piece, even when empty.
    static void SplitString(const std::wstring& text, wchar_t delimiter, std::vector<std::wstring>& pieces);
    // The name a host is listed under: the leading characters that occur in
    // "AutoCAD " stripped, then "AutoCAD " in front.
    static std::wstring ListedName(const std::wstring& name);

    // The host program's path from one installation key of this machine's
    // registry store (CAcadInstallations).
    bool ReadAcadLocation(const std::wstring& key, std::wstring& path) const;
    // One host per installation key that reads, in key order, named by its
    // edition (the program file need not exist); then the host of the
    // launcher's own application folder, unless a key names it already.
    std::vector<CAcadItem> SearchInstalledAcads() const;
    // The detected hosts whose edition is one of the comma-separated
    // editions (trimmed, compared ignoring case).
    void InitAutoAcadList(const std::wstring& cadEditions);
    // The detected hosts followed by the user's hosts.
    void RebuildAcadList();
    void FillAcadListCtrl();
    // Writes the selected host and the mode and closes with OK; without a
    // selection the OK button asks for one, a double click does nothing.
    void AcceptSelection(bool fromOkButton);
    CIniKeyTable ChoiceKeys();
    bool LoadLogo();
    void PaintLogo();
    void MoveControlUp(int controlId, int pixels);

    const std::vector<CAcadItem>& DetectedList() const { return m_arrAutoAcads; }
    const std::vector<CAcadItem>& DisplayedList() const { return m_arrAcads; }

private:
    void OnSysCommand(int commandId);
    void OnSettings();
    void ShrinkWithoutLogo();

    std::wstring m_strLauncherDir;
    cad::Registry& m_registry;
    int m_nCheckHide = 0;
    int m_nStartMode = 0;
    std::wstring m_strCurrentCadPath;
    int m_nLastSelectedIndex = -1;
    std::wstring m_strCadEditions;
    bool m_bSearchX64 = false;
    std::vector<CAcadItem> m_arrAutoAcads;
    std::vector<CAcadItem> m_arrAcads;
    std::optional<cad::Image> m_logo;
    cad::ToolTip m_tooltip;
    cad::SystemMenu m_systemMenu;
};
