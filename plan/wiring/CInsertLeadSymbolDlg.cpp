/*
 * Moves the values of one lead symbol between a parameter object, the dialog's members and its
 * controls. The caller sets the parameters and the mode before showing the dialog; opening fills
 * the members from the parameters or the INI file, and OK copies them back for the caller to
 * fetch. The link type governs the rest: it decides which controls are enabled and where the lists
 * come from, and a change runs down from link type to material to size.
 */
#include "plan/wiring/CInsertLeadSymbolDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CBridgeDbUtil.h"
#include "appcommon/projectdb/CPipeDbUtil.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"

#include "host/ui/DataExchange.h"
#include "host/ui/EditBox.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kLeadDistanceEdit = 252;
constexpr int kLeadStartElevationEdit = 251;
constexpr int kLeadEndElevationEdit = 253;
constexpr int kLeadLinkTypeCombo = 615;
constexpr int kLeadMaterialTypeCombo = 616;
constexpr int kLeadSpecCombo = 617;
constexpr int kLeadWireCountEdit = 618;
constexpr int kLeadShowLinkLineCheck = 627;
const wchar_t* const kInsertLeadSection = L"InsertLeadSymbolDlg";

} // namespace

CInsertLeadSymbolDlg::CInsertLeadSymbolDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kLeadLinkTypeCombo, cad::UiEvent::selChange, [this](cad::Notification&) { OnLinkTypeChanged(); });
    bind(kLeadMaterialTypeCombo, cad::UiEvent::selChange, [this](cad::Notification&) { OnMaterialTypeChanged(); });
}

CInsertLeadSymbolDlg::~CInsertLeadSymbolDlg() = default;

// Loading and saving share this one table, so their key names and types cannot drift apart. The
// entries are tied to the members: Load fills them and Save reads them. The elevations have no key
// because an insertion takes them from the picked points.
CIniKeyTable CInsertLeadSymbolDlg::Keys()
{
    CIniKeyTable keys(kInsertLeadSection);
    keys.Number(L"dRelativeDist", m_dDistance, 2)
        .Integer(L"LinkType", m_nLinkType)
        .Text(L"MaterialType", m_strMaterialType)
        .Text(L"MaterialSpec", m_strMaterialSpec)
        .Integer(L"iPipeCount", m_nWireCount)
        .Integer(L"bShowLinkLine", m_nShowLinkLine);
    return keys;
}

bool CInsertLeadSymbolDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Ties the combo members to their controls, which the list calls below depend on.
    updateData(false);
    m_linkTypeCombo.resetContent();
    // The position in this list is the link type itself: 0 for 无, 1 for 线槽, 2 for 保护管. Reordering
    // the entries would change the meaning of stored values.
    for (const wchar_t* szType : {L"无", L"线槽", L"保护管"})
        m_linkTypeCombo.addString(szType);
    m_dStartElevation = m_param.m_dStartElevation;
    m_dEndElevation = m_param.m_dEndElevation;
    if (m_bEditMode) {
        m_dDistance = m_param.m_dRelativeDistance;
        m_nLinkType = m_param.m_nLinkType;
        m_strMaterialType = m_param.m_strMaterialType;
        m_strMaterialSpec = m_param.m_strMaterialSpec;
        m_nWireCount = m_param.m_nPipeCount;
        m_nShowLinkLine = m_param.m_bShowLinkLine ? 1 : 0;
    } else {
        LoadInsertDefaults();
        for (const int id : {kLeadStartElevationEdit, kLeadEndElevationEdit})
            if (auto* pEdit = controlAs<cad::EditBox>(id))
                pEdit->setReadOnly(true);
    }
    EnableByLinkType();
    FillMaterialTypes();
    // Nothing is chosen in the material list yet: the size list starts
    // empty and the size shows as text.
    m_specCombo.resetContent();
    m_linkTypeCombo.setCurSel(m_nLinkType);
    m_materialTypeCombo.setCurSel(m_materialTypeCombo.findStringExact(-1, m_strMaterialType));
    m_specCombo.setText(m_strMaterialSpec);
    // The second pass shows the numbers and the check box state that were set after the first one.
    updateData(false);
    return true;
}

void CInsertLeadSymbolDlg::LoadInsertDefaults()
{
    Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    // The value is used as a list position, so one outside 0 to 2 falls back to 0; a 5 in the
    // file, for example, selects 无.
    if (m_nLinkType < 0 || m_nLinkType > 2)
        m_nLinkType = 0;
}

void CInsertLeadSymbolDlg::SaveInsertDefaults()
{
    Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
}

void CInsertLeadSymbolDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kLeadLinkTypeCombo, m_linkTypeCombo);
    dx.control(kLeadMaterialTypeCombo, m_materialTypeCombo);
    dx.control(kLeadSpecCombo, m_specCombo);
    dx.number(kLeadDistanceEdit, m_dDistance);
    dx.number(kLeadStartElevationEdit, m_dStartElevation);
    dx.number(kLeadEndElevationEdit, m_dEndElevation);
    dx.number(kLeadWireCountEdit, m_nWireCount);
    // Follows the exchange of the count because it tests the value just read. 0 and 1000 are both
    // still accepted.
    dx.range(m_nWireCount, 0, 1000);
    dx.check(kLeadShowLinkLineCheck, m_nShowLinkLine);
}

