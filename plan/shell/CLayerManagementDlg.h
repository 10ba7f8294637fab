#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

class CLayerManager;

// The layer configuration (220 "图层管理"): one row per kind of entity with
// its layer and colour. It reads LayerConfig.dat (the defaults when there is
// none) and rewrites it on OK; the module-wide layer list is not touched.
class CLayerManagementDlg : public cad::Dialog {
public:
    static constexpr int IDD = 220;
    static constexpr int kGrid = 247;
    static constexpr int kTypeColumn = 0, kLayerColumn = 1, kColorColumn = 2;

    explicit CLayerManagementDlg(cad::Dialog* pParent = nullptr);
    ~CLayerManagementDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    void FillGrid(const CLayerManager& layers);
    void PaintColorCell(int row);
    void OnGridDoubleClick(const cad::Notification& n);
    void OnGridEndEdit(cad::Notification& n);
    // The message of the first row whose layer name is empty or holds a
    // character layer names cannot; empty when every row is good.
    std::wstring FindBadLayerName() const;

    cad::Grid m_grid;
};
