#pragma once

#include "host/base/ObjectId.h"

#include <cstdint>
#include <string>
#include <vector>

// How label texts along a connection line are drawn, and which.
class CSysDwgLineLabel {
public:
    // Height 350, width factor 0.7, the working drawing's text style "宋体"
    // (null when it has none), colour by layer, layer "0", no texts.
    CSysDwgLineLabel();
    CSysDwgLineLabel(double dTextHeight, double dWidthFactor, cad::ObjectId textStyleId, const std::wstring& strLayer,
                     std::uint16_t nColor);
    CSysDwgLineLabel(const std::vector<std::wstring>& texts, double dTextHeight, double dWidthFactor,
                     cad::ObjectId textStyleId, const std::wstring& strLayer, std::uint16_t nColor);

    double m_dTextHeight = 350.0;
    double m_dWidthFactor = 0.7;
    cad::ObjectId m_textStyleId;
    std::uint16_t m_nColor = 256;
    std::wstring m_strLayer = L"0";
    std::vector<std::wstring> m_texts;
};
