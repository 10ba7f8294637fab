/*
 * Runs one grid dialog in two modes over the same template rows. Opening it loads the rows into
 * m_templates and shows them; OK then either picks the selected row into m_chosen or copies the
 * checked file names back into m_templates. The caller sets the mode before showing the dialog,
 * because the caption and the grid cells depend on it, and fetches the result afterwards. Nothing
 * is written to the database here.
 */
#include "main/sysdwg/CSysDwgTemplateDlg.h"

#include "main/sysdwg/CSysDwgTemplateDbUtil.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CEditDialogUtil.h"
#include "appcommon/CStringUtility.h"
#include "common/base/CFileUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kTemplateFolderEdit = 431;
constexpr int kTemplateGrid = 247;
// FillGrid writes this column and TakeCheckedFileNames reads it back, so it must match the header
// order set in onInitDialog.
constexpr int kFileNameColumn = 2;

} // namespace

CSysDwgTemplateDlg::CSysDwgTemplateDlg(cad::Dialog* pParent)
    : cad::Dialog(IDD, pParent), m_strFolder(CAppDirectoryUtility::GetBlockDirectory() + L"DrawingTemplate/")
{
    // A double click on the grid takes the same path as OK, checks included.
    bind(kTemplateGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { onOK(); });
}

CSysDwgTemplateDlg::~CSysDwgTemplateDlg() = default;

void CSysDwgTemplateDlg::GetTemplates(std::vector<CSysDwgTemplate>& templates) const
{
    templates = m_templates;
}

void CSysDwgTemplateDlg::GetSelectedTemplate(std::wstring& folder, CSysDwgTemplate& chosen) const
{
    folder = m_strFolder;
    chosen = m_chosen;
}

bool CSysDwgTemplateDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_grid.setRowCount(1);
    m_grid.setColumnCount(3);
    m_grid.setFixedRowCount(1);
    m_grid.setFixedColumnCount(1);
    CGridCtrlUtil::InitGridHeader({L"序号", L"类型", L"文件名"}, m_grid, 1, false);
    FillGrid();
    if (m_nMode == kSelectMode) {
        std::wstring title = caption();
        // Swaps the two characters for "maintain" with the two for "select", so 系统图模版维护 becomes
        // 系统图模版选择; a caption without them stays as it is.
        const std::size_t at = title.find(L"维护");
        if (at != std::wstring::npos)
            setCaption(title.replace(at, 2, L"选择"));
    }
    updateData(false);
    return true;
}

void CSysDwgTemplateDlg::FillGrid()
{
    CSysDwgTemplateDbUtil::GetTemplates(m_templates);
    // Row 0 is the header, so record i sits in row i + 1: three records give four rows.
    // TakeCheckedFileNames relies on this order when it writes names back.
    m_grid.setRowCount(static_cast<int>(m_templates.size()) + 1);
    for (int row = 1; row < m_grid.rowCount(); ++row) {
        const CSysDwgTemplate& record = m_templates[static_cast<std::size_t>(row - 1)];
        CGridCtrlUtil::AddValueToCell(row, m_grid, row, 0, true);
        CGridCtrlUtil::AddValueToCell(record.Name, m_grid, row, 1, true);
        CGridCtrlUtil::AddValueToCell(record.FileName, m_grid, row, kFileNameColumn, m_nMode == kSelectMode);
    }
    m_grid.autoSize();
    m_grid.refresh();
}

void CSysDwgTemplateDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kTemplateFolderEdit, m_strFolder);
    dx.control(kTemplateGrid, m_grid);
}

void CSysDwgTemplateDlg::onOK()
{
    if (!updateData(true))
        return;
    const bool accepted = m_nMode == kSelectMode ? ChooseSelectedRow() : TakeCheckedFileNames();
    if (accepted)
        endDialog(kOk);
}

bool CSysDwgTemplateDlg::ChooseSelectedRow()
{
    const int index = CEditDialogUtil::GetSelectedDataIndex(&m_grid);
    // Also catches an empty list, where no index is valid; the false result keeps the dialog open.
    if (index < 0 || index >= static_cast<int>(m_templates.size())) {
        cad::MessageBox::show(L"请选择一个模版项");
        return false;
    }
    m_chosen = m_templates[static_cast<std::size_t>(index)];
    return true;
}

bool CSysDwgTemplateDlg::TakeCheckedFileNames()
{
    for (int row = 1; row < m_grid.rowCount(); ++row) {
        const std::wstring fileName = m_grid.itemText(row, kFileNameColumn);
        // Case is ignored, so "A.DWG" passes, while an empty name is refused here before the
        // folder is looked at.
        if (!CStringUtility::EndsWithNoCase(fileName, L".dwg")) {
            cad::MessageBox::show(cad::format(L"文件名:\"%s\"应该以.dwg结束", fileName.c_str()));
            return false;
        }
        // Folder and name are joined as they stand, so m_strFolder has to end with a separator, as
        // the constructor's value does.
        if (!CFileUtil::Exist(m_strFolder + fileName)) {
            cad::MessageBox::show(cad::format(L"文件名:\"%s\"不存在目录\"%s\"中,\n请给出一个有效的路径.",
                                              fileName.c_str(), m_strFolder.c_str()));
            return false;
        }
        m_templates[static_cast<std::size_t>(row - 1)].FileName = fileName;
    }
    return true;
}

bool CSysDwgTemplateDlg::onKeepFocus()
{
    return true;
}
