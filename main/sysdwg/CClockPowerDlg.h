#pragma once

#include "main/sysdwg/CClockPowerSupply.h"

#include "host/ui/Dialog.h"

#include <string>

class CIniKeyTable;

// "时钟供电信息" (273): the power supply of the slave clocks of the railway
// clock drawing (device name, cable type, cable length in metres), kept in
// section "ClockPowerDlg" of the settings file between runs.
class CClockPowerDlg : public cad::Dialog {
public:
    static constexpr int IDD = 273;

    explicit CClockPowerDlg(cad::Dialog* pParent = nullptr);
    ~CClockPowerDlg() override;

    // The accepted values; read after OK.
    CClockPowerSupply GetPowerInfo() const { return m_power; }
    // The same values handed out one by one.
    void GetPowerInfo(std::wstring& strPowerName, std::wstring& strCableSpec, double& dCableLength) const
    {
        strPowerName = m_power.m_strName;
        strCableSpec = m_power.m_strCableSpec;
        dCableLength = m_power.m_dCableLength;
    }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

    // The three values of section "ClockPowerDlg" of the settings file; a
    // key that is missing keeps its value. SaveSettings writes them, the
    // length with two decimals.
    void LoadSettings();
    void SaveSettings();

private:
    CIniKeyTable Keys();
    // The first failing check's message; empty when every value is usable.
    std::wstring CheckValues();

    CClockPowerSupply m_power;
};
