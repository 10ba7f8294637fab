#pragma once

#include "appcommon/CDimensionItem.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/ListBox.h"

#include <string>
#include <vector>

// Chooses one label item (2257): a catalog line of one of five kinds
// (devices, cables, trays, protection pipes, other materials), narrowed by
// a filter on name and material name, or a custom free text.
class CSelectDmsItemDlg : public cad::Dialog {
public:
    static constexpr int IDD = 2257;

    explicit CSelectDmsItemDlg(cad::Dialog* pParent = nullptr);
    ~CSelectDmsItemDlg() override;

    const CDimensionItem& GetSelectedItem() const { return m_selectedItem; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

    // The enabled catalog lines of kind 1 to 5 as label items.
    static std::vector<CDimensionItem> LoadItemsOfKind(int nKind);

private:
    void RefreshItems();
    void ApplyFilter();
    void FillGrid();
    void OnCustomText();

    cad::ListBox m_kindList;
    cad::Grid m_grid;
    std::vector<CDimensionItem> m_candidates;
    int m_nCustomText = 0;
    std::wstring m_strCustomText;
    std::wstring m_strFilter;
    CDimensionItem m_selectedItem;
};
