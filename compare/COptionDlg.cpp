/*
 * Loads the comparison options from the ini file into m_values, shows them, and writes them back
 * only after OK accepts them. updateData drives doDataExchange in both directions, so the flags
 * travel between check boxes and m_values there, while the precision is moved by hand in
 * onInitDialog and onOK.
 */
#include "compare/COptionDlg.h"

#include "compare/CCompareOptionFile.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/base/CRefusalUtil.h"
#include "host/ui/DataExchange.h"

#include <array>

namespace {

constexpr int kPrecisionCombo = 208;
// The check box of each flag, by CCompareOptionFile::Flag.
constexpr std::array<int, CCompareOptionFile::kFlagCount> kFlagChecks{203, 205, 204, 207, 206};
// The position in this list is stored as precisionIndex, so reordering the entries changes what
// saved files mean.
constexpr std::array<const wchar_t*, 6> kPrecisionEntries{L"1", L"0.1", L"0.01", L"0.001", L"0.0001", L"0.00001"};

} // namespace

COptionDlg::COptionDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

COptionDlg::~COptionDlg() = default;

bool COptionDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CCompareOptionFile::Keys(m_values).Load(CIniFile(CCompareOptionFile::GetFilePath()));
    m_precisionCombo.resetContent();
    for (const wchar_t* entry : kPrecisionEntries)
        m_precisionCombo.addString(entry);
    // A precision typed in earlier is stored without an entry: it shows in
    // the edit field.
    if (m_precisionCombo.setCurSel(m_values.precisionIndex) < 0)
        m_precisionCombo.setText(m_values.precision);
    updateData(false);
    return true;
}

void COptionDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kPrecisionCombo, m_precisionCombo);
    for (int flag = 0; flag < CCompareOptionFile::kFlagCount; ++flag)
        dx.check(kFlagChecks[flag], m_values.flags[flag]);
}

// Nothing reaches the file until the precision passes; a refusal leaves the dialog open.
void COptionDlg::onOK()
{
    if (!updateData(true))
        return;
    m_values.precision = m_precisionCombo.text();
    // The negated comparison refuses a NaN as well as 0 and negative numbers.
    if (!(CConvertUtil::ToDouble(m_values.precision) > 0)) {
        CRefusalUtil::ShowBox(L"比较精度必须是大于0的数字");
        return;
    }
    m_values.precisionIndex = m_precisionCombo.curSel();
    CCompareOptionFile::Keys(m_values).Save(CIniFile(CCompareOptionFile::GetFilePath()));
    endDialog(kOk);
}
