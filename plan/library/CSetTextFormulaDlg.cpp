/*
 * Edits a formula together with the handle of a block reference picked in the drawing. The caller
 * sets both with SetValues before opening and reads them with GetValues afterwards. The members
 * are the store between the two, and updateData moves them to and from the controls.
 */
#include "plan/library/CSetTextFormulaDlg.h"

#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "host/database/entities/BlockReference.h"
#include "host/ui/DataExchange.h"

namespace {

constexpr int kPanelHandleText = 445;
constexpr int kPickPanelButton = 443;
constexpr int kFormulaEdit = 444;

} // namespace

CSetTextFormulaDlg::CSetTextFormulaDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kPickPanelButton, [this] { OnPick(); });
}

CSetTextFormulaDlg::~CSetTextFormulaDlg() = default;

bool CSetTextFormulaDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Shows the values given to SetValues.
    updateData(false);
    return true;
}

void CSetTextFormulaDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kPanelHandleText, m_strHandle);
    dx.text(kFormulaEdit, m_strFormula);
}

void CSetTextFormulaDlg::onOK()
{
    // The dialog closes only when the transfer from the controls succeeds.
    if (updateData(true))
        endDialog(kOk);
}

bool CSetTextFormulaDlg::onKeepFocus() { return true; }

void CSetTextFormulaDlg::SetValues(const std::wstring& strFormula, const std::wstring& strHandle)
{
    m_strFormula = strFormula;
    m_strHandle = strHandle;
}

void CSetTextFormulaDlg::GetValues(std::wstring& strFormula, std::wstring& strHandle) const
{
    strFormula = m_strFormula;
    strHandle = m_strHandle;
}

void CSetTextFormulaDlg::OnPick()
{
    // The formula typed so far stays when the dialog comes back.
    updateData(true);
    // Must be paired with completeEditorCommand below, which therefore runs whether or not
    // something was picked.
    beginEditorCommand();
    cad::Entity* pPanel = nullptr;
    // The class descriptor limits the pick to block references.
    if (CSelectUtil::PromptSelectEntity(L"\n选择配线架:", pPanel, cad::BlockReference::desc(), false)) {
        // Stored as a handle string and not as a pointer, so the entity can be closed at once.
        m_strHandle = CEntityUtil::GetHandleString(pPanel->objectId());
        pPanel->close();
    }
    completeEditorCommand();
    // Writes both fields, which is why the formula had to be read first. After a cancelled pick
    // the earlier handle is shown again.
    updateData(false);
}
