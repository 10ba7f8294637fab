#pragma once

#include "host/base/ObjectId.h"

#include <string>

// The text settings of the BAS tables: the option sheet's table text
// (scaled by the label scale), defaults where it holds none (the default
// height as given, a drawing height); the style is
// added to the drawing when missing, "Standard" standing in when it cannot
// be.
class CBasTableTextOption {
public:
    static CBasTableTextOption Read(double dDefaultHeight);

    std::wstring strStyle = L"弱电文字";
    double dHeaderHeight = 0.0;
    double dContentHeight = 0.0;
    double dWidthFactor = 0.7;
    int nColorIndex = 2;
    cad::ObjectId styleId;
};
