// A test module over the application common library's services on the
// entity module's classes, linked as the system's modules link both: tray
// runs grouped, split at a crossing, joined and linked to a point; conduit
// paths and cables fitted to device blocks; axis-grid lookups. Commands make
// the entities from the answers they read and print "[appentities] ..."
// lines for the end-to-end tests.

#include "appcommon/CBridgeUtility.h"
#include "appcommon/CEntityUtility.h"
#include "appcommon/CPipeUtil.h"
#include "appcommon/CRdAxisGridUtil.h"

#include "CommandModuleEntry.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"

#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelRdAxisGrid.h"
#include "entities/tray/OstrelBridge.h"

#include "host/database/ObjectGuard.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Reads picks, points and numbers from the command line, hands them to the application library's
// tray, conduit, cable and axis-grid utilities and prints what came back. Commands that make an
// entity post it to model space, and later commands reach it again by a pick or a selection, so
// the drawing is what they share; no variable is kept between them. Whatever a command opens must
// be printed while it is open and closed before the command ends, through a guard for one object
// or a closing call for a list. The entry point at the end ties the command names to the
// functions.
const wchar_t* const kGroup = L"APPENTITIESPROBE";

std::wstring Handle(const cad::DbObject* pObj) { return pObj->objectId().handle().toString(); }

void PrintRun(const OstrelBridge* pRun)
{
    const cad::Point3d start = pRun->GetStartPoint(), end = pRun->GetEndPoint();
    cad::print(L"\n[appentities]   run %s %.1f,%.1f,%.1f to %.1f,%.1f,%.1f colour %d", Handle(pRun).c_str(), start.x,
               start.y, start.z, end.x, end.y, end.z, pRun->colorIndex());
}

// Reads the runs through their raw pointers, so call it while the groups are still open. Zero
// groups print just the heading with 0.
void PrintGroups(const wchar_t* szWhat, const CBridgeUtility::BridgeGroups& groups)
{
    cad::print(L"\n[appentities] %d %s", static_cast<int>(groups.size()), szWhat);
    for (const CBridgeUtility::BridgeList& group : groups) {
        cad::print(L"\n[appentities] group of %d", static_cast<int>(group.size()));
        for (const OstrelBridge* pRun : group)
            PrintRun(pRun);
    }
    cad::print(L"\n");
}

void PrintMade(const wchar_t* szWhat, const cad::ObjectId& id)
{
    // A null id means nothing was made; it is reported here because there is no run to open.
    if (id.isNull()) {
        cad::print(L"\n[appentities] %s none\n", szWhat);
        return;
    }
    const cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forRead);
    cad::print(L"\n[appentities] %s %s on %s", szWhat, id.handle().toString().c_str(), run->layer().c_str());
    PrintRun(run.object());
    cad::print(L"\n");
}

// A tray run between two points (their z the elevations) of a width.
void MakeRun()
{
    cad::Point3d start, end;
    double width = 0.0;
    // The conditions stop at the first prompt not answered normally. The run is allocated after
    // all three answers are in, so a cancelled command has nothing to free.
    if (cad::getPoint(nullptr, L"\n起点: ", start) != cad::rt::normal ||
        cad::getPoint(&start, L"\n终点: ", end) != cad::rt::normal || cad::getReal(L"\n宽度: ", width) != cad::rt::normal)
        return;
    auto* pRun = new OstrelBridge();
    pRun->SetStartPoint(start, true);
    pRun->SetEndPoint(end, true);
    pRun->SetWidth(width);
    cad::print(L"\n[appentities] run %s\n", CDwgDatabaseUtil::PostToModelSpace(pRun).handle().toString().c_str());
}

// The runs selected, grouped by plan direction and coloured by group.
void GroupRuns()
{
    CBridgeUtility::BridgeList runs;
    if (!CBridgeUtility::SelectBridgesForWrite(runs, L"\n选择桥架: "))
        return;
    const CBridgeUtility::BridgeGroups groups = CBridgeUtility::GroupParallelBridges(runs);
    // The colour is written before the groups are printed, because PrintRun shows colorIndex();
    // the other way round the lines would carry the old colours. This is also why the runs were
    // selected for write.
    CBridgeUtility::ColorGroups(groups, false);
    PrintGroups(L"groups", groups);
    // Only the flat list is closed. The groups refer to the runs taken from it, so they must not
    // be used after this.
    CBridgeUtility::CloseBridges(runs);
}

