#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>

// "防护导线类型维护" (269): the conduit types of table Pipe, disabled ones
// included; add, edit and delete go through the add/edit dialog and the
// database; "置为当前" names the type the system draws wires with.
class CPipeManageDlg : public cad::Dialog {
public:
    static constexpr int IDD = 269;

    explicit CPipeManageDlg(cad::Dialog* pParent = nullptr);
    ~CPipeManageDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override;

    void FillGrid();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnSetCurrent();

private:
    // The first selected row when it is a data row, else 0.
    void EditRow(int nRow);
    // The row the settings name (disabled ones included), else the stored
    // name as it stands.
    void ShowStoredCurrentPipe();
    void ShowCurrentPipe(const std::wstring& strText);

    cad::Grid m_grid;
};
