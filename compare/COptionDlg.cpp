#include "compare/COptionDlg.h"

#include "compare/CCompareOptionFile.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <array>

namespace {

constexpr int kPrecisionCombo = 208;
constexpr int kLayerCheck = 203;
constexpr int kLineTypeCheck = 204;
constexpr int kColorCheck = 205;
constexpr int kFontTypeCheck = 206;
constexpr int kLineWidthCheck = 207;
constexpr std::array<const wchar_t*, 6> kPrecisionEntries{L"1", L"0.1", L"0.01", L"0.001", L"0.0001", L"0.00001"};

} // namespace

COptionDlg::COptionDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

COptionDlg::~COptionDlg() = default;

bool COptionDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    const CIniFile ini(CCompareOptionFile::GetFilePath());
    const wchar_t* section = CCompareOptionFile::kSection;
    ini.GetValueOfKey(section, L"Layer", m_nLayer);
    ini.GetValueOfKey(section, L"Color", m_nColor);
    ini.GetValueOfKey(section, L"LineType", m_nLineType);
    ini.GetValueOfKey(section, L"LineWidth", m_nLineWidth);
    ini.GetValueOfKey(section, L"FontType", m_nFontType);
    m_precisionCombo.resetContent();
    for (const wchar_t* entry : kPrecisionEntries)
        m_precisionCombo.addString(entry);
    std::wstring index;
    ini.GetValueOfKey(section, L"PrecisionIndex", index);
    // A precision typed in earlier is stored without an entry: it shows in
    // the edit field.
    if (m_precisionCombo.setCurSel(static_cast<int>(CConvertUtil::ToLong(index))) < 0) {
        std::wstring precision;
        if (ini.GetValueOfKey(section, L"Precision", precision))
            m_precisionCombo.setText(precision);
    }
    updateData(false);
    return true;
}

void COptionDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kPrecisionCombo, m_precisionCombo);
    dx.check(kLayerCheck, m_nLayer);
    dx.check(kLineTypeCheck, m_nLineType);
    dx.check(kColorCheck, m_nColor);
    dx.check(kFontTypeCheck, m_nFontType);
    dx.check(kLineWidthCheck, m_nLineWidth);
}

void COptionDlg::onOK()
{
    if (!updateData(true))
        return;
    const std::wstring precision = m_precisionCombo.text();
    if (!(CConvertUtil::ToDouble(precision) > 0)) {
        cad::MessageBox::show(L"比较精度必须是大于0的数字", L"", cad::MessageBox::ok);
        return;
    }
    const CIniFile ini(CCompareOptionFile::GetFilePath());
    const wchar_t* section = CCompareOptionFile::kSection;
    ini.SetValueOfKey(section, L"Layer", m_nLayer);
    ini.SetValueOfKey(section, L"Color", m_nColor);
    ini.SetValueOfKey(section, L"LineType", m_nLineType);
    ini.SetValueOfKey(section, L"LineWidth", m_nLineWidth);
    ini.SetValueOfKey(section, L"FontType", m_nFontType);
    ini.SetValueOfKey(section, L"PrecisionIndex", m_precisionCombo.curSel());
    ini.SetValueOfKey(section, L"Precision", precision);
    endDialog(kOk);
}