// Two bundles split where they cross, each arm coloured apart.
void SplitCrossing()
{
    // Two id lists are made up front, one for each bundle. Keeping ids through both prompts means
    // no run is held open while the user selects, and cancelling the second selection leaves
    // nothing to close.
    CBridgeUtility::IdGroups ids(2);
    if (!CBridgeUtility::SelectBridgeIds(ids[0], L"\n选择第一组线槽:") ||
        !CBridgeUtility::SelectBridgeIds(ids[1], L"\n选择第二组线槽:"))
        return;
    CBridgeUtility::BridgeGroups groups;
    CBridgeUtility::OpenBridgeGroups(ids, groups, cad::OpenMode::forWrite);
    const CBridgeUtility::BridgeGroups arms = CBridgeUtility::SplitGroupsAtCrossing(groups);
    CBridgeUtility::ColorGroups(arms, false);
    PrintGroups(L"arms", arms);
    // When the split gives arms, those lists stand for the open runs; when it gives none, the runs
    // opened above are still held by groups and are closed from there.
    CBridgeUtility::CloseBridgeGroups(arms.empty() ? groups : arms);
}

bool PickRun(const wchar_t* szPrompt, cad::ObjectId& id)
{
    // The order matters: the class pointer is tested before it is used. A pick of some other kind
    // of entity counts as a failed pick and ends the calling command.
    return CEntityUtility::PickEntityId(szPrompt, id) && id.objectClass() &&
           id.objectClass()->isDerivedFrom(OstrelBridge::desc());
}

void JoinRuns()
{
    cad::ObjectId first, second;
    if (!PickRun(L"\n第一个桥架: ", first) || !PickRun(L"\n第二个桥架: ", second))
        return;
    CBridgeUtility::BridgeList runs;
    // Both runs are needed, since runs[0] and runs[1] are read below. If just one of them opens,
    // that one is closed here before leaving.
    if (!CBridgeUtility::OpenBridges({first, second}, runs, cad::OpenMode::forRead) || runs.size() != 2)
        return CBridgeUtility::CloseBridges(runs);
    const cad::ObjectId joined = CBridgeUtility::CreateConnectingBridge(runs[0], runs[1]);
    CBridgeUtility::CloseBridges(runs);
    PrintMade(L"joined", joined);
}

void LinkPointToRun()
{
    cad::ObjectId id;
    cad::Point3d pt;
    if (!PickRun(L"\n选择桥架: ", id) || cad::getPoint(nullptr, L"\n引入点: ", pt) != cad::rt::normal)
        return;
    cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forWrite);
    if (!run)
        return;
    const cad::ObjectId link = CBridgeUtility::LinkPointToBridge(run.object(), pt);
    PrintRun(run.object());
    // Closed ahead of the end of the scope, after its own line is printed, so that the write
    // opening is not still held while PrintMade opens the link.
    run.close();
    PrintMade(L"link", link);
}

// Vertices read until Enter (two at least).
bool GetVertices(cad::Point3dArray& points)
{
    cad::Point3d pt;
    // The first vertex has no base point; later ones are drawn from the vertex before. Any answer
    // other than a point ends the loop and keeps the vertices read so far.
    while (cad::getPoint(points.empty() ? nullptr : &points.back(), L"\n顶点: ", pt) == cad::rt::normal)
        points.push_back(pt);
    return points.size() >= 2;
}

