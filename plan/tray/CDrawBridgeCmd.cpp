/*
 * Draws chains of stacked trays from picked points. Execute shows the dialog, locks the document
 * and repeats DrawChain; each chain takes one copy of the dialog's values and converts the tiers
 * in m_tiers to drawing units. Per segment, NewSegment builds one unposted tray for each tier, the
 * jig supplies the end, and the trays are placed and posted. When linking is on, they are then
 * joined to the previous segment and to the trays they meet. Until they are posted the loop owns
 * the trays and has to delete them when it gives a segment up.
 */
#include "plan/tray/CDrawBridgeCmd.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CBridgeUtility.h"
#include "appcommon/CEntityUtility.h"
#include "common/base/CIniFileBatch.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "entities/tray/OstrelBridge.h"
#include "host/database/Database.h"
#include "host/geometry/Tol.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/ui/ResourceScope.h"
#include "plan/shell/PlanModelessWindows.h"
#include "plan/tray/CBridgeDlg.h"
#include "plan/tray/CBridgeLinkUtil.h"
#include "plan/tray/CBridgeOptions.h"
#include "plan/tray/CRectangleJig.h"

#include <algorithm>
#include <memory>

namespace {

constexpr double kNoShowWidth = -1.0;

void RemoveIds(cad::ObjectIdArray& ids, const cad::ObjectIdArray& gone)
{
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [&gone](const cad::ObjectId& id) {
                                 return std::find(gone.begin(), gone.end(), id) != gone.end();
                             }),
              ids.end());
}

// Band positions of two runs, each way (the runs must open).
bool ReadBandPositions(const cad::ObjectId& pId, const cad::ObjectId& qId, int& nPQ, int& nQP)
{
    OstrelBridge* pP = nullptr;
    OstrelBridge* pQ = nullptr;
    // Whichever run opened is closed again on each path, and the two positions stay unset when the
    // result is false, so callers test the result first.
    if (cad::openObject(pP, pId, cad::OpenMode::forRead) != cad::Status::ok)
        return false;
    const bool bOpened = cad::openObject(pQ, qId, cad::OpenMode::forRead) == cad::Status::ok;
    if (bOpened) {
        nPQ = CBridgeLinkUtil::GetBandPosition(pP, pQ);
        nQP = CBridgeLinkUtil::GetBandPosition(pQ, pP);
        pQ->close();
    }
    pP->close();
    return bOpened;
}

// The level runs perpendicular to the run: those that it crosses (cross
// candidates) and those that end in its band or in whose band it ends
// (tee candidates).
void FindCrossingCandidates(const cad::ObjectId& id, const cad::ObjectIdArray& others, cad::ObjectIdArray& teeIds,
                            cad::ObjectIdArray& crossIds)
{
    OstrelBridge* pBridge = nullptr;
    if (cad::openObject(pBridge, id, cad::OpenMode::forRead) != cad::Status::ok)
        return;
    for (const cad::ObjectId& otherId : others) {
        OstrelBridge* pOther = nullptr;
        if (cad::openObject(pOther, otherId, cad::OpenMode::forRead) != cad::Status::ok)
            continue;
        if (CBridgeLinkUtil::GetRelation(pBridge, pOther) == CBridgeLinkUtil::kPerpendicular) {
            const int f = CBridgeLinkUtil::GetBandPosition(pBridge, pOther);
            const int g = CBridgeLinkUtil::GetBandPosition(pOther, pBridge);
            // Both positions are needed to tell the cases apart: through both ways is a cross, in
            // the band one way and through the other way is a tee. Other pairs, such as in the
            // band both ways, go into neither list.
            if (f == CBridgeLinkUtil::kThroughBand && g == CBridgeLinkUtil::kThroughBand)
                crossIds.push_back(otherId);
            else if ((f == CBridgeLinkUtil::kInBand && g == CBridgeLinkUtil::kThroughBand) ||
                     (g == CBridgeLinkUtil::kInBand && f == CBridgeLinkUtil::kThroughBand))
                teeIds.push_back(otherId);
        }
        pOther->close();
    }
    pBridge->close();
}

