/*
 * Asks how devices are spread along a line or an arc and remembers the answers in the ini file.
 * The members are the shared state: Keys ties them to the ini entries, doDataExchange ties them to
 * the controls, and GetLayoutParams turns them into a CCurveLayout. Arc mode changes nothing here
 * but the caption, and has to be set before the dialog is initialised.
 */
#include "plan/device/CInsertByCurveDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "host/ui/DataExchange.h"
#include "plan/device/CRealText.h"
#include "plan/device/CSeriesSpacing.h"

#include <numbers>

namespace {

constexpr int kCountRadio = 528;
constexpr int kSpacingRadio = 529;
constexpr int kCountEdit = 430;
constexpr int kCurveSpacingEdit = 525;
constexpr int kRotationEdit = 526;
constexpr int kCurveMarginCombo = 517;
constexpr int kLinkLeadCheck = 530;
constexpr const wchar_t* kCurveSection = L"InsertByCurcveDlg";

} // namespace

CInsertByCurveDlg::CInsertByCurveDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    // The handlers set the mode directly, so the edit boxes switch at once without a data exchange
    // that would also check half-typed numbers.
    bindClicked(kCountRadio, [this] {
        m_nLayoutMode = 0;
        EnableModeBoxes();
    });
    bindClicked(kSpacingRadio, [this] {
        m_nLayoutMode = 1;
        EnableModeBoxes();
    });
}

CInsertByCurveDlg::~CInsertByCurveDlg() = default;

// The table is bound to the members themselves, so the same list serves Load and Save. The key
// spellings are the stored format: changing one loses the saved value.
CIniKeyTable CInsertByCurveDlg::Keys()
{
    CIniKeyTable keys(kCurveSection);
    keys.Number(L"blockRotation", m_dBlockRotation, CRealText::kDefaultDecimals)
        .Integer(L"chcLinkLead", m_nLinkLead)
        .Integer(L"count", m_nCount)
        .Integer(L"radCount", m_nLayoutMode)
        .Number(L"space", m_dSpacing, CRealText::kDefaultDecimals)
        .Integer(L"maginIndex", m_nMarginIndex);
    return keys;
}

CCurveLayout CInsertByCurveDlg::GetLayoutParams() const
{
    // Filled by position, so the order must match CCurveLayout. The angle is held in degrees and
    // handed out in radians: 90 becomes about 1.5708.
    return {m_nCount,
            m_dSpacing,
            m_dBlockRotation * std::numbers::pi / 180.0,
            CSeriesSpacing::MarginOfIndex(m_nMarginIndex),
            m_nLayoutMode == 0,
            m_nLinkLead == 1};
}

bool CInsertByCurveDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    for (const std::wstring& text : CSeriesSpacing::MarginTexts())
        m_marginCombo.addString(text);
    if (m_bArcMode)
        setCaption(L"弧线均布");
    Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    // Needs the loaded mode, so it follows Load.
    EnableModeBoxes();
    updateData(false);
    return true;
}

void CInsertByCurveDlg::EnableModeBoxes()
{
    enableItem(kCountEdit, m_nLayoutMode == 0);
    enableItem(kCurveSpacingEdit, m_nLayoutMode == 1);
}

void CInsertByCurveDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kCurveMarginCombo, m_marginCombo);
    dx.number(kRotationEdit, m_dBlockRotation);
    dx.check(kLinkLeadCheck, m_nLinkLead);
    dx.number(kCountEdit, m_nCount);
    dx.range(m_nCount, 1, CSeriesSpacing::kMaxCount);
    dx.radio(kCountRadio, m_nLayoutMode);
    dx.number(kCurveSpacingEdit, m_dSpacing);
    dx.range(m_dSpacing, 0.0001, 10000000000.0);
    dx.comboIndex(kCurveMarginCombo, m_nMarginIndex);
}

void CInsertByCurveDlg::onOK()
{
    if (!updateData(true))
        return;
    Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    endDialog(kOk);
}
