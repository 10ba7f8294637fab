#include "plan/device/CNumberDeviceDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CFasUtil.h"
#include "common/base/CComboBoxUtil.h"
#include "common/base/CIniFile.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "host/ui/DataExchange.h"
#include "host/ui/StaticText.h"
#include "plan/device/CNumberDeviceParam.h"

CNumberDeviceDlg::CNumberDeviceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    for (int id : {kByCoordinateRadio, kAlongCurveRadio, kByPickingRadio})
        bindClicked(id, [this] { UpdateControlStates(); });
}

CNumberDeviceDlg::~CNumberDeviceDlg() = default;

void CNumberDeviceDlg::GetData(CNumberDeviceParam& param) const
{
    param.prefix = m_strPrefix;
    param.digitLength = m_nDigitIndex + 1;
    param.jointString = m_strSuffix;
    param.startNumber = m_nStartNumber;
    param.sortMode = static_cast<CNumberSortMode>(m_nSortMode);
    param.bHorPrior = m_nDirection == 0;
    param.bRevHor = m_nRevHor == 1;
    param.bRevVer = m_nRevVer == 1;
    param.layer = m_strLayer;
    param.textStyle = m_strTextStyle;
    param.height = m_dHeight;
    param.widthFactor = m_dWidthFactor;
    param.xOffset = m_dXOffset;
    param.yOffset = m_dYOffset;
    param.selectDeviceMode = static_cast<CNumberSelectMode>(m_nSelectMode);
    param.parentDeviceIdentity = m_parent;
    param.loopName = m_strLoopName;
}

bool CNumberDeviceDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    for (int id : {kRowsFirstPicture, kColumnsFirstPicture})
        if (auto* picture = controlAs<cad::StaticText>(id))
            picture->loadImage(id);
    CLayerUtil::FillList(m_layerCombo);
    CTextStyleUtil::FillList(m_styleCombo);
    FillLoopList();
    m_loopCombo.setCurSel(0);
    LoadSettings();
    updateData(false);
    for (auto [combo, text] : {std::pair{&m_layerCombo, &m_strLayer}, std::pair{&m_styleCombo, &m_strTextStyle},
                               std::pair{&m_loopCombo, &m_strLoopName}})
        if (!text->empty())
            CComboBoxUtil::SetComboBoxSel(*combo, *text);
    UpdateControlStates();
    return true;
}

void CNumberDeviceDlg::FillLoopList()
{
    m_loopCombo.resetContent();
    m_loopOwners.clear();
    m_loopCombo.addString(CNumberDeviceParam::kNoLoop);
    if (!m_bLoopMode)
        return;
    std::vector<CDeviceLoop> loops;
    CFasUtil::GetAllLoops(loops);
    for (const CDeviceLoop& loop : loops) {
        CDevice owner;
        OstrelDeviceCollection::GetDeviceByIdentity(loop.deviceIdentity, owner);
        m_loopCombo.addString(owner.GetNumber() + L"," + loop.name);
        m_loopOwners.push_back(loop.deviceIdentity);
    }
}

void CNumberDeviceDlg::LoadSettings()
{
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.GetValueOfKey(kSection, L"digitLength", m_nDigitIndex);
    ini.GetValueOfKey(kSection, L"postfix", m_strSuffix);
    ini.GetValueOfKey(kSection, L"startNumber", m_nStartNumber);
    ini.GetValueOfKey(kSection, L"horPrior", m_nDirection);
    ini.GetValueOfKey(kSection, L"bRevHor", m_nRevHor);
    ini.GetValueOfKey(kSection, L"bRevVer", m_nRevVer);
    ini.GetValueOfKey(kSection, L"Layer", m_strLayer);
    ini.GetValueOfKey(kSection, L"TextStyle", m_strTextStyle);
    ini.GetValueOfKey(kSection, L"textHeight", m_dHeight);
    ini.GetValueOfKey(kSection, L"textWidthFactor", m_dWidthFactor);
    ini.GetValueOfKey(kSection, L"xOffset", m_dXOffset);
    ini.GetValueOfKey(kSection, L"yOffset", m_dYOffset);
    ini.GetValueOfKey(kSection, L"SortMode", m_nSortMode);
    ini.GetValueOfKey(kSection, L"selectDeviceMode", m_nSelectMode);
    ini.GetValueOfKey(kSection, L"loopName", m_strLoopName);
}