// Tries the fitting between each piece and the candidate until one is
// built; the piece then gives way to its parts after the fitting.
template <class Accept, class Build>
bool FitFirstPiece(cad::ObjectIdArray& pieces, const cad::ObjectId& candidate, Accept accept, Build build)
{
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (!accept(pieces[k], candidate))
            continue;
        cad::ObjectIdArray parts;
        // A refused build leaves the list as it was, and the next piece is tried.
        if (!build(cad::ObjectIdArray{pieces[k], candidate}, parts))
            continue;
        // Later candidates must meet the run as it now stands, not the piece before fitting. With
        // pieces {A, B}, a fitting on A that returns {A1, A2} leaves {B, A1, A2}. The function
        // returns right after this change, so the loop never goes on over an altered list.
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(k));
        pieces.insert(pieces.end(), parts.begin(), parts.end());
        return true;
    }
    return false;
}

// The module's tray dialog, created in its slot on first use; null when its
// resource is missing.
CBridgeDlg* BridgeDialog()
{
    std::unique_ptr<cad::Dialog>& slot = PlanModelessWindows::Instance().m_pBridgeDlg;
    if (!slot) {
        auto pDialog = std::make_unique<CBridgeDlg>();
        // The slot stays empty on failure, so the next request makes a new attempt.
        if (!pDialog->create())
            return nullptr;
        slot = std::move(pDialog);
    }
    return static_cast<CBridgeDlg*>(slot.get());
}

void DeleteUnposted(const std::vector<OstrelBridge*>& bridges)
{
    // Only trays not yet handed to PostToModelSpace may come here.
    for (OstrelBridge* pBridge : bridges)
        delete pBridge;
}

// A tier without width or height (a "0*0" row of the settings file or of a
// catalog written elsewhere) would post a tray of no size and an elbow of
// none: it is left out, and the command line says so.
void SkipTiersWithoutSize(std::vector<CBridgeTier>& tiers)
{
    std::vector<CBridgeTier> drawable;
    // The message counts rows from 1 in the list as given, not among the tiers kept: with a bad
    // second tier out of three, it names row 2.
    for (size_t row = 0; row < tiers.size(); ++row) {
        const CBridgeTier& tier = tiers[row];
        if (tier.Width > 0.0 && tier.Height > 0.0)
            drawable.push_back(tier);
        else
            CRefusalUtil::Print(cad::format(L"\n第%d行桥架的宽高为%g*%g, 不能绘制, 已跳过.", static_cast<int>(row + 1),
                                            tier.Width, tier.Height),
                                cad::format(L"the tier of row %d was not drawn: its width or height is not above 0",
                                            static_cast<int>(row + 1)));
    }
    tiers = std::move(drawable);
}

// The same point picked again (a double click) ends no segment.
bool IsRepeatedPoint(const cad::Point3d& ptPrevious, const cad::Point3d& ptPicked)
{
    // The distance is measured in plan, so two picks that differ only in z also count as one
    // point.
    return CGePointUtil::Get2dDistance(ptPrevious, ptPicked) <= cad::Tol::global().equalPoint();
}

} // namespace

CDrawBridgeCmd::~CDrawBridgeCmd() = default;

void CDrawBridgeCmd::Execute()
{
    int nScale = 1;
    int nLabelScale = 1;
    // All sizes are later divided by nScale, so a drawing without a scale is turned away before
    // the dialog shows or the lock is taken.
    if (!CDwgScaleUtil::GetScale(nScale, nLabelScale, cad::workingDatabase())) {
        CDwgScaleUtil::RefuseWithoutScale(L"\n绘图比例未设置,请设置绘图比例后重试.");
        return;
    }
    // The dialog, the tray options and each fitting read the settings file;
    // this run reads it once and writes it once, if a value changed.
    const CIniFileBatch settings(CAppDirectoryUtility::GetIniFilePath());
    CBridgeDlg* pDialog = nullptr;
    {
        // The inner block ends the resource scope before any prompting starts.
        cad::ResourceScope resources(cad::thisModuleResources());
        pDialog = BridgeDialog();
    }
    if (!pDialog)
        return;
    pDialog->show(true);
    CEntityUtility::LockCurrentDocument();
    // True from DrawChain asks for another chain: after refused input, when no tier can be drawn,
    // or when a tee has ended the chain. False ends the command: no dialog, no start point, or a
    // segment given up in the jig.
    while (DrawChain(nScale))
        ;
    CEntityUtility::UnlockCurrentDocument();
    pDialog->show(false);
}

