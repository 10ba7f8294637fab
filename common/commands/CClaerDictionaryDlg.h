#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/TreeView.h"

namespace cad {
class Dictionary;
}

// Dialog 211: the drawing's named-object dictionary as a tree; "删除"
// erases the selected entry (a dictionary with its entries) after a
// confirmation.
class CClaerDictionaryDlg : public cad::Dialog {
public:
    static constexpr int IDD = 211;

    CClaerDictionaryDlg();

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;

private:
    void FillTree(const cad::Dictionary* pDict, cad::TreeItem parent);
    void OnDelete();

    cad::TreeView m_tree;
};
