/*
 * Edits the two scales of a drawing. onInitDialog fills the members, updateData carries them to
 * and from the edits through doDataExchange, and onOK stores them or, in the mode for the
 * information scale only, leaves them for the caller to fetch.
 */
#include "main/shell/CSetDwgScaleDlg.h"

#include "main/shell/CDwgScaleSettings.h"
#include "main/shell/CStatusBarUtil.h"

#include "common/drawing/CDwgScaleUtil.h"

#include "host/database/Database.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/DataExchange.h"

namespace {

constexpr int kInfoScaleEdit = 241;
constexpr int kLabelScaleEdit = 217;

} // namespace

CSetDwgScaleDlg::CSetDwgScaleDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CSetDwgScaleDlg::~CSetDwgScaleDlg() = default;

bool CSetDwgScaleDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Stored scales are not read in this mode, so the members keep their starting values 1 and 100
    // here.
    if (m_bOnlyInfoScale) {
        enableItem(kLabelScaleEdit, false);
        return true;
    }
    if (!CDwgScaleUtil::GetScale(m_nInfoScale, m_nLabelScale, cad::workingDatabase()))
        CDwgScaleSettings::Read(m_nInfoScale, m_nLabelScale);
    updateData(false);
    return true;
}

void CSetDwgScaleDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.number(kInfoScaleEdit, m_nInfoScale);
    dx.range(m_nInfoScale, kMinScale, kMaxScale);
    dx.number(kLabelScaleEdit, m_nLabelScale);
    dx.range(m_nLabelScale, kMinScale, kMaxScale);
}

void CSetDwgScaleDlg::onOK()
{
    // A value outside 1 to 100000 keeps the dialog open with nothing stored.
    if (!updateData(true))
        return;
    if (!m_bOnlyInfoScale) {
        CDwgScaleUtil::SetScale(m_nInfoScale, m_nLabelScale, cad::workingDatabase());
        CDwgScaleSettings::Write(m_nInfoScale, m_nLabelScale);
        // The pane takes its number from the drawing, so this must follow SetScale.
        CStatusBarUtil::UpdateDwgScalePane(cad::DocumentManager::instance().curDocument());
    }
    endDialog(kOk);
}

bool CSetDwgScaleDlg::onKeepFocus() { return true; }
