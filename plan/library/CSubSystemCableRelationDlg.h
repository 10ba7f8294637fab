#pragma once

#include "appcommon/CSubSystem.h"
#include "appcommon/projectdb/CCable.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/ListBox.h"

#include <vector>

// "子系统线缆类型表" (304): the enabled cable types of the selected
// sub-system; adding goes through the cable picker, which keeps the
// related types ticked, so only 删除 removes a relation. Every change is
// stored at once.
class CSubSystemCableRelationDlg : public cad::Dialog {
public:
    static constexpr int IDD = 304;

    explicit CSubSystemCableRelationDlg(cad::Dialog* pParent = nullptr);
    ~CSubSystemCableRelationDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override;

    void OnSelectSubSystem();
    void OnAdd();
    void OnDelete();

private:
    // 0 without a selected sub-system.
    int SelectedSubSystemCode() const;
    void FillGrid();

    cad::ListBox m_subSystemList;
    cad::Grid m_grid;
    std::vector<CSubSystem> m_subSystems;
    std::vector<CCable> m_cables;
};
