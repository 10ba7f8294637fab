#pragma once

#include "appcommon/projectdb/CDingE.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/ImageList.h"
#include "host/ui/TreeView.h"

#include <string>
#include <vector>

// "选择定额" (2250): picks one pricing norm, browsed by category and
// narrowed by a filter on number, name and size.
class CSelectDingEDlg : public cad::Dialog {
public:
    static constexpr int IDD = 2250;

    explicit CSelectDingEDlg(cad::Dialog* pParent = nullptr);
    ~CSelectDingEDlg() override;

    // After OK: the chosen norm.
    void GetSelectedDingE(CDingE& dingE) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;
    // The shown list from the selected category and the filter text.
    void Filter();

private:
    cad::TreeView m_tree;
    cad::ImageList m_images;
    cad::Grid m_grid;
    std::wstring m_strFilter;
    std::vector<CDingE> m_dingEs;
    std::vector<CDingE> m_shown;
    int m_nChosen = -1;
};
