#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

// "线槽维护" (319): the tray types of table Bridge, disabled ones included;
// add, edit and delete go through the add/edit dialog and the database.
class CBridgeManageDlg : public cad::Dialog {
public:
    static constexpr int IDD = 319;

    explicit CBridgeManageDlg(cad::Dialog* pParent = nullptr);
    ~CBridgeManageDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override;

    void InitGrid();
    void FillGrid();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnGridDblClick();

private:
    // The BridgeID of the selected data row; 0 when no data row is selected.
    int SelectedBridgeId() const;

    cad::Grid m_grid;
};
