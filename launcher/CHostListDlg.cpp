/*
 * Lets the user edit a list of hosts in a grid and saves it to the launcher's ini file. Opening
 * fills the grid from the stored list; adding, deleting and browsing change only the grid, so
 * cancelling loses nothing stored. OK reads the rows back, checks them from the top and either
 * shows the first problem and stays open, or writes one comma-separated text and closes. The
 * supported editions and the detected names must be set before OK, because the checks compare
 * against them.
 */
#include "launcher/CHostListDlg.h"

#include "common/base/CGridCtrlUtil.h"
#include "common/base/CIniFile.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"
#include "host/ui/DataExchange.h"
#include "host/ui/FileDialog.h"
#include "host/ui/MessageBox.h"
#include "launcher/CLauncherDlg.h"
#include "launcher/LauncherFiles.h"
#include "launcher/LauncherMessage.h"

#include <algorithm>
#include <cwctype>
#include <set>
#include <utility>

namespace {

enum HostListDlgControl {
    kHostGrid = 1006,
    kAddButton = 1007,
    kDeleteButton = 1008,
    kBrowseButton = 1009,
};
// The column order matches the field order of the stored text: name, edition, path.
enum HostListColumn { kNameColumn = 0, kEditionColumn = 1, kPathColumn = 2 };
constexpr wchar_t kNewHostName[] = L"新项目";
constexpr wchar_t kNewHostEdition[] = L"2006";
// Shown in the path column until a program is picked; as it is not the path of an existing file,
// OK normally refuses the row until then.
constexpr wchar_t kNewHostPathHint[] = L"双击指定acad.exe的位置";

// Only the end is trimmed; leading blanks stay part of the text.
std::wstring WithoutTrailingSpace(std::wstring text)
{
    while (!text.empty() && std::iswspace(text.back()))
        text.pop_back();
    return text;
}

// The problem of one row, or nothing; the row's fields join the stored
// text and its name the used names.
std::optional<std::wstring> CheckRow(const CAcadItem& row, const std::wstring& cadEditions,
                                     std::set<std::wstring>& usedNames, std::wstring& stored)
{
    const std::wstring name = WithoutTrailingSpace(row.m_strName);
    if (name.empty())
        return L"名称不能为空!";
    // The list has no escaping: a comma would split a field when read back.
    const auto hasComma = [](const std::wstring& text) { return text.find(L',') != std::wstring::npos; };
    if (hasComma(name))
        return L"的名称不能包含逗号!";
    // The set starts with the detected names and grows row by row, so one insert catches a clash
    // with either. The comparison is exact: names differing only in case both pass. Two freshly
    // added rows share the default name, so the second is refused until renamed.
    if (!usedNames.insert(name).second)
        return L"的名称不能与已经使用或自动搜索到的项目名称一致!";
    const std::wstring edition = WithoutTrailingSpace(row.m_strEdition);
    if (edition.empty())
        return L"AutoCAD版本不能为空!";
    if (!CHostListDlg::IsSupportedEdition(cadEditions, edition))
        return L"的AutoCAD版本无效, 应用程序支持的AutoCAD版本包括:" + cadEditions;
    if (row.m_strPath.empty())
        return L"acad.exe位置不能为空!";
    if (hasComma(row.m_strPath))
        return L"的acad.exe位置不能包含逗号!";
    if (!cad::pathExists(row.m_strPath))
        return L"的acad.exe位置无效!";
    // Reached only when every check has passed, so a refused row adds nothing. The trailing comma
    // separates it from the next row: "A,2006,/x/cadhost,".
    stored += name + L"," + edition + L"," + row.m_strPath + L",";
    return std::nullopt;
}

} // namespace

CHostListDlg::CHostListDlg(std::wstring launcherDir, cad::Dialog* parent)
    : cad::Dialog(kResourceId, parent), m_strLauncherDir(std::move(launcherDir))
{
    bindClicked(kAddButton, [this] { OnAdd(); });
    bindClicked(kDeleteButton, [this] { OnDelete(); });
    bindClicked(kBrowseButton, [this] { OnBrowse(); });
    bind(kHostGrid, cad::UiEvent::dblClick, [this](cad::Notification& n) { OnGridDoubleClick(n); });
}

CHostListDlg::~CHostListDlg() = default;

void CHostListDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kHostGrid, m_Grid); }

bool CHostListDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_Grid.setFixedRowCount(1);
    m_Grid.setColumnCount(3);
    // Row 0 is the header; data rows are appended after it and start at 1.
    m_Grid.setRowCount(1);
    m_Grid.setItemText(0, kNameColumn, L"列表项名称");
    m_Grid.setItemText(0, kEditionColumn, L"AutoCAD版本");
    m_Grid.setItemText(0, kPathColumn, L"acad.exe位置");
    for (const CAcadItem& item : ReadUserAcadList(m_strLauncherDir))
        AddRow(item);
    Recolor();
    return true;
}

void CHostListDlg::AddRow(const CAcadItem& item)
{
    CGridCtrlUtil::InsertRow(m_Grid, item.m_strName, -1);
    // The insert position -1 is relied on to append, so the new row is the last one.
    const int row = m_Grid.rowCount() - 1;
    m_Grid.setItemText(row, kEditionColumn, item.m_strEdition);
    m_Grid.setItemText(row, kPathColumn, item.m_strPath);
    // The path comes only from the file dialog.
    CGridCtrlUtil::SetCellReadOnlyState(m_Grid, row, kPathColumn, true);
}

