#pragma once

// The scales a drawing without a scale record takes: [SetDwgScaleDlg]
// InfoDwgScale and LabelDwgScale of the settings file, 1 and 100 when
// missing. The drawing-scale dialog writes them.
class CDwgScaleSettings {
public:
    static constexpr int kDefaultInfoScale = 1;
    static constexpr int kDefaultLabelScale = 100;

    // Each value stays the caller's when its key is missing.
    static void Read(int& nInfoScale, int& nLabelScale);
    static void Write(int nInfoScale, int nLabelScale);
};
