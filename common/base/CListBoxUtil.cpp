#include "common/base/CListBoxUtil.h"

#include "common/base/CStringUtil.h"
#include "host/ui/ListBox.h"

#include <vector>

CListBoxUtil::CListBoxUtil() = default;

CListBoxUtil::~CListBoxUtil() = default;

void CListBoxUtil::SetItems(cad::ListBox& listBox, const std::wstring& strText, const std::wstring& strSeparator)
{
    std::vector<std::wstring> pieces;
    CStringUtil::Split(strText, strSeparator, pieces, true);
    listBox.resetContent();
    for (const std::wstring& piece : pieces)
        listBox.addString(piece);
}

void CListBoxUtil::GetItems(const cad::ListBox& listBox, const std::wstring& strSeparator, std::wstring& strText)
{
    strText = CStringUtil::Join(listBox.items().texts(), strSeparator);
}

void CListBoxUtil::RemoveSelectedItem(cad::ListBox& listBox)
{
    const int selected = listBox.curSel();
    if (selected < 0)
        return;
    listBox.deleteString(selected);
    if (selected < listBox.count())
        listBox.setCurSel(selected);
}
