/*
 * Helpers without state of their own that fall back on the working database, compare drawing
 * names, load text styles and fill combo boxes.
 */
#include "common/drawing/DrawingSupport.h"

#include "host/database/Database.h"
#include "host/gi/GiTextStyle.h"
#include "host/platform/TextCase.h"
#include "host/ui/ComboBox.h"

#include <algorithm>

namespace drawing_support {

namespace {

std::wstring ComparableFileName(const std::wstring& name)
{
    std::wstring text = cad::foldCase(name);
    std::replace(text.begin(), text.end(), L'\\', L'/');
    // Must follow the case folding, as the suffix is matched in lower case. "Plans\A.DWG" and
    // "plans/a.dxf" both end up as "plans/a.dxf".
    if (text.ends_with(L".dwg"))
        text.replace(text.size() - 3, 3, L"dxf");
    return text;
}

} // namespace

cad::Database* DatabaseOrWorking(cad::Database* db) { return db ? db : cad::workingDatabase(); }

bool SameDrawingFileName(const std::wstring& a, const std::wstring& b)
{
    return ComparableFileName(a) == ComparableFileName(b);
}

bool LoadTextStyle(cad::ObjectId styleId, cad::GiTextStyle& style)
{
    // Without a working database the id stays null and the style's own loader decides the result.
    if (styleId.isNull())
        if (const cad::Database* db = cad::workingDatabase())
            styleId = db->textstyle();
    return style.fromTextStyleRecord(styleId);
}

void ReplaceComboItems(cad::ComboBox& comboBox, const std::vector<std::wstring>& names)
{
    comboBox.resetContent();
    for (const std::wstring& name : names)
        comboBox.addString(name);
    if (comboBox.count() > 0)
        comboBox.setCurSel(0);
}

} // namespace drawing_support
