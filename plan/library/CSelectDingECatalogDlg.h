#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/ImageList.h"
#include "host/ui/TreeView.h"

// "选择定额分类" (341): one pricing-norm category, the root refused.
class CSelectDingECatalogDlg : public cad::Dialog {
public:
    static constexpr int IDD = 341;

    explicit CSelectDingECatalogDlg(cad::Dialog* pParent = nullptr);
    ~CSelectDingECatalogDlg() override;

    // Before opening: the category to preselect (0: the root).
    void SetCatalogId(int catalogId) { m_nCatalogId = catalogId; }
    int GetCatalogId() const { return m_nCatalogId; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    int m_nCatalogId = 0;
    cad::TreeView m_tree;
    cad::ImageList m_images;
};
