/*
 * Edits an elbow, tee or cross through one shared set of fields. onInitDialog copies the fitting's
 * values out and adapts the caption and the second length to its class, and onOK hands the sizes
 * to that class's own Set. Values pass in both directions without a scale factor. SetLink must run
 * before the dialog opens, since the pointer is used unchecked from the start.
 */
#include "plan/tray/CEditLinkComponentDlg.h"

#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelTee.h"

#include "host/ui/DataExchange.h"

namespace {

constexpr int kLinkTypeEdit = 405;
constexpr int kLinkLengthEdit = 414;
constexpr int kLinkLength1Edit = 415;
constexpr int kLinkWidthEdit = 416;
constexpr int kLinkHeightEdit = 417;
constexpr int kLinkElevationEdit = 217;
constexpr int kLinkModelEdit = 393;
constexpr int kLinkCoverCheck = 413;
constexpr double kLinkSizeMin = 0.001;
constexpr double kLinkSizeMax = 99999999999.0;
constexpr double kLinkLengthMax = 999999999999.0;

} // namespace

CEditLinkComponentDlg::CEditLinkComponentDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CEditLinkComponentDlg::~CEditLinkComponentDlg() = default;

void CEditLinkComponentDlg::SetLink(OstrelLink* pLink) { m_pLink = pLink; }

bool CEditLinkComponentDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_strType = m_pLink->GetLinkType();
    enableItem(kLinkTypeEdit, false);
    m_dLength = m_pLink->GetLength();
    m_dLength1 = m_pLink->GetLength1();
    m_dWidth = m_pLink->GetWidth();
    m_dHeight = m_pLink->GetThickness();
    m_dElevation = m_pLink->GetElevation();
    m_nCover = m_pLink->GetHasCover() ? 1 : 0;
    m_strModel = m_pLink->GetSpec();
    if (OstrelTee::cast(m_pLink)) {
        setCaption(L"编辑三通");
    } else {
        setCaption(OstrelElbow::cast(m_pLink) ? L"编辑弯通" : L"编辑四通");
        // Elbows and crosses take a single length in onOK. Mirroring it gives the disabled field a
        // usable value for the range check that doDataExchange still applies to it.
        m_dLength1 = m_dLength;
        enableItem(kLinkLength1Edit, false);
    }
    updateData(false);
    return true;
}

void CEditLinkComponentDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kLinkTypeEdit, m_strType);
    dx.number(kLinkLengthEdit, m_dLength);
    dx.range(m_dLength, kLinkSizeMin, kLinkLengthMax);
    dx.number(kLinkLength1Edit, m_dLength1);
    dx.range(m_dLength1, kLinkSizeMin, kLinkSizeMax);
    dx.number(kLinkWidthEdit, m_dWidth);
    dx.range(m_dWidth, kLinkSizeMin, kLinkSizeMax);
    dx.number(kLinkHeightEdit, m_dHeight);
    dx.range(m_dHeight, kLinkSizeMin, kLinkSizeMax);
    dx.number(kLinkElevationEdit, m_dElevation);
    dx.text(kLinkModelEdit, m_strModel);
    dx.check(kLinkCoverCheck, m_nCover);
}

void CEditLinkComponentDlg::onOK()
{
    if (!updateData(true))
        return;
    m_pLink->SetSpec(m_strModel.c_str());
    m_pLink->SetElevation(m_dElevation);
    m_pLink->SetHasCover(m_nCover == 1);
    // Read after SetElevation, so that Set receives the centre as it stands with the new
    // elevation, not one fetched before the change.
    const cad::Point3d ptCenter = m_pLink->GetCenterPoint();
    // Type and angles cannot be edited here; they are read from the fitting and passed back so
    // that resizing keeps them. Only the tee branch uses m_dLength1.
    if (OstrelElbow* pElbow = OstrelElbow::cast(m_pLink))
        pElbow->Set(ptCenter, m_dLength, m_dWidth, m_dHeight, pElbow->GetElbowType(), pElbow->GetStartAngle(),
                    pElbow->GetSweepAngle());
    else if (OstrelTee* pTee = OstrelTee::cast(m_pLink))
        pTee->Set(ptCenter, m_dLength, m_dLength1, m_dWidth, m_dHeight, pTee->GetTeeType(), pTee->GetStartAngle());
    else if (OstrelCross* pCross = OstrelCross::cast(m_pLink))
        pCross->Set(ptCenter, m_dLength, m_dWidth, m_dHeight, pCross->GetStartAngle());
    endDialog(kOk);
}

bool CEditLinkComponentDlg::onKeepFocus() { return true; }
