#pragma once

#include "host/ui/Dialog.h"

// The modeless view switch (214 "视图切换"): 三维视图 sends the host's shaded
// south-west isometric view, 二维平面 the flat plan view, both to the current
// drawing's command line. It leaves the focus to the drawing.
class CChangeViewDlg : public cad::Dialog {
public:
    static constexpr int IDD = 214;
    static constexpr int kThreeDimensionButton = 200;
    static constexpr int kPlanButton = 202;

    explicit CChangeViewDlg(cad::Dialog* pParent = nullptr);
    ~CChangeViewDlg() override;

    bool onKeepFocus() override;

private:
    static void SendToDrawing(const wchar_t* viewCommand, const wchar_t* shadeCommand);
};
