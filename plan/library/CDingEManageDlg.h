#pragma once

#include "plan/library/CAddEditDingECatalogDlg.h"
#include "plan/library/CNamedCatalogProcedure.h"

#include "appcommon/projectdb/CDingE.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/ImageList.h"
#include "host/ui/TreeView.h"

#include <vector>

// "定额维护" (321): the pricing-norm categories and the norms of the
// selected category (all norms for the root), each change stored at once.
class CDingEManageDlg : public cad::Dialog {
public:
    static constexpr int IDD = 321;

    explicit CDingEManageDlg(cad::Dialog* pParent = nullptr);
    ~CDingEManageDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override;

    void FillGrid();
    void OnAddDingE();
    void OnEditDingE();
    void OnDeleteDingE();
    void OnMoveDingE();

private:
    // The norm of the selection's first row; 0 without one.

    cad::TreeView m_tree;
    cad::ImageList m_images;
    cad::Grid m_grid;
    CNamedCatalogProcedure<CAddEditDingECatalogDlg> m_catalogs{CCatalogTable::dingE};
};