void CHostListDlg::Recolor()
{
    CGridCtrlUtil::SetCellBackColorTheme1(m_Grid);
    m_Grid.autoSize();
}

// Guards the handlers against the header row and against a focus or click outside the rows.
bool CHostListDlg::IsDataRow(int row) const { return row >= 1 && row < m_Grid.rowCount(); }

void CHostListDlg::OnAdd()
{
    AddRow({kNewHostName, kNewHostEdition, kNewHostPathHint});
    Recolor();
}

void CHostListDlg::OnDelete()
{
    const int row = m_Grid.focusCell().row;
    if (!IsDataRow(row))
        return;
    // Any answer but yes keeps the row. The deletion reaches the ini file only with OK.
    if (cad::MessageBox::show(L"确认删除选择的行？", L"cadlauncher", cad::MessageBox::yesNo) != kYes)
        return;
    CGridCtrlUtil::DeleteRow(m_Grid, row);
    m_Grid.autoSize();
}

void CHostListDlg::OnBrowse()
{
    const int row = m_Grid.focusCell().row;
    if (IsDataRow(row))
        BrowseAcadExe(row);
}

void CHostListDlg::OnGridDoubleClick(const cad::Notification& n)
{
    if (n.column == kPathColumn && IsDataRow(n.row))
        BrowseAcadExe(n.row);
}

// The description and pattern form the first filter entry, and all files the second:
// "AutoCAD进程(cadhost)|cadhost|" comes first for the host program. On cancel path keeps its former
// value.
bool CHostListDlg::SelectFile(const std::wstring& description, const std::wstring& pattern, std::wstring& path)
{
    // Host programs carry no extension here: the filter names the program.
    cad::FileDialog dialog(cad::FileDialog::Mode::open,
                           cad::format(L"%s(%s)|%s|所有文件(*.*)|*.*||", description.c_str(), pattern.c_str(),
                                       pattern.c_str()));
    dialog.setOverwritePrompt(true);
    if (!dialog.run())
        return false;
    path = dialog.path();
    return true;
}

// The row is not checked here, so callers must pass a data row, as both handlers do through
// IsDataRow.
void CHostListDlg::BrowseAcadExe(int row)
{
    std::wstring path;
    if (!SelectFile(L"AutoCAD进程", L"cadhost", path))
        return;
    m_Grid.setItemText(row, kPathColumn, path);
    m_Grid.autoSize();
}

bool CHostListDlg::IsSupportedEdition(const std::wstring& cadEditions, const std::wstring& edition)
{
    std::vector<std::wstring> editions;
    CLauncherDlg::SplitString(cadEditions, L',', editions);
    return std::any_of(editions.begin(), editions.end(), [&](const std::wstring& piece) {
        // Blanks around a listed edition are cut off: " 2008" has first 1 and last 4, which gives
        // the four characters "2008". A blank piece, as from a doubled comma, matches nothing. The
        // edition passed in is compared as it stands, so the caller trims it.
        const size_t first = piece.find_first_not_of(L' ');
        if (first == std::wstring::npos)
            return false;
        return cad::equalsNoCase(piece.substr(first, piece.find_last_not_of(L' ') - first + 1), edition);
    });
}

std::optional<std::wstring> CHostListDlg::CheckRows(const std::vector<CAcadItem>& rows,
                                                    const std::vector<std::wstring>& detectedNames,
                                                    const std::wstring& cadEditions, std::wstring& stored)
{
    std::set<std::wstring> usedNames(detectedNames.begin(), detectedNames.end());
    // Collected apart from stored, which is written only after all rows pass; on a problem the
    // caller's text is unchanged.
    std::wstring text;
    // The label counts from 1 and so equals the grid row, since the header takes row 0: rows[0] is
    // reported as row 1.
    for (size_t i = 0; i < rows.size(); ++i)
        if (const auto problem = CheckRow(rows[i], cadEditions, usedNames, text))
            return cad::format(L"第%d行", static_cast<int>(i + 1)) + *problem;
    // Removes the separator after the last row. Paths are neither empty nor contain commas, so no
    // field is lost; without rows the text stays empty, which stores an empty list.
    while (!text.empty() && text.back() == L',')
        text.pop_back();
    stored = text;
    return std::nullopt;
}

std::vector<CAcadItem> CHostListDlg::GridRows() const
{
    std::vector<CAcadItem> rows;
    // Starts below the header, so a grid with only the header gives an empty list.
    for (int row = 1; row < m_Grid.rowCount(); ++row)
        rows.push_back({m_Grid.itemText(row, kNameColumn), m_Grid.itemText(row, kEditionColumn),
                        m_Grid.itemText(row, kPathColumn)});
    return rows;
}

void CHostListDlg::onOK()
{
    std::wstring stored;
    // On a problem the dialog stays open with the grid as typed, so the user can correct the row
    // and press OK again.
    if (const auto problem = CheckRows(GridRows(), m_arrDetectedNames, m_strCadEditions, stored)) {
        ShowLauncherMessage(*problem);
        return;
    }
    // Stored before the dialog ends, so a caller that sees kOk can read the new list from the ini
    // file.
    CIniFile(LauncherIniPath(m_strLauncherDir)).SetValueOfKey(kLauncherSection, L"UserAcadList", stored);
    endDialog(kOk);
}
