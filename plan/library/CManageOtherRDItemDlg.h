#pragma once

#include "plan/library/CAddEditOtherRDItemCatalogDlg.h"
#include "plan/library/CNamedCatalogProcedure.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/ImageList.h"
#include "host/ui/TreeView.h"

// "其他工程量类型维护" (2254): the categories of other weak-current items
// and the items of the selected category (all for the root), each change
// stored at once with the item's relations.
class CManageOtherRDItemDlg : public cad::Dialog {
public:
    static constexpr int IDD = 2254;

    explicit CManageOtherRDItemDlg(cad::Dialog* pParent = nullptr);
    ~CManageOtherRDItemDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override;

    void FillGrid();
    void OnAddItem();
    void OnEditItem();
    void OnDeleteItem();

private:
    // The item of the selection's first row; 0, after "未选择条目", without
    // one.
    int SelectedItemId() const;

    cad::TreeView m_tree;
    cad::ImageList m_images;
    cad::Grid m_grid;
    CNamedCatalogProcedure<CAddEditOtherRDItemCatalogDlg> m_catalogs{CCatalogTable::otherItem};
};
