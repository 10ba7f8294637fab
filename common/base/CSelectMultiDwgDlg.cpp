/*
 * The list box itself holds the working list: onInitDialog fills it from the ini file, and the
 * buttons change nothing else. onOK copies it to m_dwgFiles, where GetDwgFiles finds it, and
 * writes it back to the ini file. Leaving the dialog without onOK therefore keeps the stored list
 * as it was.
 */
#include "common/base/CSelectMultiDwgDlg.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CListBoxUtil.h"
#include "common/base/CSelectFileFolderUtil.h"
#include "host/database/Database.h"
#include "host/platform/TextCase.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <limits>

namespace {

constexpr int kList = 236;
constexpr int kAddButton = 237;
constexpr int kAddCurrentButton = 238;
constexpr int kDeleteButton = 239;
constexpr int kDeleteAllButton = 240;

constexpr wchar_t kDwgListSection[] = L"SelectMultiDwgDlg";
constexpr wchar_t kDwgListKey[] = L"DwgList";
// onOK joins the paths with this text and onInitDialog splits them by it, so lists already stored
// are read properly only while it stays the same.
constexpr wchar_t kSeparator[] = L"*";

// A drawing kept in a file: the host keeps drawings as .dxf files, which
// the system names .dwg.
bool IsDrawingFileName(const std::wstring& name)
{
    // An empty name matches neither ending, so OnAddCurrent also treats a drawing without a file
    // name as unsaved.
    return cad::endsWithNoCase(name, L"dwg") || cad::endsWithNoCase(name, L"dxf");
}

} // namespace

CSelectMultiDwgDlg::CSelectMultiDwgDlg(cad::Dialog* parent) : cad::Dialog(IDD, parent)
{
    bindClicked(kAddButton, [this] { OnAdd(); });
    bindClicked(kAddCurrentButton, [this] { OnAddCurrent(); });
    bindClicked(kDeleteButton, [this] { OnDelete(); });
    bindClicked(kDeleteAllButton, [this] { OnDeleteAll(); });
}

CSelectMultiDwgDlg::~CSelectMultiDwgDlg() = default;

// Reading and writing both take the path from here, so they work on the same file.
std::wstring CSelectMultiDwgDlg::IniFilePath()
{
    return CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance()) + L"/VrelCommonLib.ini";
}

void CSelectMultiDwgDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kList, m_list); }

bool CSelectMultiDwgDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // The whole stored list, however long it has grown.
    std::wstring stored;
    CIniFile(IniFilePath()).GetValueOfKey(kDwgListSection, kDwgListKey, stored, std::numeric_limits<int>::max());
    CListBoxUtil::SetItems(m_list, stored, kSeparator);
    return true;
}

bool CSelectMultiDwgDlg::IsListed(const std::wstring& path) const
{
    for (int i = 0; i < m_list.count(); ++i)
        if (cad::equalsNoCase(m_list.itemText(i), path))
            return true;
    return false;
}

void CSelectMultiDwgDlg::OnAdd()
{
    std::vector<std::wstring> paths;
    if (!CSelectFileFolderUtil::SelectFilesToOpen(L"图形文件", L"dwg", paths))
        return;
    // Each path is looked up in the list as it grows, so a file that appears twice within one
    // selection is added once. Paths that differ only in case count as the same.
    for (const std::wstring& path : paths)
        if (!IsListed(path))
            m_list.addString(path);
}

void CSelectMultiDwgDlg::OnAddCurrent()
{
    const cad::Database* db = cad::workingDatabase();
    if (!db)
        return;
    // A drawing never saved has no file name.
    std::wstring name;
    db->getFilename(name);
    if (!IsDrawingFileName(name)) {
        cad::MessageBox::show(L"当前图形尚未保存.", L"", cad::MessageBox::ok);
        return;
    }
    m_list.addString(name);
}

void CSelectMultiDwgDlg::OnDelete() { CListBoxUtil::RemoveSelectedItem(m_list); }

void CSelectMultiDwgDlg::OnDeleteAll() { m_list.resetContent(); }

void CSelectMultiDwgDlg::onOK()
{
    m_dwgFiles.clear();
    // The result is taken item by item and not from the joined text, so it does not depend on the
    // separator.
    for (int i = 0; i < m_list.count(); ++i)
        m_dwgFiles.push_back(m_list.itemText(i));
    std::wstring value;
    CListBoxUtil::GetItems(m_list, kSeparator, value);
    CIniFile(IniFilePath()).SetValueOfKey(kDwgListSection, kDwgListKey, value);
    endDialog(kOk);
}