bool CDrawBridgeCmd::DrawChain(int nScale)
{
    CBridgeDlg* pDialog = BridgeDialog();
    cad::Point3d ptStart;
    if (!pDialog || !CGetPointUtil::GetPoint(L"\n输入起点: ", ptStart))
        return false;
    // Checked after the pick, because the dialog is modeless and can change while the prompt
    // waits. A refusal only leads back to the start point prompt.
    if (!pDialog->CheckInput())
        return true;
    const CBridgeDrawParams params = pDialog->GetDrawParams();
    // Refilled for each chain, since the conversion below works in place and would otherwise
    // divide the same sizes twice.
    m_tiers = params.Tiers;
    SkipTiersWithoutSize(m_tiers);
    if (m_tiers.empty()) {
        cad::printToCommandLine(L"\n没有可绘制的桥架层.");
        return true;
    }
    const double dHorOffset = params.HorOffset / nScale;
    const double dVerOffset = params.VerOffset / nScale;
    // Width and height come in millimetres, elevation in metres, hence the extra factor. At nScale
    // 100 a width of 200 becomes 2, and an elevation of 3 becomes 3 * 1000 / 100 = 30.
    for (CBridgeTier& tier : m_tiers) {
        tier.Width /= nScale;
        tier.Height /= nScale;
        tier.Elevation = tier.Elevation * 1000 / nScale;
    }
    const std::wstring strLayer = CBridgeLinkUtil::GetBridgeLayerName();
    CBridgeOptions options;
    // Set before Load so that it acts as the default for a missing key in place of the class's
    // 2000; set afterwards, it would overwrite the stored value.
    options.SegLength = 0.0;
    options.Load();
    cad::ObjectIdArray previousIds;
    while (true) {
        const std::vector<OstrelBridge*> bridges = NewSegment(options, nScale, params.VerAlignment, dVerOffset);
        // The check for empty m_tiers above ensures at least one tray here, which the use of
        // pWidest below relies on.
        const OstrelBridge* pWidest = CBridgeUtility::GetWidestBridge(bridges);
        cad::Point3d ptPicked, ptCenterStart, ptCenterEnd;
        CRectangleJig jig;
        if (!jig.DoIt(ptStart, params.HorAlignment, dHorOffset, pWidest->GetWidth(), ptPicked, ptCenterStart,
                      ptCenterEnd)) {
            DeleteUnposted(bridges);
            return false;
        }
        if (IsRepeatedPoint(ptStart, ptPicked)) {
            DeleteUnposted(bridges);
            // The start point stays, and the next pass builds a new set of trays to replace those
            // just deleted.
            continue;
        }
        cad::ObjectIdArray currentIds;
        for (OstrelBridge* pBridge : bridges) {
            pBridge->SetStartPoint(ptCenterStart, false);
            pBridge->SetEndPoint(ptCenterEnd, false);
            const cad::ObjectId id = CDwgDatabaseUtil::PostToModelSpace(pBridge, strLayer.c_str());
            // A tray without an id is left out, so the linking below sees only trays that were
            // posted.
            if (!id.isNull())
                currentIds.push_back(id);
        }
        if (params.AutoAddLink) {
            // The first segment of a chain has nothing before it and gets no elbow.
            if (!previousIds.empty()) {
                cad::ObjectIdArray pairIds = currentIds;
                pairIds.insert(pairIds.end(), previousIds.begin(), previousIds.end());
                CBridgeLinkUtil::AddElbows(pairIds, strLayer.c_str(), kNoShowWidth);
            }
            // A tee ends the chain here, and the command asks for a new start point; a cross alone
            // lets the chain go on.
            if (!LinkToCrossingTrays(currentIds, previousIds, strLayer.c_str(), kNoShowWidth))
                return true;
        }
        // Replaced rather than extended: elbows join direct neighbours only, and older segments of
        // the chain become ordinary candidates for tees and crosses.
        previousIds = currentIds;
        // The next segment starts at the picked point, not at the centre line's end, because the
        // jig applies alignment and offset to the picked line again.
        ptStart = ptPicked;
    }
}

