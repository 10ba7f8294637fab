#pragma once

#include "plan/library/CAddEditSbclCatalogDlg.h"
#include "plan/library/CNamedCatalogProcedure.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/ImageList.h"
#include "host/ui/TreeView.h"

// "管理设备材料" (316): the equipment-material categories and the
// materials of the selected category (all for the root), each change
// stored at once.
class CManageSBCLDlg : public cad::Dialog {
public:
    static constexpr int IDD = 316;

    explicit CManageSBCLDlg(cad::Dialog* pParent = nullptr);
    ~CManageSBCLDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override;

    void FillGrid();
    void OnAddSBCL();
    void OnEditSBCL();
    void OnDeleteSBCL();

private:
    // The material of the selection's first row; 0 without one.

    cad::TreeView m_tree;
    cad::ImageList m_images;
    cad::Grid m_grid;
    CNamedCatalogProcedure<CAddEditSbclCatalogDlg> m_catalogs{CCatalogTable::sbcl};
};
