/*
 * Chooses a combo box entry by item data or by text and reads back the selected text. Both lookups
 * produce an index, negative for no match, and hand it to one shared step that falls back to entry
 * 0 or leaves an empty box alone.
 */
#include "common/base/CComboBoxUtil.h"

#include "host/ui/ComboBox.h"

#include <cstdint>

CComboBoxUtil::CComboBoxUtil() = default;

CComboBoxUtil::~CComboBoxUtil() = default;

void CComboBoxUtil::SelectOrFirst(cad::ComboBox& comboBox, int nIndex)
{
    if (nIndex >= 0)
        comboBox.setCurSel(nIndex);
    else if (comboBox.count() > 0)
        comboBox.setCurSel(0);
}

void CComboBoxUtil::SetComboBoxSel(cad::ComboBox& comboBox, int nData)
{
    // Narrowed to 32 bits first, so -1 is compared as 4294967295 and not as a sign-extended 64-bit
    // value.
    const auto wanted = static_cast<std::uintptr_t>(static_cast<std::uint32_t>(nData));
    int found = -1;
    for (int i = 0; i < comboBox.count() && found < 0; ++i)
        if (comboBox.itemData(i) == wanted)
            found = i;
    SelectOrFirst(comboBox, found);
}

void CComboBoxUtil::SetComboBoxSel(cad::ComboBox& comboBox, const std::wstring& strText)
{
    SelectOrFirst(comboBox, comboBox.findStringExact(-1, strText));
}

std::wstring CComboBoxUtil::GetSelectedItem(const cad::ComboBox& comboBox)
{
    const int selected = comboBox.curSel();
    return selected >= 0 ? comboBox.itemText(selected) : std::wstring();
}
