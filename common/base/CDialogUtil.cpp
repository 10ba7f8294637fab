/*
 * Replaces dialog texts with those found in a folder's language file. Both public methods build
 * the file path through the same helper and do nothing when the file does not exist, so the texts
 * already in place act as the defaults.
 */
#include "common/base/CDialogUtil.h"

#include "common/base/BaseSupport.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"
#include "host/ui/Dialog.h"

#include <vector>

CDialogUtil::CDialogUtil() = default;

CDialogUtil::~CDialogUtil() = default;

std::wstring CDialogUtil::GetLanguageFile(const std::wstring& strFolder)
{
    return base_support::FileInFolder(strFolder, L"Language.ini");
}

void CDialogUtil::UpdateLanguage(const std::wstring& strFolder, const std::wstring& strSection, cad::Dialog* pDialog)
{
    const std::wstring file = GetLanguageFile(strFolder);
    if (!pDialog || !cad::pathExists(file))
        return;
    std::vector<CIniFileItem> items;
    CIniFile(file).GetSectionValues(strSection, 4096, items);
    for (const CIniFileItem& item : items) {
        // A key that does not convert to a positive number is no control id and is only compared
        // with the title key.
        const int id = CConvertUtil::ToLong(item.m_strKey);
        if (id > 0) {
            // The section may list ids this dialog does not have; those are skipped.
            if (pDialog->control(id))
                pDialog->setItemText(id, item.m_strValue);
        } else if (cad::equalsNoCase(item.m_strKey, L"DialogTitle")) {
            pDialog->setCaption(item.m_strValue);
        }
    }
}

void CDialogUtil::GetLanuageValue(const std::wstring& strFolder, const std::wstring& strSection,
                                  const std::wstring& strKey, std::wstring& strValue)
{
    const std::wstring file = GetLanguageFile(strFolder);
    // Reading into a local keeps the caller's default intact until a non-empty value is found.
    std::wstring value;
    if (cad::pathExists(file) && CIniFile(file).GetValueOfKey(strSection, strKey, value, 1000) && !value.empty())
        strValue = value;
}
