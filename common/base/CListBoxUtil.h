#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>

namespace cad {
class ListBox;
}

// A list box filled from one delimited text and read back the same way.
class VRELCOMMONLIB_API CListBoxUtil {
public:
    CListBoxUtil();
    virtual ~CListBoxUtil();

    // One entry per piece of the text, empty pieces included.
    static void SetItems(cad::ListBox& listBox, const std::wstring& strText, const std::wstring& strSeparator);
    // The entries joined by the separator (as CStringUtil::Join).
    static void GetItems(const cad::ListBox& listBox, const std::wstring& strSeparator, std::wstring& strText);
    // Deletes the selected entry and selects the one now in its place.
    static void RemoveSelectedItem(cad::ListBox& listBox);
};
