#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>

namespace cad {
class Dialog;
}

// Texts of a dialog and its controls taken from the language file
// Language.ini of a folder: one section per dialog, keys that are control
// ids in decimal, and "DialogTitle" for the title. Empty values never blank
// a text.
class VRELCOMMONLIB_API CDialogUtil {
public:
    CDialogUtil();
    virtual ~CDialogUtil();

    static void UpdateLanguage(const std::wstring& strFolder, const std::wstring& strSection, cad::Dialog* pDialog);
    // The value is left alone when the file or the key is missing or empty.
    static void GetLanuageValue(const std::wstring& strFolder, const std::wstring& strSection,
                                const std::wstring& strKey, std::wstring& strValue);

private:
    static std::wstring GetLanguageFile(const std::wstring& strFolder);
};
