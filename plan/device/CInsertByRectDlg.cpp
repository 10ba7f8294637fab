/*
 * Asks for the row and column layout of a rectangular placement and remembers it in the ini file.
 * Two check boxes decide whether counts, spacings or both are given, and the matching edit boxes
 * are enabled to suit. The members link the three sides: Keys maps them to ini entries,
 * doDataExchange to controls, and GetLayoutParams to the CRectLayout the command reads after OK.
 */
#include "plan/device/CInsertByRectDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"
#include "plan/device/CRealText.h"
#include "plan/device/CSeriesSpacing.h"

#include <numbers>

namespace {

constexpr int kCountFlagCheck = 523;
constexpr int kRowsEdit = 510;
constexpr int kColumnsEdit = 512;
constexpr int kSpacingFlagCheck = 511;
constexpr int kRowSpacingEdit = 513;
constexpr int kColumnSpacingEdit = 518;
constexpr int kRowAngleEdit = 515;
constexpr int kRectRotationEdit = 519;
constexpr int kRectMarginCombo = 517;
constexpr const wchar_t* kRectSection = L"InsertByRectDlg";

constexpr double DegreesToRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

CInsertByRectDlg::CInsertByRectDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kCountFlagCheck, [this] { OnFlagClicked(kCountFlagCheck); });
    bindClicked(kSpacingFlagCheck, [this] { OnFlagClicked(kSpacingFlagCheck); });
}

CInsertByRectDlg::~CInsertByRectDlg() = default;

// Binds the members to their ini entries for both Load and Save. A renamed key would no longer
// find the value stored under the old name.
CIniKeyTable CInsertByRectDlg::Keys()
{
    CIniKeyTable keys(kRectSection);
    keys.Integer(L"cols", m_nColumns)
        .Integer(L"rows", m_nRows)
        .Number(L"rowAngle", m_dRowAngle, CRealText::kDefaultDecimals)
        .Number(L"blockRotation", m_dBlockRotation, CRealText::kDefaultDecimals)
        .Integer(L"bRowColCount", m_nCountFlag)
        .Integer(L"bRowColSpace", m_nSpacingFlag)
        .Number(L"colSpace", m_dColumnSpacing, CRealText::kDefaultDecimals)
        .Number(L"rowSpace", m_dRowSpacing, CRealText::kDefaultDecimals)
        .Integer(L"maginIndex", m_nMarginIndex);
    return keys;
}

CRectLayout CInsertByRectDlg::GetLayoutParams() const
{
    // Filled by position, rows before columns, so the order must match CRectLayout. Both angles
    // change from degrees to radians here.
    return {m_nRows,
            m_nColumns,
            m_dRowSpacing,
            m_dColumnSpacing,
            DegreesToRadians(m_dRowAngle),
            DegreesToRadians(m_dBlockRotation),
            CSeriesSpacing::MarginOfIndex(m_nMarginIndex),
            m_nCountFlag == 1,
            m_nSpacingFlag == 1};
}

bool CInsertByRectDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    enableItem(kRowSpacingEdit, false);
    enableItem(kColumnSpacingEdit, false);
    for (const std::wstring& text : CSeriesSpacing::MarginTexts())
        m_marginCombo.addString(text);
    m_marginCombo.setCurSel(0);
    // The loaded values have to be in the members before updateData(false) shows them and before
    // EnableFlagBoxes reads the flags.
    Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    updateData(false);
    EnableFlagBoxes();
    return true;
}

void CInsertByRectDlg::EnableFlagBoxes()
{
    enableItem(kRowsEdit, m_nCountFlag == 1);
    enableItem(kColumnsEdit, m_nCountFlag == 1);
    enableItem(kRowSpacingEdit, m_nSpacingFlag == 1);
    enableItem(kColumnSpacingEdit, m_nSpacingFlag == 1);
}

// Serves both check boxes and keeps at least one of them set when the user clicks.
void CInsertByRectDlg::OnFlagClicked(int nCheckId)
{
    const int otherId = nCheckId == kCountFlagCheck ? kSpacingFlagCheck : kCountFlagCheck;
    // The controls are asked, not the members, which still hold the state before the click. With
    // counts set and spacings clear, clearing counts leaves neither, so the message appears and
    // counts is set again, giving flags 1 and 0.
    if (isChecked(nCheckId) != 1 && isChecked(otherId) != 1) {
        cad::MessageBox::show(L"至少选中一项");
        checkButton(nCheckId, 1);
    }
    // Read again after the possible correction, so that the members agree with what the boxes
    // show.
    m_nCountFlag = isChecked(kCountFlagCheck) == 1 ? 1 : 0;
    m_nSpacingFlag = isChecked(kSpacingFlagCheck) == 1 ? 1 : 0;
    EnableFlagBoxes();
}

void CInsertByRectDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kRectMarginCombo, m_marginCombo);
    dx.number(kColumnsEdit, m_nColumns);
    // The ranges are checked for disabled boxes as well, so a count or spacing that is not in use
    // must still be valid for OK to succeed.
    dx.range(m_nColumns, 1, CSeriesSpacing::kMaxCount);
    dx.number(kRowsEdit, m_nRows);
    dx.range(m_nRows, 1, CSeriesSpacing::kMaxCount);
    dx.number(kRowAngleEdit, m_dRowAngle);
    dx.number(kRectRotationEdit, m_dBlockRotation);
    dx.check(kCountFlagCheck, m_nCountFlag);
    dx.check(kSpacingFlagCheck, m_nSpacingFlag);
    dx.number(kColumnSpacingEdit, m_dColumnSpacing);
    dx.range(m_dColumnSpacing, 0.0001, 10000000000.0);
    dx.number(kRowSpacingEdit, m_dRowSpacing);
    dx.range(m_dRowSpacing, 0.0001, 10000000000.0);
    dx.comboIndex(kRectMarginCombo, m_nMarginIndex);
}

void CInsertByRectDlg::onOK()
{
    // A failed exchange keeps the dialog open and leaves the ini file unwritten.
    if (!updateData(true))
        return;
    Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    endDialog(kOk);
}
