/*
 * Takes three drawing paths, reads the files into databases of its own and lets CDwgUpdater carry
 * the design's changes into version 2. onOK drives the chain: check the input, read, find the
 * differences, update and save. A refusal in the first two steps leaves the dialog open for
 * another try; after them it closes whatever the save brought. The databases are members because
 * the id lists refer to entities in them until the update is done.
 */
#include "compare/CDwgUpdateDlg.h"

#include "compare/CCompareOptionFile.h"
#include "compare/CDwgUpdater.h"
#include "compare/CSheetFileName.h"

#include "common/base/CRefusalUtil.h"

#include "host/database/Database.h"
#include "host/ui/DataExchange.h"
#include "host/ui/FileDialog.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kVersion1Edit = 212;
constexpr int kVersion1Browse = 213;
constexpr int kVersion2Edit = 214;
constexpr int kVersion2Browse = 215;
constexpr int kUpdateProgress = 216;
constexpr int kUpdateStatus = 217;
constexpr int kDesignEdit = 218;
constexpr int kDesignBrowse = 219;
constexpr const wchar_t* kDwgFilter = L"Dwg File(*.dwg)|*.dwg";

std::unique_ptr<cad::Database> ReadDrawing(const std::wstring& path)
{
    auto db = std::make_unique<cad::Database>(false, true);
    // Null tells ReadFiles that the read failed; the database created for it is freed on return.
    if (db->readDwgFile(path, cad::FileShareMode::denyNone, false) != cad::Status::ok)
        return nullptr;
    return db;
}

} // namespace

CDwgUpdateDlg::CDwgUpdateDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kVersion1Browse, [this] { OnBrowseFile1(); });
    bindClicked(kVersion2Browse, [this] { OnBrowseFile2(); });
    bindClicked(kDesignBrowse, [this] { OnBrowseFile3(); });
}

CDwgUpdateDlg::~CDwgUpdateDlg() = default;

bool CDwgUpdateDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_progress.setRange(0, 100);
    m_progress.show(false);
    // Both progress controls stay hidden until ShowProgress first needs them.
    m_status.show(false);
    // The options are read once per dialog and given to both CDwgUpdater calls, so differences are
    // found and erased by the same measure of equality.
    CCompareOptionFile::Read(m_option);
    return true;
}

void CDwgUpdateDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kUpdateProgress, m_progress);
    dx.control(kUpdateStatus, m_status);
    dx.text(kVersion1Edit, m_strVersion1);
    dx.text(kVersion2Edit, m_strVersion2);
    dx.text(kDesignEdit, m_strDesign);
}

void CDwgUpdateDlg::OnBrowse(std::wstring& path)
{
    // Fetches what was typed in all three edits first; without it, the updateData(false) below
    // would put the older strings back over the typed text.
    updateData(true);
    cad::FileDialog dialog(cad::FileDialog::Mode::open, kDwgFilter, L"dwg");
    if (dialog.run())
        path = dialog.path();
    updateData(false);
}

void CDwgUpdateDlg::ShowProgress(int position, const std::wstring& text)
{
    m_progress.show(true);
    m_status.show(true);
    m_progress.setPos(position);
    m_status.setText(text);
}

bool CDwgUpdateDlg::CheckInput()
{
    updateData(true);
    if (m_strVersion1.empty() || m_strVersion2.empty() || m_strDesign.empty()) {
        CRefusalUtil::ShowBox(L"文件名不能为空");
        return false;
    }
    if (m_strVersion1 == m_strVersion2 || m_strVersion1 == m_strDesign || m_strVersion2 == m_strDesign) {
        CRefusalUtil::ShowBox(L"不能为同一个文件");
        return false;
    }
    return true;
}

bool CDwgUpdateDlg::ReadFiles()
{
    ShowProgress(10, L"正在解析" + m_strVersion1 + L"...");
    m_pVersion1 = ReadDrawing(m_strVersion1);
    // Each read starts only if the one before succeeded, so a single check after the last one
    // covers a failure at any stage.
    if (m_pVersion1) {
        ShowProgress(25, L"正在解析" + m_strVersion2 + L"...");
        m_pVersion2 = ReadDrawing(m_strVersion2);
    }
    if (m_pVersion2) {
        ShowProgress(40, L"正在解析" + m_strDesign + L"...");
        m_pDesign = ReadDrawing(m_strDesign);
    }
    if (m_pVersion1 && m_pVersion2 && m_pDesign)
        return true;
    CRefusalUtil::ShowBox(L"无法打开文件，请检查文件是否损坏或者版本兼容!");
    // All three are released so that another OK starts empty: a version 2 left from this try would
    // let the chain continue past a version 1 that failed to read.
    m_pVersion1.reset();
    m_pVersion2.reset();
    m_pDesign.reset();
    return false;
}

void CDwgUpdateDlg::onOK()
{
    if (!CheckInput() || !ReadFiles())
        return;
    cad::ObjectIdArray removed, added;
    GetDiffEntities(removed, added);
    UpdateAndSave(removed, added);
    endDialog(kOk);
}

void CDwgUpdateDlg::GetDiffEntities(cad::ObjectIdArray& removed, cad::ObjectIdArray& added) const
{
    if (!m_pVersion1 || !m_pDesign)
        return;
    CDwgUpdater(m_option).GetDiffEntities(m_pVersion1.get(), m_pDesign.get(), removed, added);
}

void CDwgUpdateDlg::UpdateAndSave(const cad::ObjectIdArray& removed, const cad::ObjectIdArray& added)
{
    if (!m_pVersion2)
        return;
    // The update works on the database in memory, so cancelling the save dialog leaves the files
    // on disk as they were.
    CDwgUpdater(m_option).Update(m_pVersion2.get(), removed, added);
    cad::FileDialog dialog(cad::FileDialog::Mode::save, L"", L"dwg", CSheetFileName::ProposedName(m_strDesign, L"-1"));
    dialog.setTitle(L"请选择要保存的文件名");
    dialog.setOverwritePrompt(false);
    if (dialog.run()) {
        if (m_pVersion2->saveAs(dialog.path(), true, cad::DwgVersion::ac1024) == cad::Status::ok)
            cad::MessageBox::show(L"文件保存成功", L"", cad::MessageBox::ok);
        else
            CRefusalUtil::ShowBox(L"文件保存失败: " + m_pVersion2->fileErrorMessage());
    }
}
