#pragma once

#include "appcommon/projectdb/COtherRDItem.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/ImageList.h"
#include "host/ui/TreeView.h"

// "其他工程量类型选择" (2254): one other quantity item of the project
// database, browsed by catalog, and a quantity for it (0 to 1000000, above
// 0). Only reads the database.
class CSelectOtherRdItemDlg : public cad::Dialog {
public:
    static constexpr int IDD = 2254;

    explicit CSelectOtherRdItemDlg(cad::Dialog* pParent = nullptr);
    ~CSelectOtherRdItemDlg() override;

    // After OK: the chosen item into the record; the quantity.
    double GetSelectedItem(COtherRDItem& item) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    void FillGrid();

    cad::TreeView m_tree;
    cad::Grid m_grid;
    cad::ImageList m_images;
    COtherRDItem m_item;
    double m_dQuantity = 1.0;
};
