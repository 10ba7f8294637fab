/*
 * Edits one equipment material and refuses a name and spec pair that the database already holds.
 * SetSBCL switches from adding to editing; without it the fields start from the last material
 * added, which OK then updates.
 */
#include "plan/library/CAddEditSBCLDlg.h"

#include "plan/library/LibraryItemKeys.h"

#include "appcommon/projectdb/CSBCLDbUtil.h"

#include "common/base/CStringUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

const wchar_t* const kAddEditSBCLSection = L"AddEditSBCLDlg";

} // namespace

CAddEditSBCLDlg::CAddEditSBCLDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CAddEditSBCLDlg::~CAddEditSBCLDlg() = default;

void CAddEditSBCLDlg::SetSBCL(const CSBCL& sbcl)
{
    m_sbcl = sbcl;
    m_bEdit = true;
}

bool CAddEditSBCLDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (m_bEdit) {
        setCaption(L"编辑设备材料");
    } else {
        LoadLastAddedItem(kAddEditSBCLSection, m_sbcl);
        // Gives a formula when the loaded entry has none, as when nothing was remembered yet.
        if (m_sbcl.Formula.empty())
            m_sbcl.Formula = L"[数量]";
    }
    updateData(false);
    return true;
}

void CAddEditSBCLDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(434, m_sbcl.Name);
    dx.text(394, m_sbcl.Spec);
    dx.text(440, m_sbcl.Unit);
    dx.text(444, m_sbcl.Formula);
    dx.text(441, m_sbcl.Remark);
}

void CAddEditSBCLDlg::onOK()
{
    if (!updateData(true))
        return;
    // Trimmed before the checks so that trailing blanks can neither pass for a name nor make a
    // duplicate look different. Formula and remark stay as typed.
    for (std::wstring* pText : {&m_sbcl.Name, &m_sbcl.Spec, &m_sbcl.Unit})
        *pText = CStringUtil::TrimRight(*pText);
    if (m_sbcl.Name.empty()) {
        cad::MessageBox::show(L"名称不能为空");
        return;
    }
    // An edited material passes its own SBCLID so that its stored record can be told from a real
    // duplicate; a new one has no ID yet and passes -1.
    if (CSBCLDbUtil::ExistsSBCL(m_bEdit ? m_sbcl.SBCLID : -1, m_sbcl.Name.c_str(), m_sbcl.Spec.c_str())) {
        cad::MessageBox::show(L"数据库中已经存在名称和规格完全相同的材料项.");
        return;
    }
    if (!m_bEdit)
        SaveLastAddedItem(kAddEditSBCLSection, m_sbcl);
    endDialog(kOk);
}

bool CAddEditSBCLDlg::onKeepFocus() { return true; }
