#pragma once

#include "appcommon/projectdb/CBridge.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "plan/tray/CBridgeDrawParams.h"
#include "plan/tray/CBridgeTier.h"

#include <map>
#include <string>
#include <vector>

class CIniKeyTable;

// The modeless dialog of the tray drawing command (236): one grid row per
// tier of trays (type, size, elevation, cover, fill rate) and, for all
// tiers, the alignment of the trays to the picked path and the automatic
// fittings. It keeps its rows and options in [BridgeDlg] of the settings
// file and never touches the drawing.
class CBridgeDlg : public cad::Dialog {
public:
    static constexpr int IDD = 236;

    explicit CBridgeDlg(cad::Dialog* pParent = nullptr);
    ~CBridgeDlg() override;

    // Every row valid; otherwise the message box of the first failing cell
    // has been shown.
    bool CheckInput();
    // Collects and saves rows and options; sizes in mm, elevations in m.
    CBridgeDrawParams GetDrawParams();

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onCancel() override;
    bool onKeepFocus() override;

private:
    void InitGrid();
    void InitRow(int nRow, double dElevation);
    void CollectTiers();
    // The options beside the tiers' rows.
    CIniKeyTable OptionKeys();
    void SaveOptions();
    void LoadRows();
    void OnAdd();
    void OnDelete();
    void OnGridEndEdit(int nRow, int nColumn, const std::wstring& strName);

    cad::Grid m_grid;
    int m_nAutoAddLink = 0;
    int m_nHorAlignment = 1;
    double m_dHorOffset = 0.0;
    double m_dSpacing = 1.0;
    int m_nVerAlignment = 0;
    double m_dVerOffset = 0.0;
    std::vector<CBridgeTier> m_tiers;
    // Tray types by name, filled once for the dialog's life.
    std::map<std::wstring, CBridge> m_bridgeCache;
};
