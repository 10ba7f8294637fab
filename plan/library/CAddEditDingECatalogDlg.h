#pragma once

#include "plan/library/CCatalogNameDlg.h"

// "添加定额分类" (340): the name of a pricing-norm category under its
// parent. Trailing blanks go, an empty name is refused with "名称不能为空",
// and the edit mode is captioned "编辑分类".
class CAddEditDingECatalogDlg : public CCatalogNameDlg {
public:
    explicit CAddEditDingECatalogDlg(cad::Dialog* pParent = nullptr) : CCatalogNameDlg(kDingE, pParent) {}
};
