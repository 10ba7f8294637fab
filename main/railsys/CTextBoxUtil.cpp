#include "main/railsys/CTextBoxUtil.h"

#include "main/railsys/CSwitchTreeSystemDrawingCmd.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelDeviceRect.h"

CTextBoxUtil::~CTextBoxUtil() = default;

cad::ObjectId CTextBoxUtil::Draw(const cad::Point3d& ptCentre, const std::wstring& strText, double dHeight,
                                 double dWidth, const cad::ObjectId& textStyleId, const std::wstring& strLayer)
{
    auto* pBox = new OstrelDeviceRect(ptCentre, dWidth, dHeight);
    pBox->SetName(strText.c_str());
    pBox->SetTextStyleId(textStyleId);
    pBox->SetTextHeight(CSwitchTreeSystemDrawingCmd::kTextHeight);
    pBox->SetWidthFactor(CSwitchTreeSystemDrawingCmd::kWidthFactor);
    return CDwgDatabaseUtil::PostToModelSpace(pBox, strLayer.c_str());
}
