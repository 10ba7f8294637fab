#pragma once

#include "plan/library/CCatalogNameDlg.h"

// "添加其他弱电项分类" (2255): the name of an other-item category under
// its parent. Trailing blanks go, an empty name is refused with
// "名称不能为空", and the edit mode is captioned "编辑分类".
class CAddEditOtherRDItemCatalogDlg : public CCatalogNameDlg {
public:
    explicit CAddEditOtherRDItemCatalogDlg(cad::Dialog* pParent = nullptr) : CCatalogNameDlg(kOtherItem, pParent) {}
};