std::vector<OstrelBridge*> CDrawBridgeCmd::NewSegment(const CBridgeOptions& options, int nScale, int nVerAlignment,
                                                      double dVerOffset) const
{
    std::vector<OstrelBridge*> bridges;
    for (const CBridgeTier& tier : m_tiers) {
        auto* pBridge = new OstrelBridge();
        pBridge->SetName(tier.Name.c_str());
        pBridge->SetMaterialName(tier.MaterialName.c_str());
        pBridge->SetSpec(tier.Spec.c_str());
        pBridge->SetUnit(tier.Unit.c_str());
        pBridge->SetFormula(tier.Formula.c_str());
        pBridge->SetRemark(tier.Remark.c_str());
        // These points serve only to carry the elevation; the position in plan follows from the
        // jig in DrawChain.
        const cad::Point3d ptAtElevation(0.0, 0.0, tier.Elevation);
        pBridge->SetStartPoint(ptAtElevation, true);
        pBridge->SetEndPoint(ptAtElevation, true);
        pBridge->SetWidth(tier.Width);
        pBridge->SetThickness(tier.Height);
        pBridge->SetHasCover(tier.HasCover);
        pBridge->SetFillRate(tier.FillRate);
        // The segment length is scaled like the tray sizes, while the two line widths below are
        // passed on as stored.
        pBridge->SetSegLength(options.SegLength / nScale);
        pBridge->SetCenterLineWidth(options.CenterLineWidth);
        pBridge->SetLineWidth(options.LineWidth);
        pBridge->SetHasBreakLine(options.ShowSegLine);
        pBridge->SetIsDrawCenterLine(options.ShowCenterLine);
        pBridge->SetCenterLineColorIndex(options.CenterLineColorIndex);
        // The stored elevation is the tray's bottom; a positive offset lowers it.
        const double z = pBridge->GetStartElevation() - dVerOffset;
        // Alignment 0 puts the tray's bottom at the given height, 1 its middle, any other value
        // its top. With elevation 30, offset 0.5 and height 2, z is 29.5 and the bottom ends at
        // 29.5, 28.5 or 27.5.
        const double dDrop = nVerAlignment == 0 ? 0.0 : nVerAlignment == 1 ? tier.Height / 2 : tier.Height;
        pBridge->SetConstElevation(z - dDrop);
        bridges.push_back(pBridge);
    }
    // The caller takes over these trays and either posts or deletes them.
    return bridges;
}

bool CDrawBridgeCmd::LinkToCrossingTrays(const cad::ObjectIdArray& currentIds, const cad::ObjectIdArray& previousIds,
                                         const wchar_t* szLayerName, double dShowWidth)
{
    // One tee on any tier clears this, but the loop still goes through the remaining tiers, so
    // they get their fittings too.
    bool bNoTee = true;
    cad::ObjectIdArray others;
    CSelectUtil::Select(OstrelBridge::desc(), others);
    // The segment's own trays and their direct neighbours, which AddElbows has already dealt with,
    // must not turn up as candidates.
    RemoveIds(others, currentIds);
    RemoveIds(others, previousIds);
    // Positions are read afresh for each piece, since an earlier fitting may have cut the run. The
    // test is wider than in FindCrossingCandidates: one side in the band is enough as long as the
    // other is not outside, so in the band both ways passes here.
    const auto teeFits = [](const cad::ObjectId& pieceId, const cad::ObjectId& teeId) {
        int u = 0;
        int w = 0;
        return ReadBandPositions(teeId, pieceId, u, w) &&
               ((u == CBridgeLinkUtil::kInBand && w != CBridgeLinkUtil::kOutsideBand) ||
                (w == CBridgeLinkUtil::kInBand && u != CBridgeLinkUtil::kOutsideBand));
    };
    // For crosses no position is tested beforehand; the result of AddCross decides whether a piece
    // fits.
    const auto anyPiece = [](const cad::ObjectId&, const cad::ObjectId&) { return true; };
    const auto addTee = [&](const cad::ObjectIdArray& pair, cad::ObjectIdArray& parts) {
        return CBridgeLinkUtil::AddTee(pair, parts, szLayerName, dShowWidth);
    };
    const auto addCross = [&](const cad::ObjectIdArray& pair, cad::ObjectIdArray& parts) {
        return CBridgeLinkUtil::AddCross(pair, parts, szLayerName, dShowWidth);
    };
    for (const cad::ObjectId& id : currentIds) {
        cad::ObjectIdArray pieces{id};
        cad::ObjectIdArray teeIds;
        cad::ObjectIdArray crossIds;
        // Candidates are found once, against the whole run, before any fitting divides it into
        // pieces.
        FindCrossingCandidates(id, others, teeIds, crossIds);
        // Tees come first, and the crosses then work on the pieces they leave.
        for (const cad::ObjectId& teeId : teeIds)
            if (FitFirstPiece(pieces, teeId, teeFits, addTee))
                bNoTee = false;
        for (const cad::ObjectId& crossId : crossIds) {
            // A fitting that returns no parts can use up the last piece, and then nothing is left
            // to cross.
            if (pieces.empty())
                break;
            // The result is dropped on purpose, as only tees count for the return value.
            FitFirstPiece(pieces, crossId, anyPiece, addCross);
        }
    }
    return bNoTee;
}
