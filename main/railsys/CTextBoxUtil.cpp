/*
 * Builds a captioned box with the text size of the switch-tree drawings and hands it to the pen,
 * without attaching any device data.
 */
#include "main/railsys/CTextBoxUtil.h"

#include "main/railsys/CSwitchTreeLayout.h"

#include "common/drawing/CDrawingPen.h"
#include "entities/device/OstrelDeviceRect.h"

CTextBoxUtil::~CTextBoxUtil() = default;

OstrelDeviceRect* CTextBoxUtil::Draw(CDrawingPen& pen, const cad::Point3d& ptCentre, const std::wstring& strText,
                                     double dHeight, double dWidth, const cad::ObjectId& textStyleId,
                                     const std::wstring& strLayer)
{
    // The box takes width before height, the reverse of this method's parameters.
    auto* pBox = new OstrelDeviceRect(ptCentre, dWidth, dHeight);
    pBox->SetName(strText.c_str());
    pBox->SetTextStyleId(textStyleId);
    pBox->SetTextHeight(CSwitchTreeLayout::kTextHeight);
    pBox->SetWidthFactor(CSwitchTreeLayout::kWidthFactor);
    pen.Add(pBox, strLayer);
    return pBox;
}