bool CInsertLeadSymbolDlg::onKeepFocus() { return true; }

// Type 0 disables material, size and count; type 1 enables the material alone; type 2 enables all
// three.
void CInsertLeadSymbolDlg::EnableByLinkType()
{
    if (cad::Control* pMaterial = control(kLeadMaterialTypeCombo))
        pMaterial->enable(m_nLinkType != 0);
    for (const int id : {kLeadSpecCombo, kLeadWireCountEdit})
        if (cad::Control* pControl = control(id))
            pControl->enable(m_nLinkType == 2);
}

void CInsertLeadSymbolDlg::FillMaterialTypes()
{
    m_materialTypeCombo.resetContent();
    if (m_nLinkType == 1) {
        std::vector<CBridge> bridges;
        CBridgeDbUtil::GetBridges(false, bridges);
        for (const CBridge& bridge : bridges)
            m_materialTypeCombo.addString(bridge.Name);
    } else if (m_nLinkType == 2) {
        std::vector<CPipe> pipes;
        CPipeDbUtil::GetPipes(false, pipes);
        for (const CPipe& pipe : pipes)
            m_materialTypeCombo.addString(pipe.Name);
    } else {
        // One empty entry gives ChooseFirstMaterial something to select, and the material becomes
        // empty with it.
        m_materialTypeCombo.addString(L"");
    }
}

// Reads the material from its list, so that list must be filled and its entry selected first. Tray
// sizes are filtered by name here, while for pipes the query does it.
void CInsertLeadSymbolDlg::FillSpecs()
{
    m_specCombo.resetContent();
    const std::wstring strType = m_materialTypeCombo.curSel() >= 0
                                     ? m_materialTypeCombo.itemText(m_materialTypeCombo.curSel())
                                     : std::wstring();
    if (m_nLinkType == 1) {
        std::vector<CBridge> bridges;
        CBridgeDbUtil::GetBridges(false, bridges);
        for (const CBridge& bridge : bridges)
            if (bridge.Name == strType)
                m_specCombo.addString(bridge.Spec);
    } else if (m_nLinkType == 2) {
        std::vector<CPipe> pipes;
        CPipeDbUtil::GetPipesByName(strType, pipes);
        for (const CPipe& pipe : pipes)
            m_specCombo.addString(pipe.Spec);
    }
}

void CInsertLeadSymbolDlg::ReadChoices()
{
    // With nothing selected the position is negative and becomes type 0.
    m_nLinkType = std::max(0, m_linkTypeCombo.curSel());
    m_strMaterialType =
        m_materialTypeCombo.curSel() >= 0 ? m_materialTypeCombo.itemText(m_materialTypeCombo.curSel()) : L"";
    // Taken as text and not by selection, because onInitDialog shows a stored size while the size
    // list is still empty; a selection would lose it.
    m_strMaterialSpec = m_specCombo.text();
}

void CInsertLeadSymbolDlg::ChooseFirstMaterial()
{
    FillMaterialTypes();
    m_materialTypeCombo.setCurSel(m_materialTypeCombo.count() > 0 ? 0 : -1);
    m_strMaterialType = m_materialTypeCombo.count() > 0 ? m_materialTypeCombo.itemText(0) : L"";
}

void CInsertLeadSymbolDlg::ChooseFirstSpec()
{
    // When the material has no sizes, the member keeps its earlier value until ReadChoices next
    // takes the combo's text.
    FillSpecs();
    if (m_specCombo.count() > 0) {
        m_specCombo.setCurSel(0);
        m_strMaterialSpec = m_specCombo.itemText(0);
    }
}

// The order matters: enabling and filling go by m_nLinkType, which ReadChoices brings up to date,
// and the sizes depend on the material chosen before them. Going from 1 to 2 replaces the tray
// names with pipe names, selects the first pipe and then its first size.
void CInsertLeadSymbolDlg::OnLinkTypeChanged()
{
    ReadChoices();
    EnableByLinkType();
    ChooseFirstMaterial();
    ChooseFirstSpec();
}

void CInsertLeadSymbolDlg::OnMaterialTypeChanged()
{
    ReadChoices();
    if (m_nLinkType == 1 || m_nLinkType == 2)
        ChooseFirstSpec();
}

void CInsertLeadSymbolDlg::onOK()
{
    if (!updateData(true))
        return;
    // Needed besides updateData, which attaches the three combos but does not carry their choices
    // into the members.
    ReadChoices();
    m_param.m_dRelativeDistance = m_dDistance;
    m_param.m_dStartElevation = m_dStartElevation;
    m_param.m_dEndElevation = m_dEndElevation;
    m_param.m_strMaterialType = m_strMaterialType;
    m_param.m_strMaterialSpec = m_strMaterialSpec;
    m_param.m_nPipeCount = m_nWireCount;
    m_param.m_nLinkType = static_cast<std::uint16_t>(m_nLinkType);
    m_param.m_bShowLinkLine = m_nShowLinkLine == 1;
    // Editing an existing symbol leaves the defaults for the next insertion as they were.
    if (!m_bEditMode)
        SaveInsertDefaults();
    endDialog(kOk);
}
