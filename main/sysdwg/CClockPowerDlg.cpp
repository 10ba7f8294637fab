/*
 * Asks for the supply's name, cable type and cable length, starting from the values in the
 * settings file. All steps share m_power: the settings fill it, data exchange moves it to and from
 * the controls, and OK checks it before it is written back. One key table serves both loading and
 * saving, so the two cannot drift apart in key names.
 */
#include "main/sysdwg/CClockPowerDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kPowerNameEdit = 430;
constexpr int kCableSpecEdit = 431;
constexpr int kCableLengthEdit = 219;
const wchar_t* const kSection = L"ClockPowerDlg";
constexpr double kShortestCable = 0.5;

void TrimRight(std::wstring& text)
{
    // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased; "ab  " is cut from index 2.
    text.erase(text.find_last_not_of(L" \t\r\n") + 1);
}

} // namespace

CClockPowerDlg::CClockPowerDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CClockPowerDlg::~CClockPowerDlg() = default;

bool CClockPowerDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    LoadSettings();
    // The settings were read into m_power after the base had set up the dialog, so the controls
    // need this second transfer to show them.
    updateData(false);
    return true;
}

void CClockPowerDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kCableSpecEdit, m_power.m_strCableSpec);
    dx.number(kCableLengthEdit, m_power.m_dCableLength);
    dx.text(kPowerNameEdit, m_power.m_strName);
}

void CClockPowerDlg::onOK()
{
    if (!updateData(true))
        return;
    const std::wstring refusal = CheckValues();
    if (!refusal.empty()) {
        cad::MessageBox::show(refusal);
        return;
    }
    SaveSettings();
    endDialog(kOk);
}

std::wstring CClockPowerDlg::CheckValues()
{
    // The trimmed text stays in m_power, so it is also what gets saved and handed out.
    TrimRight(m_power.m_strName);
    if (m_power.m_strName.empty())
        return L"供电设备名称不合法.";
    TrimRight(m_power.m_strCableSpec);
    if (m_power.m_strCableSpec.empty())
        return L"连接线缆类型不合法.";
    // The limit itself passes: 0.5 is accepted, 0.49 is refused.
    if (m_power.m_dCableLength < kShortestCable)
        return L"线缆长度不合法.";
    return {};
}

void CClockPowerDlg::LoadSettings() { Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath())); }

void CClockPowerDlg::SaveSettings() { Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath())); }

CIniKeyTable CClockPowerDlg::Keys()
{
    CIniKeyTable keys(kSection);
    keys.Text(L"powerName", m_power.m_strName)
        .Text(L"cableSpec", m_power.m_strCableSpec)
        .Number(L"cableLen", m_power.m_dCableLength, 2);
    return keys;
}

bool CClockPowerDlg::onKeepFocus()
{
    return true;
}
