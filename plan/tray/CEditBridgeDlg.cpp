/*
 * Fills a dialog from one run and writes the edited values back only on OK. SetBridge must come
 * before doModal, because onInitDialog reads the run through the stored pointer. The run holds
 * drawing units while the dialog shows real sizes, so loading and saving apply opposite
 * conversions with the same scale. Choosing another type replaces the size text, not the run
 * itself.
 */
#include "plan/tray/CEditBridgeDlg.h"

#include "plan/tray/CBridgeCatalogSpec.h"

#include "appcommon/CDataFormatUtility.h"
#include "appcommon/projectdb/CBridgeDbUtil.h"

#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgScaleUtil.h"

#include "entities/tray/OstrelBridge.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <vector>

namespace {

constexpr int kEditTypeCombo = 405;
constexpr int kEditSpecEdit = 394;
constexpr int kEditStartEdit = 409;
constexpr int kEditEndEdit = 412;
constexpr int kEditCoverCombo = 410;
constexpr int kEditFillRateEdit = 411;

} // namespace

CEditBridgeDlg::CEditBridgeDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kEditTypeCombo, cad::UiEvent::selChange, [this](cad::Notification&) { OnSelchangeType(); });
}

CEditBridgeDlg::~CEditBridgeDlg() = default;

void CEditBridgeDlg::SetBridge(OstrelBridge* pBridge, int nInfoScale)
{
    m_pBridge = pBridge;
    m_nScale = nInfoScale;
}

bool CEditBridgeDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    enableItem(kEditSpecEdit, false);
    m_strOwnName = m_strType = m_pBridge->GetName();
    m_strOwnSpec = m_strSpec = m_pBridge->GetSpec();
    // Drawing units times the scale give millimetres: 30 at scale 100 is 3000 mm, shown as 3 m,
    // and onOK turns 3 back into 30.
    m_dStartElevation = m_pBridge->GetStartElevation() * m_nScale / 1000.0;
    m_dEndElevation = m_pBridge->GetEndElevation() * m_nScale / 1000.0;
    m_nCover = m_pBridge->GetHasCover() ? 1 : 0;
    m_dFillRate = m_pBridge->GetFillRate();
    FillTypeCombo();
    updateData(false);
    return true;
}

void CEditBridgeDlg::FillTypeCombo()
{
    std::vector<CBridge> bridges;
    CBridgeDbUtil::GetBridges(false, bridges);
    bool bInCatalog = false;
    for (const CBridge& bridge : bridges) {
        m_typeCombo.addString(bridge.Name);
        bInCatalog = bInCatalog || CStringUtil::CompareNoCase(bridge.Name, m_strOwnName) == 0;
    }
    // A type missing from the catalog gets its own entry, so the run's present name stays
    // selectable. Clearing m_strOwnName makes OnSelchangeType look the size up for listed types,
    // this run's included; otherwise picking the own name brings back the run's own size.
    if (bInCatalog)
        m_strOwnName.clear();
    else
        m_typeCombo.addString(m_strOwnName);
}

void CEditBridgeDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kEditTypeCombo, m_typeCombo);
    dx.comboText(kEditTypeCombo, m_strType);
    dx.text(kEditSpecEdit, m_strSpec);
    dx.number(kEditStartEdit, m_dStartElevation, CDwgScaleUtil::kMostUnitsPerMetre);
    dx.number(kEditEndEdit, m_dEndElevation, CDwgScaleUtil::kMostUnitsPerMetre);
    dx.comboIndex(kEditCoverCombo, m_nCover);
    dx.number(kEditFillRateEdit, m_dFillRate);
    dx.range(m_dFillRate, 0.0, 1.0);
}

void CEditBridgeDlg::OnSelchangeType()
{
    if (!updateData(true))
        return;
    if (CStringUtil::CompareNoCase(m_strType, m_strOwnName) != 0)
        CBridgeCatalogSpec::Find(m_strType, m_strSpec);
    else
        m_strSpec = m_strOwnSpec;
    updateData(false);
}

void CEditBridgeDlg::onOK()
{
    if (!updateData(true))
        return;
    // All checks come before the first setter, so refused input leaves the run unchanged and the
    // dialog open.
    if (!CDataFormatUtility::IsWidthHeightText(m_strSpec)) {
        cad::MessageBox::show(L"宽高数据无效.");
        return;
    }
    double dWidth = 0, dHeight = 0;
    CDataFormatUtility::ParseWidthHeight(m_strSpec, dWidth, dHeight);
    // A typed width of 200 mm at scale 100 is stored as 2.
    m_pBridge->SetWidth(dWidth / m_nScale);
    m_pBridge->SetThickness(dHeight / m_nScale);
    m_pBridge->SetStartElevation(m_dStartElevation * 1000.0 / m_nScale);
    m_pBridge->SetEndElevation(m_dEndElevation * 1000.0 / m_nScale);
    m_pBridge->SetHasCover(m_nCover == 1);
    m_pBridge->SetFillRate(m_dFillRate);
    m_pBridge->SetName(m_strType.c_str());
    m_pBridge->SetSpec(m_strSpec.c_str());
    endDialog(kOk);
}

bool CEditBridgeDlg::onKeepFocus() { return true; }
