#include "main/fasbas/CBasTableTextOption.h"

#include "appcommon/COptionUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/database/Database.h"

#include <cmath>
#include <limits>

CBasTableTextOption CBasTableTextOption::Read(double dDefaultHeight)
{
    // The settings hold paper heights, which the label scale turns into
    // drawing heights; the default is a drawing height already (the
    // controller's), so it stays out of that scaling: a missing key reads
    // back as the marker.
    constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
    CBasTableTextOption option;
    option.dHeaderHeight = kMissing;
    option.dContentHeight = kMissing;
    COptionUtil::GetTableTextOption(true, option.strStyle, option.dHeaderHeight, option.dWidthFactor,
                                    option.dContentHeight, option.nColorIndex);
    if (std::isnan(option.dHeaderHeight))
        option.dHeaderHeight = dDefaultHeight;
    if (std::isnan(option.dContentHeight))
        option.dContentHeight = dDefaultHeight;
    COptionUtil::AddTextStyleIfMissing(option.strStyle.c_str());
    option.styleId = CTextStyleUtil::GetAt(option.strStyle, cad::workingDatabase());
    if (option.styleId.isNull())
        option.styleId = CTextStyleUtil::GetAt(L"Standard", cad::workingDatabase());
    return option;
}
