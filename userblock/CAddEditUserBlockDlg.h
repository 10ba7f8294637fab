#pragma once

#include "userblock/CUserBlockNameDlg.h"

// Dialog 203 "添加图块" ("编辑图块" in edit mode): a user block's name; the
// caller checks it against the library.
class CAddEditUserBlockDlg : public CUserBlockNameDlg {
public:
    static constexpr int IDD = 203;

    explicit CAddEditUserBlockDlg(cad::Dialog* pParent = nullptr);
    ~CAddEditUserBlockDlg() override;
};
