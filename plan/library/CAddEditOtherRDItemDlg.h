#pragma once

#include "plan/library/CItemRelationSection.h"

#include "appcommon/projectdb/COtherRDItem.h"

#include "host/ui/Dialog.h"

#include <vector>

// "添加其他弱电项" / "编辑其他弱电项" (2256): one other weak-current item
// with its relations (kind 5). A new one starts from the last one added
// ([AddEditOtherRdItemDlg] of the settings file). Nothing reaches the
// database here.
class CAddEditOtherRDItemDlg : public cad::Dialog {
public:
    static constexpr int IDD = 2256;

    explicit CAddEditOtherRDItemDlg(cad::Dialog* pParent = nullptr);
    ~CAddEditOtherRDItemDlg() override;

    // Switches to edit mode.
    void SetItem(const COtherRDItem& item, const std::vector<CRDItemDingERelation>& quotas,
                 const std::vector<CRDItemSBCLRelation>& materials);
    CLibraryItemEdit<COtherRDItem> GetItem() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    bool m_bEdit = false;
    COtherRDItem m_item;
    CItemRelationSection m_relations;
};
