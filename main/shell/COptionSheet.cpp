/*
 * Hosts the three option pages on one tab control and carries the index of the shown page from one
 * opening to the next through the settings file. onInitDialog adds the pages first and then
 * selects one; onOK closes the sheet only after every page has saved.
 */
#include "main/shell/COptionSheet.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"

namespace {

constexpr int kOptionTab = 391;
constexpr const wchar_t* kOptionSheetSection = L"OptionSheet";
constexpr const wchar_t* kPageIndexKey = L"curPageIndex";

} // namespace

COptionSheet::COptionSheet(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

COptionSheet::~COptionSheet() = default;

bool COptionSheet::onInitDialog()
{
    cad::Dialog::onInitDialog();
    addTab(kOptionTab, 0, L"文字", CTextOptionPage::IDD, m_textPage);
    addTab(kOptionTab, 1, L"材料表顺序", CMaterialSequencePage::IDD, m_materialPage);
    addTab(kOptionTab, 2, L"通用设置", CGeneralOptionPage::IDD, m_generalPage);
    // Index 0, the text page, stands unless the read below replaces it.
    int nPage = 0;
    CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(kOptionSheetSection, kPageIndexKey, nPage);
    setActiveTab(kOptionTab, nPage);
    return true;
}

void COptionSheet::onOK()
{
    // A refusing page leaves the sheet open, and the page index is not written.
    if (!m_textPage.Save() || !m_materialPage.Save() || !m_generalPage.Save())
        return;
    CIniFile(CAppDirectoryUtility::GetIniFilePath())
        .SetValueOfKey(kOptionSheetSection, kPageIndexKey, activeTab(kOptionTab));
    endDialog(kOk);
}

bool COptionSheet::onKeepFocus() { return true; }
