/*
 * Composes a run's label line from its elevation, size and cover, and reads the text style that
 * TextWidth measures such a line with.
 */
#include "plan/tray/CBridgeLabelText.h"

#include "appcommon/COptionUtil.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CTextUtil.h"

#include "entities/tray/OstrelBridge.h"

#include "host/platform/Format.h"

CBridgeLabelText::~CBridgeLabelText() = default;

std::wstring CBridgeLabelText::Line(const OstrelBridge* pBridge, int nInfoScale)
{
    // The empty string between two blanks makes the double blank before the size; a width drawn as
    // 4 at scale 50 reads 200.
    std::wstring strLine = cad::format(L"%0.2f %s %.0fx%.0f", CDwgScaleUtil::MMToM(pBridge->GetMinElevation()), L"",
                                       pBridge->GetWidth() * nInfoScale, pBridge->GetThickness() * nInfoScale);
    if (pBridge->GetHasCover())
        strLine += L" 盖板";
    return strLine;
}

CBridgeLabelText::Style CBridgeLabelText::Read()
{
    Style style;
    // GetDimensionTextOption also gives a colour, which Style has no place for.
    int nColorIndex = 0;
    COptionUtil::GetDimensionTextOption(true, style.strName, style.dHeight, style.dWidthFactor, nColorIndex);
    return style;
}

double CBridgeLabelText::TextWidth(const std::wstring& strText, const Style& style)
{
    double dWidth = 0, dHeight = 0;
    CTextUtil::GetTextHeightAndWidth(strText.c_str(), style.dHeight, style.dWidthFactor,
                                     COptionUtil::GetTextStyleId(style.strName.c_str()), dWidth, dHeight);
    return dWidth;
}
