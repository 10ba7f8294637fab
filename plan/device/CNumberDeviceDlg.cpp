/*
 * Edits the numbering parameters and remembers them between runs. The members hold raw control
 * states, such as list and button positions, which GetData translates into a CNumberDeviceParam.
 * onInitDialog fills the lists, loads the saved values and then shows them; onOK goes the other
 * way and saves only accepted input. The loop list has a parallel list of owners, which turns the
 * selected entry into a parent device.
 */
#include "plan/device/CNumberDeviceDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CFasUtil.h"
#include "common/base/CComboBoxUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "host/ui/DataExchange.h"
#include "host/ui/StaticText.h"
#include "plan/device/CNumberDeviceParam.h"

CNumberDeviceDlg::CNumberDeviceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    // The three order buttons share one handler, which reads the buttons anew, so it does not
    // matter which was clicked.
    for (int id : {kByCoordinateRadio, kAlongCurveRadio, kByPickingRadio})
        bindClicked(id, [this] { UpdateControlStates(); });
}

CNumberDeviceDlg::~CNumberDeviceDlg() = default;

void CNumberDeviceDlg::GetData(CNumberDeviceParam& param) const
{
    param.prefix = m_strPrefix;
    // The list position counts from 0 and the digits from 1: the third entry, index 2, means
    // numbers of three digits.
    param.digitLength = m_nDigitIndex + 1;
    param.jointString = m_strSuffix;
    param.startNumber = m_nStartNumber;
    // A plain cast of the button's position, so the enum values have to follow the order of the
    // radio buttons. The same holds for the select mode below.
    param.sortMode = static_cast<CNumberSortMode>(m_nSortMode);
    // The group starts at the rows-first button, so position 0 means rows before columns.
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
    // Has to come before updateData, which copies the members into the controls; loaded later, the
    // saved values would not be shown.
    Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    updateData(false);
    // The exchange only binds these three combos, so their saved texts are selected by hand. An
    // empty text is skipped, which leaves the loop list on its first entry.
    for (auto [combo, text] : {std::pair{&m_layerCombo, &m_strLayer}, std::pair{&m_styleCombo, &m_strTextStyle},
                               std::pair{&m_loopCombo, &m_strLoopName}})
        if (!text->empty())
            CComboBoxUtil::SetComboBoxSel(*combo, *text);
    // Reads the radio button from the control, so it has to follow updateData.
    UpdateControlStates();
    return true;
}

void CNumberDeviceDlg::FillLoopList()
{
    m_loopCombo.resetContent();
    m_loopOwners.clear();
    // The "no loop" entry takes position 0 and has no owner, so the loop at list position n
    // belongs to m_loopOwners[n - 1]. Outside loop mode it stays the only entry.
    m_loopCombo.addString(CNumberDeviceParam::kNoLoop);
    if (!m_bLoopMode)
        return;
    std::vector<CDeviceLoop> loops;
    CFasUtil::GetAllLoops(loops);
    for (const CDeviceLoop& loop : loops) {
        CDevice owner;
        OstrelDeviceCollection::GetDeviceByIdentity(loop.deviceIdentity, owner);
        // A loop "L2" of a device numbered "K1" reads "K1,L2". The same text is saved as loopName
        // and looked up in the next run, so changing its form loses the remembered loop.
        m_loopCombo.addString(owner.GetNumber() + L"," + loop.name);
        m_loopOwners.push_back(loop.deviceIdentity);
    }
}

// One table serves both Load and Save, so each key is tied to its member in a single place. The
// prefix is left out because it comes from the sample device each time.
CIniKeyTable CNumberDeviceDlg::Keys()
{
    CIniKeyTable keys(kSection);
    keys.Integer(L"digitLength", m_nDigitIndex)
        .Text(L"postfix", m_strSuffix)
        .Integer(L"startNumber", m_nStartNumber)
        .Integer(L"horPrior", m_nDirection)
        .Integer(L"bRevHor", m_nRevHor)
        .Integer(L"bRevVer", m_nRevVer)
        .Text(L"Layer", m_strLayer)
        .Text(L"TextStyle", m_strTextStyle)
        .Number(L"textHeight", m_dHeight, kDecimals)
        .Number(L"textWidthFactor", m_dWidthFactor, kDecimals)
        .Number(L"xOffset", m_dXOffset, kDecimals)
        .Number(L"yOffset", m_dYOffset, kDecimals)
        .Integer(L"SortMode", m_nSortMode)
        .Integer(L"selectDeviceMode", m_nSelectMode)
        .Text(L"loopName", m_strLoopName);
    return keys;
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
    // Each radio call names the first button of its group and exchanges the position of the chosen
    // one, counted from 0.
    dx.radio(kByCoordinateRadio, m_nSortMode);
    dx.radio(kRowsFirstRadio, m_nDirection);
    dx.check(kRevHorCheck, m_nRevHor);
    dx.check(kRevVerCheck, m_nRevVer);
    dx.number(kHeightEdit, m_dHeight, m_dTextScale);
    dx.range(m_dHeight, 1e-5, 1000000.0);
    dx.number(kWidthFactorEdit, m_dWidthFactor);
    dx.range(m_dWidthFactor, 0.001, 2.0);
    dx.number(kXOffsetEdit, m_dXOffset, m_dTextScale);
    dx.number(kYOffsetEdit, m_dYOffset, m_dTextScale);
    dx.radio(kAllDevicesRadio, m_nSelectMode);
}

void CNumberDeviceDlg::UpdateControlStates()
{
    // Row or column order and the two reversals are open only while sorting by coordinates.
    const bool byCoordinate = isChecked(kByCoordinateRadio) == 1;
    for (int id : {kRowsFirstRadio, kColumnsFirstRadio, kRevHorCheck, kRevVerCheck})
        enableItem(id, byCoordinate);
    // In loop mode devices are picked one by one, so the other two orders are closed.
    if (m_bLoopMode) {
        enableItem(kByCoordinateRadio, false);
        enableItem(kAlongCurveRadio, false);
    }
}

void CNumberDeviceDlg::onOK()
{
    if (!updateData(true))
        return;
    // updateData does not fetch the combo texts, so they are read here, before the save below
    // needs them.
    m_strLayer = CComboBoxUtil::GetSelectedItem(m_layerCombo);
    m_strTextStyle = CComboBoxUtil::GetSelectedItem(m_styleCombo);
    m_strLoopName = CComboBoxUtil::GetSelectedItem(m_loopCombo);
    const int nLoop = m_loopCombo.curSel();
    // Position 2 takes m_loopOwners[1]. Position 0, no selection or a position past the owners
    // gives a default identity, meaning no parent device.
    m_parent = nLoop > 0 && nLoop <= static_cast<int>(m_loopOwners.size()) ? m_loopOwners[nLoop - 1]
                                                                           : CDeviceIdentity();
    // Reached only after the exchange succeeded, so input that was refused or cancelled does not
    // replace the remembered values.
    Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    endDialog(kOk);
}