// A conduit path or cable through the vertices, its ends fitted to the
// blocks picked for them (Enter for none).
template <class Curve, class Fit>
void DrawAndFit(const wchar_t* szWhat, Fit&& fit)
{
    cad::Point3dArray points;
    if (!GetVertices(points))
        return;
    // The constructor takes the first two vertices, which GetVertices has assured, and the loop
    // appends the others in plan, without their z. With four points, 0 and 1 go to the constructor
    // and 2 and 3 are appended.
    auto* pCurve = new Curve(points[0], points[1]);
    for (std::size_t i = 2; i < points.size(); ++i)
        pCurve->AppendVert(points[i].convert2d(), 0.0);
    const cad::ObjectId id = CDwgDatabaseUtil::PostToModelSpace(pCurve);
    cad::ObjectId startBlock, endBlock;
    // The results of both picks are ignored, so fit is called for either end even when no block
    // was picked. The curve is reopened by id only after the picks, so it is not held open for
    // write during the prompts.
    CEntityUtility::PickEntityId(L"\n起点设备: ", startBlock);
    CEntityUtility::PickEntityId(L"\n终点设备: ", endBlock);
    cad::ObjectGuard<Curve> curve(id, cad::OpenMode::forWrite);
    if (!curve)
        return;
    // The flag tells the ends apart, true for the start and false for the end. The printed
    // coordinates are the points fit returns.
    const cad::Point3d start = fit(curve.object(), true, startBlock);
    const cad::Point3d end = fit(curve.object(), false, endBlock);
    cad::print(L"\n[appentities] %s %s from %.3f,%.3f to %.3f,%.3f, %d vertices\n", szWhat, Handle(curve.object()).c_str(),
               start.x, start.y, end.x, end.y, static_cast<int>(curve->GetVerts().size()));
}

void DrawConduit() { DrawAndFit<OstrelCablePath>(L"conduit", &CPipeUtil::MovePathEndToBlock); }

void DrawCable() { DrawAndFit<OstrelCable>(L"cable", &CPipeUtil::TrimCableEndToBlock); }

// Axes at the positions listed ("0,8000,16000"), the horizontal ones named
// 1, 2, ..., the vertical ones A, B, ...
std::vector<CAxisNameValue> Axes(const std::wstring& strPositions, bool bLetters)
{
    std::vector<std::wstring> positions;
    CStringUtil::Split(strPositions, L",", positions, false);
    std::vector<CAxisNameValue> axes;
    for (const std::wstring& position : positions) {
        // The name is taken from the number of axes made so far, before this one is added.
        // "0,8000,16000" therefore gives 1, 2, 3 or, with letters, A, B, C.
        const std::wstring name = bLetters ? std::wstring(1, static_cast<wchar_t>(L'A' + axes.size()))
                                           : std::to_wstring(axes.size() + 1);
        axes.emplace_back(name.c_str(), CConvertUtil::ToDouble(position));
    }
    return axes;
}

void MakeAxisGrid()
{
    std::wstring xs, ys;
    if (cad::getString(false, L"\n横向轴线位置: ", xs) != cad::rt::normal ||
        cad::getString(false, L"\n纵向轴线位置: ", ys) != cad::rt::normal)
        return;
    auto* pGrid = new OstrelRdAxisGrid();
    // The first answer becomes the numbered horizontal axes and the second the lettered vertical
    // ones; swapping them would change the names the lookups report.
    pGrid->HorizontalAxiss(Axes(xs, false));
    pGrid->VerticalAxiss(Axes(ys, true));
    pGrid->ShowInternalGrid(true);
    cad::print(L"\n[appentities] grid %s\n", CDwgDatabaseUtil::PostToModelSpace(pGrid).handle().toString().c_str());
}

void LocatePoint()
{
    cad::Point3d pt;
    if (cad::getPoint(nullptr, L"\n位置: ", pt) != cad::rt::normal)
        return;
    // The quotes in both lines make an empty answer visible in the output.
    cad::print(L"\n[appentities] range '%s'", CRdAxisGridUtil::GetAxisRangeText(pt).c_str());
    cad::print(L"\n[appentities] xml '%s'\n", CRdAxisGridUtil::GetAxisPointXml(pt, 0.0).c_str());
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kGroup,
                                     {{L"AETRAY", MakeRun},
                                      {L"AETRAYGROUP", GroupRuns},
                                      {L"AETRAYCROSS", SplitCrossing},
                                      {L"AETRAYJOIN", JoinRuns},
                                      {L"AETRAYLINK", LinkPointToRun},
                                      {L"AECONDUIT", DrawConduit},
                                      {L"AECABLE", DrawCable},
                                      {L"AEAXISGRID", MakeAxisGrid},
                                      {L"AEAXISAT", LocatePoint}});
}

CAD_DEFINE_API_VERSION()
