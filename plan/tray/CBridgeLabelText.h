#pragma once

#include <string>

class OstrelBridge;

// What a tray label says of a run, and the text settings labels are written
// with.
class CBridgeLabelText {
public:
    CBridgeLabelText() = default;
    virtual ~CBridgeLabelText();

    // Bottom elevation in metres, two blanks, width x height in millimetres,
    // and " 盖板" for a covered run: "3.50  200x100 盖板".
    static std::wstring Line(const OstrelBridge* pBridge, int nInfoScale);

    // The label settings: [OptionDlg] style ("弱电文字"), height (3.5 on
    // paper, times the label scale) and width factor (0.7), and the style's
    // id in the working drawing (added when missing).
    struct Style {
        std::wstring strName = L"弱电文字";
        double dHeight = 3.5;
        double dWidthFactor = 0.7;
    };
    static Style Read();
    static double TextWidth(const std::wstring& strText, const Style& style);
};
