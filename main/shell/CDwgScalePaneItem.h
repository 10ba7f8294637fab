#pragma once

#include "host/ui/StatusPane.h"

// The scale pane of a drawing's status bar ("比例1:100"): a left click
// offers the usual scales and "输入比例" (menu 244) and writes the chosen
// information scale into the current drawing, keeping its label scale.
class CDwgScalePaneItem : public cad::StatusPane {
public:
    CDwgScalePaneItem();
    ~CDwgScalePaneItem() override;

    void onLButtonDown(cad::UiPoint point) override;

    // The scale an item of menu 244 stands for; 0 for "输入比例" and for
    // ids that are no item of it.
    static int ScaleOfMenuItem(int itemId);
    static constexpr int kEnterScaleItem = 32775;

private:
    // The information scale the user chose, 0 for none.
    static int ChooseInfoScale(cad::UiPoint point);
};
