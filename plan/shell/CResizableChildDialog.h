#pragma once

#include "appcommon/CResizableDialog.h"

// A resizable page of a tab dialog: the layout of CResizableDialog, except
// that the page never sizes itself when it opens (its window size becomes
// the minimum tracking size and only the grip is placed) and a size change
// places the controls without repainting the whole page.
class CResizableChildDialog : public CResizableDialog {
public:
    explicit CResizableChildDialog(int dialogId, cad::Dialog* parent = nullptr);
    ~CResizableChildDialog() override;

    bool onInitDialog() override;
    void onSize(cad::SizeKind kind, int width, int height) override;
};
