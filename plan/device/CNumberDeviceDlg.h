#pragma once

#include "appcommon/projectdb/CDeviceIdentity.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>
#include <vector>

class CIniKeyTable;
class CNumberDeviceParam;

// The parameters of a numbering run (dialog 261 "设备编号"): number format,
// order, text look, the devices kept and, in loop mode, the loop of a FAS
// controller the devices join. Its fields but the prefix are kept in
// [NumberDeviceDlg].
class CNumberDeviceDlg : public cad::Dialog {
public:
    static constexpr int IDD = 261;

    explicit CNumberDeviceDlg(cad::Dialog* pParent = nullptr);
    ~CNumberDeviceDlg() override;

    void SetPrefix(const std::wstring& prefix) { m_strPrefix = prefix; }
    // The loop list offers the controllers' loops; only picking one by one
    // can be chosen.
    void SetLoopMode(bool bLoopMode) { m_bLoopMode = bLoopMode; }
    // How many times the typed text height and offsets the drawing holds
    // (the label scale, where the caller converts them); 1 unless set.
    void SetTextScale(double dScale) { m_dTextScale = dScale; }
    void GetData(CNumberDeviceParam& param) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

    // Direction and reversal only for the coordinate order; in loop mode
    // the two orders of a selection are never offered.
    void UpdateControlStates();

private:
    static constexpr int kPrefixEdit = 460;
    static constexpr int kStartNumberEdit = 463;
    static constexpr int kDigitCombo = 461;
    static constexpr int kSuffixEdit = 462;
    static constexpr int kByCoordinateRadio = 470;
    static constexpr int kAlongCurveRadio = 471;
    static constexpr int kByPickingRadio = 472;
    static constexpr int kRowsFirstRadio = 458;
    static constexpr int kColumnsFirstRadio = 459;
    static constexpr int kRevHorCheck = 456;
    static constexpr int kRevVerCheck = 457;
    static constexpr int kLayerCombo = 464;
    static constexpr int kStyleCombo = 465;
    static constexpr int kHeightEdit = 386;
    static constexpr int kWidthFactorEdit = 467;
    static constexpr int kXOffsetEdit = 468;
    static constexpr int kYOffsetEdit = 469;
    static constexpr int kAllDevicesRadio = 572;
    static constexpr int kLoopCombo = 581;
    static constexpr int kRowsFirstPicture = 346;
    static constexpr int kColumnsFirstPicture = 347;
    static constexpr int kPrefixMaxChars = 200;
    static constexpr int kDecimals = 2;
    static constexpr const wchar_t* kSection = L"NumberDeviceDlg";

    void FillLoopList();
    CIniKeyTable Keys();

    std::wstring m_strPrefix;
    bool m_bLoopMode = false;
    int m_nStartNumber = 1;
    int m_nDigitIndex = 3;
    std::wstring m_strSuffix;
    int m_nSortMode = 1;
    int m_nDirection = 0;
    int m_nRevHor = 0;
    int m_nRevVer = 0;
    double m_dHeight = 3.5;
    double m_dWidthFactor = 0.7;
    double m_dXOffset = 0.0;
    double m_dYOffset = -1.0;
    double m_dTextScale = 1.0;
    int m_nSelectMode = 0;
    std::wstring m_strLayer;
    std::wstring m_strTextStyle;
    std::wstring m_strLoopName;
    CDeviceIdentity m_parent;
    // The owner of loop item n + 1.
    std::vector<CDeviceIdentity> m_loopOwners;
    cad::ComboBox m_layerCombo;
    cad::ComboBox m_styleCombo;
    cad::ComboBox m_loopCombo;
};
