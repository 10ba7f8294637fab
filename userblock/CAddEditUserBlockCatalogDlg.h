#pragma once

#include "userblock/CUserBlockNameDlg.h"

// Dialog 209 "添加图库分类" ("编辑图库分类" in edit mode): the parent's
// name (541) and the catalogue's name; the caller checks the siblings.
class CAddEditUserBlockCatalogDlg : public CUserBlockNameDlg {
public:
    static constexpr int IDD = 209;

    explicit CAddEditUserBlockCatalogDlg(cad::Dialog* pParent = nullptr);
    ~CAddEditUserBlockCatalogDlg() override;

    void SetParentName(const std::wstring& parentName) { m_strParentName = parentName; }

    void doDataExchange(cad::DataExchange& dx) override;

private:
    std::wstring m_strParentName;
};
