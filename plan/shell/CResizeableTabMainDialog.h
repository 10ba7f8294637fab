#pragma once

#include "plan/shell/CResizableChildDialog.h"

// A resizable tab dialog holding resizable pages: it opens and follows size
// changes exactly as its pages do.
class CResizeableTabMainDialog : public CResizableChildDialog {
public:
    explicit CResizeableTabMainDialog(int dialogId, cad::Dialog* parent = nullptr);
    ~CResizeableTabMainDialog() override;
};
