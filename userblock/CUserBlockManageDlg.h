#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/ImageList.h"
#include "host/ui/TreeView.h"

// Dialog 2251 "用户图库管理" of ManageUserBlock: the catalogue tree, the
// user blocks of the selected catalogue (and of those below it) in a grid,
// and the buttons that add, rename and delete catalogues and blocks. Every
// handler reads the database afresh; refusals are message boxes and leave
// the dialog as it was.
class CUserBlockManageDlg : public cad::Dialog {
public:
    static constexpr int IDD = 2251;

    explicit CUserBlockManageDlg(cad::Dialog* pParent = nullptr);
    ~CUserBlockManageDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override { return true; }

private:
    void InitTreeImages();
    void InitGrid();
    void FillGrid();
    void RefillTreeAndSelect(int catalogId);
    // The UserBlockID of the first selected grid row; 0 without one.
    int SelectedBlockId() const;

    // Another catalogue chosen in the tree: its blocks.
    void OnCatalogChanged() { FillGrid(); }
    void OnAddCatalog();
    void OnEditCatalog();
    void OnDeleteCatalog();
    void OnAddBlock();
    void OnEditBlock();
    void OnDeleteBlock();
    void OnBlockMenu();
    void OnRedoBlock();

    cad::TreeView m_tree;
    cad::ImageList m_images;
    cad::Grid m_grid;
};
