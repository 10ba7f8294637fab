#pragma once

#include "host/base/ObjectId.h"

#include <string>

class OstrelDwgTable;

// The text and row settings of a statistics table, read afresh from
// [OptionDlg] of the settings file for every table drawn: paper sizes there,
// drawing units here (multiplied by the drawing's label scale, 100 without
// a scale record), the text style added to the drawing when missing. A row
// is at least 1.2 times as high as its text.
class CStatTableSettings {
public:
    CStatTableSettings() = default;
    virtual ~CStatTableSettings();

    // Text heights default to dDefaultTextHeight, row heights to
    // dDefaultRowHeight, both before scaling.
    static CStatTableSettings Read(double dDefaultRowHeight, double dDefaultTextHeight = 3.5);
    // The texts of the table and the height of its header row.
    void ApplyTo(OstrelDwgTable& table) const;

    std::wstring strStyle = L"弱电文字";
    cad::ObjectId styleId;
    double dTitleHeight = 3.5;
    double dWidthFactor = 0.7;
    double dContentHeight = 3.5;
    int nColorIndex = 2;
    double dHeaderRowHeight = 0;
    double dContentRowHeight = 0;
    double dLabelScale = 100;
};