void CNumberDeviceDlg::SaveSettings() const
{
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.SetValueOfKey(kSection, L"digitLength", m_nDigitIndex);
    ini.SetValueOfKey(kSection, L"postfix", m_strSuffix);
    ini.SetValueOfKey(kSection, L"startNumber", m_nStartNumber);
    ini.SetValueOfKey(kSection, L"horPrior", m_nDirection);
    ini.SetValueOfKey(kSection, L"bRevHor", m_nRevHor);
    ini.SetValueOfKey(kSection, L"bRevVer", m_nRevVer);
    ini.SetValueOfKey(kSection, L"Layer", m_strLayer);
    ini.SetValueOfKey(kSection, L"TextStyle", m_strTextStyle);
    ini.SetValueOfKey(kSection, L"textHeight", m_dHeight, kDecimals);
    ini.SetValueOfKey(kSection, L"textWidthFactor", m_dWidthFactor, kDecimals);
    ini.SetValueOfKey(kSection, L"xOffset", m_dXOffset, kDecimals);
    ini.SetValueOfKey(kSection, L"yOffset", m_dYOffset, kDecimals);
    ini.SetValueOfKey(kSection, L"SortMode", m_nSortMode);
    ini.SetValueOfKey(kSection, L"selectDeviceMode", m_nSelectMode);
    ini.SetValueOfKey(kSection, L"loopName", m_strLoopName);
}

void CNumberDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kLayerCombo, m_layerCombo);
    dx.control(kStyleCombo, m_styleCombo);
    dx.control(kLoopCombo, m_loopCombo);
    dx.text(kPrefixEdit, m_strPrefix);
    dx.maxChars(m_strPrefix, kPrefixMaxChars);
    dx.number(kStartNumberEdit, m_nStartNumber);
    dx.range(m_nStartNumber, 1, 10000000);
    dx.comboIndex(kDigitCombo, m_nDigitIndex);
    dx.text(kSuffixEdit, m_strSuffix);
    dx.radio(kByCoordinateRadio, m_nSortMode);
    dx.radio(kRowsFirstRadio, m_nDirection);
    dx.check(kRevHorCheck, m_nRevHor);
    dx.check(kRevVerCheck, m_nRevVer);
    dx.number(kHeightEdit, m_dHeight);
    dx.range(m_dHeight, 1e-5, 1000000.0);
    dx.number(kWidthFactorEdit, m_dWidthFactor);
    dx.range(m_dWidthFactor, 0.001, 2.0);
    dx.number(kXOffsetEdit, m_dXOffset);
    dx.number(kYOffsetEdit, m_dYOffset);
    dx.radio(kAllDevicesRadio, m_nSelectMode);
}

void CNumberDeviceDlg::UpdateControlStates()
{
    const bool byCoordinate = isChecked(kByCoordinateRadio) == 1;
    for (int id : {kRowsFirstRadio, kColumnsFirstRadio, kRevHorCheck, kRevVerCheck})
        enableItem(id, byCoordinate);
    if (m_bLoopMode) {
        enableItem(kByCoordinateRadio, false);
        enableItem(kAlongCurveRadio, false);
    }
}

void CNumberDeviceDlg::onOK()
{
    if (!updateData(true))
        return;
    m_strLayer = CComboBoxUtil::GetSelectedItem(m_layerCombo);
    m_strTextStyle = CComboBoxUtil::GetSelectedItem(m_styleCombo);
    m_strLoopName = CComboBoxUtil::GetSelectedItem(m_loopCombo);
    const int nLoop = m_loopCombo.curSel();
    m_parent = nLoop > 0 && nLoop <= static_cast<int>(m_loopOwners.size()) ? m_loopOwners[nLoop - 1]
                                                                           : CDeviceIdentity();
    SaveSettings();
    endDialog(kOk);
}
