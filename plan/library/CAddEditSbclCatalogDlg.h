#pragma once

#include "plan/library/CCatalogNameDlg.h"

// "添加设备材料分类" (2253): the name of an equipment-material category
// under its parent, taken as typed; an empty name is refused with
// "请给出有效的分类名称", and the edit mode keeps the resource's caption.
class CAddEditSbclCatalogDlg : public CCatalogNameDlg {
public:
    explicit CAddEditSbclCatalogDlg(cad::Dialog* pParent = nullptr) : CCatalogNameDlg(kSbcl, pParent) {}
};
