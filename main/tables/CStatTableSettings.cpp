/*
 * Collects the text and row settings for a statistics table and puts them on a table. Read sets
 * defaults first, lets the stored options replace them, and works out the row heights last, since
 * these depend on the text heights and the label scale. ApplyTo sets the height of row 0 only;
 * dContentRowHeight is left for the caller to use.
 */
#include "main/tables/CStatTableSettings.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/COptionUtil.h"
#include "common/base/CIniFile.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/Database.h"

#include <algorithm>

namespace {

constexpr const wchar_t* kStatSettingsSection = L"OptionDlg";
constexpr double kStatRowHeightPerTextHeight = 1.2;

} // namespace

CStatTableSettings::~CStatTableSettings() = default;

CStatTableSettings CStatTableSettings::Read(double dDefaultRowHeight, double dDefaultTextHeight)
{
    CStatTableSettings s;
    int nLabelScale = 100;
    CDwgScaleUtil::GetCurDwgLabelScale(nLabelScale);
    s.dLabelScale = nLabelScale;
    s.dTitleHeight = dDefaultTextHeight;
    s.dContentHeight = dDefaultTextHeight;
    COptionUtil::GetTableTextOption(true, s.strStyle, s.dTitleHeight, s.dWidthFactor, s.dContentHeight,
                                    s.nColorIndex);
    // Has to come before the lookup below, which searches the drawing for the style by name.
    COptionUtil::AddTextStyleIfMissing(s.strStyle.c_str());
    s.styleId = CTextStyleUtil::GetAt(s.strStyle, cad::workingDatabase());
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    double dHeader = dDefaultRowHeight, dContent = dDefaultRowHeight;
    ini.GetValueOfKey(kStatSettingsSection, L"tableHeaderRowHeight", dHeader);
    ini.GetValueOfKey(kStatSettingsSection, L"tableContentRowHeight", dContent);
    // Only the row height is multiplied by the label scale; the text height is used as it was
    // read. At scale 100 with text 350 high, a row of 8 gives max(800, 420) = 800, while a row of
    // 4 gives max(400, 420) = 420, so the text still fits.
    s.dHeaderRowHeight = std::max(dHeader * s.dLabelScale, kStatRowHeightPerTextHeight * s.dTitleHeight);
    s.dContentRowHeight = std::max(dContent * s.dLabelScale, kStatRowHeightPerTextHeight * s.dContentHeight);
    return s;
}

void CStatTableSettings::ApplyTo(OstrelDwgTable& table) const
{
    table.SetTitleFontHeight(dTitleHeight);
    table.SetFontHeight(dContentHeight);
    table.SetConstantWidthFactor(dWidthFactor);
    table.SetTextStyleId(styleId);
    table.SetTextColorIndex(nColorIndex);
    table.SetRowHeight(0, dHeaderRowHeight);
}
