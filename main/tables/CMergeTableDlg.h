#pragma once

#include "main/tables/ItemSortMode.h"

#include "host/ui/Dialog.h"

// "合并表格" (257): how MergeTable and MultiDwgMergeTable regroup the rows
// (0 as they stand, 1 merged and sorted keeping sub-systems apart, 2 merged
// across sub-systems), remembered in [MergeTableDlg] sortMode of the
// module's settings file.
class CMergeTableDlg : public cad::Dialog {
public:
    static constexpr int IDD = 257;

    explicit CMergeTableDlg(cad::Dialog* pParent = nullptr);
    ~CMergeTableDlg() override;

    // After OK.
    ItemSortMode GetSortMode() const { return static_cast<ItemSortMode>(m_nSortMode); }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    int m_nSortMode = 0;
};
