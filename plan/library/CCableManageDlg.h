#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

// "线缆类型维护" (303): the cable types of table Cable, disabled ones
// included; each add, edit and delete is stored at once with the type's
// relations.
class CCableManageDlg : public cad::Dialog {
public:
    static constexpr int IDD = 303;

    explicit CCableManageDlg(cad::Dialog* pParent = nullptr);
    ~CCableManageDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override;

    void FillGrid();
    void OnAdd();
    void OnEdit();
    void OnDelete();

private:
    // The first selected row when it is a data row, else 0.

    cad::Grid m_grid;
};
