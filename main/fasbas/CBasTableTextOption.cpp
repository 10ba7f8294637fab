#include "main/fasbas/CBasTableTextOption.h"

#include "appcommon/COptionUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/database/Database.h"

CBasTableTextOption CBasTableTextOption::Read(double dDefaultHeight)
{
    CBasTableTextOption option;
    option.dHeaderHeight = dDefaultHeight;
    option.dContentHeight = dDefaultHeight;
    COptionUtil::GetTableTextOption(true, option.strStyle, option.dHeaderHeight, option.dWidthFactor,
                                    option.dContentHeight, option.nColorIndex);
    COptionUtil::AddTextStyleIfMissing(option.strStyle.c_str());
    option.styleId = CTextStyleUtil::GetAt(option.strStyle, cad::workingDatabase());
    if (option.styleId.isNull())
        option.styleId = CTextStyleUtil::GetAt(L"Standard", cad::workingDatabase());
    return option;
}
