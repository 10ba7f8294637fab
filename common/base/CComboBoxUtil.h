#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>

namespace cad {
class ComboBox;
}

// Selecting combo box entries by item data or by text, and reading the
// selected text.
class VRELCOMMONLIB_API CComboBoxUtil {
public:
    CComboBoxUtil();
    virtual ~CComboBoxUtil();

    // The first entry whose item data is the value (as an unsigned 32-bit
    // number), else the first entry.
    static void SetComboBoxSel(cad::ComboBox& comboBox, int nData);
    // The first entry whose whole text is the text ignoring case, else the
    // first entry.
    static void SetComboBoxSel(cad::ComboBox& comboBox, const std::wstring& strText);
    // Empty when nothing is selected.
    static std::wstring GetSelectedItem(const cad::ComboBox& comboBox);

private:
    static void SelectOrFirst(cad::ComboBox& comboBox, int nIndex);
};
