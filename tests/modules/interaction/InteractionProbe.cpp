// A test module over the shared library's interactive services: its prompts,
// the snapping point pick, entity picks and selections, and the result list
// window. Each command prints what the service answered as "[tag] ..." lines
// for the end-to-end tests to read.

#include "TestTriangleSurface.h"

#include "common/commands/ResultRow.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CResultLocateDlg.h"
#include "common/drawing/CResultLocateUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CSelectionSetUtil.h"

#include "CommandModuleEntry.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/Display.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/editor/UserInput.h"
#include "host/editor/WindowMessage.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the shared library's prompts, point picks, selections and result window with fixed
// arguments, and prints the returned flag or code beside the output values. Failures are printed
// too, so a cancelled pick can be told from a wrong one. Some effects outlast a command: the
// remembered highlights, the pick set, the open result window and the entities added to the
// drawing. A later command can undo or show some of them, and the one that prints the state reads
// the window, view, highlights and screen vectors. The entry point must register the test
// surface's class before a command uses it, and removes it on unload.
const wchar_t* const kGroup = L"INTERACTIONPROBE";

std::wstring HandleOf(cad::ObjectId id) { return L"#" + id.handle().toString(); }

std::wstring Handles(const cad::ObjectIdArray& ids)
{
    std::wstring text;
    for (const cad::ObjectId& id : ids)
        text += L" " + HandleOf(id);
    return text;
}

int Osmode()
{
    cad::TypedValue mode;
    cad::getVar(L"OSMODE", mode);
    return static_cast<int>(mode.asInt());
}

cad::ObjectIdArray ModelSpace()
{
    // An empty array is returned if the space cannot be opened. Callers get ids, so they open the
    // entities one by one after this guard has released the space.
    cad::ObjectGuard<cad::BlockTableRecord> space(cad::workingDatabase()->modelSpaceId(), cad::OpenMode::forRead);
    return space ? space->entityIds() : cad::ObjectIdArray();
}

// --- prompts

void Prompts()
{
    // Ten prompts run in a fixed order and a failed one does not stop the rest, so a script has to
    // answer all ten. Variables are shared between prompts; read a printed value together with its
    // flag, as it may be left from an earlier prompt.
    bool yes = false;
    bool ok = CGetInputUtil::GetYesNo(L"\n请选择设备是否显示覆盖范围", true, yes);
    cad::print(L"\n[input] yesno %d %d\n", ok, yes);
    ok = CGetInputUtil::GetYesNo(L"\n是否继续", false, yes);
    cad::print(L"\n[input] yesno %d %d\n", ok, yes);
    int count = 0;
    ok = CGetInputUtil::GetInt(L"\n输入数量:", 5, count);
    cad::print(L"\n[input] int %d %d\n", ok, count);
    double value = 0;
    ok = CGetInputUtil::GetReal(L"\n输入间距 ", 0.125, value);
    cad::print(L"\n[input] real %d %.4f\n", ok, value);
    ok = CGetInputUtil::GetReal(L"\n输入长度", 100.0, value);
    cad::print(L"\n[input] real %d %.4f\n", ok, value);
    ok = CGetInputUtil::GetReal(L"\n输入比例：", 2.5, 2, value);
    cad::print(L"\n[input] real %d %.4f\n", ok, value);
    std::wstring text;
    ok = CGetInputUtil::GetString(L"\n输入名称:", L"默认", text);
    cad::print(L"\n[input] string %d %s\n", ok, text.c_str());
    // Set to -1 before the keyword prompts so that an index the call leaves alone cannot pass for
    // a keyword's position or an earlier answer.
    int index = -1;
    ok = CGetInputUtil::GetKeyword(L"\n请选择是读出还是写入[读取(R)/写入(W)]", L"R W", L"R", 0, index);
    cad::print(L"\n[input] keyword %d %d\n", ok, index);
    index = -1;
    // Unlike the prompt before, this one passes no default keyword.
    ok = CGetInputUtil::GetKeyword(L"\n请选择[前(Q)/后(H)]", L"Q H", nullptr, 0, index);
    cad::print(L"\n[input] keyword %d %d\n", ok, index);
    index = -1;
    // The result is a kind and not a plain success flag, so the number and the keyword index are
    // both printed and the kind tells which to read.
    const int kind = CGetInputUtil::GetRealOrKeyword(L"\n输入距离或[退出(X)/撤销(U)]:", L"X U", 3.0, value, index);
    cad::print(L"\n[input] realorkeyword %d %.4f %d\n", kind, value, index);
}

void CancelledInt()
{
    // Starts at 0 while the default offered is 7, so the printed number shows whether a cancelled
    // prompt still filled in the default.
    int count = 0;
    const bool ok = CGetInputUtil::GetInt(L"\n输入数量:", 7, count);
    cad::print(L"\n[input] int %d %d\n", ok, count);
}

// --- snapping point pick

// What the screen shows while the jig drags, seen at each cursor move.
bool ShowDragState(cad::WindowMessage* message)
{
    // False is returned for this and other messages alike: the function only watches, and the drag
    // still has to receive the move.
    if (message->message != cad::WindowMessage::mouseMove)
        return false;
    // One snapshot serves the count and the coordinates, so they agree. The first vector is read
    // only after the test for an empty list.
    const auto vectors = cad::screenVectors();
    cad::print(L"\n[drag] osmode %d, %d vectors", Osmode(), static_cast<int>(vectors.size()));
    if (!vectors.empty())
        cad::print(L", first %.4f,%.4f to %.4f,%.4f", vectors[0].from.x, vectors[0].from.y, vectors[0].to.x,
                   vectors[0].to.y);
    cad::print(L"\n");
    return false;
}

// The last two candidates share x and y and differ only in z, 0 against 30, so only the index or
// the printed z can tell which one was picked.
const cad::Point3dArray kCandidates{{0, 0, 0}, {100, 0, 0}, {50, 50, 0}, {50, 50, 30}};

void FilterIndex()
{
    // A known value is set first, so the drag lines and the final line show whether the pick
    // changed OSMODE while it ran and put it back afterwards.
    cad::setVar(L"OSMODE", cad::TypedValue(cad::rtype::int16, 37));
    cad::registerFilterWinMsg(ShowDragState);
    int index = -1;
    const bool ok = CGetPointUtil::FilterGetPoint(kCandidates, index);
    // Removed as soon as the pick returns, whatever its result; otherwise later mouse moves in
    // other commands would print drag lines too.
    cad::removeFilterWinMsg(ShowDragState);
    // The vector count is read after the pick has ended, so graphics the jig left on the screen
    // would show up here.
    cad::print(L"\n[filter] %d index %d, osmode %d, %d vectors\n", ok, index, Osmode(),
               static_cast<int>(cad::screenVectors().size()));
}

void FilterPoint()
{
    // No candidate lies at -1,-1,-1, so a point the call did not set is easy to recognise.
    cad::Point3d pt(-1, -1, -1);
    const bool ok = CGetPointUtil::FilterGetPoint(kCandidates, pt);
    cad::print(L"\n[filter] %d point %.4f,%.4f,%.4f\n", ok, pt.x, pt.y, pt.z);
}

void FilterNothing()
{
    int index = -1;
    const bool ok = CGetPointUtil::FilterGetPoint(cad::Point3dArray(), index);
    cad::print(L"\n[filter] empty %d index %d\n", ok, index);
}

void TwoPoints()
{
    cad::Point3d first, second;
    // The second point is asked for only once the first is given, and takes it as its base point.
    if (!CGetPointUtil::GetPoint(L"\n指定第一点:", first) || !CGetPointUtil::GetPoint(first, L"\n指定第二点:", second)) {
        cad::print(L"\n[points] cancelled\n");
        return;
    }
    cad::print(L"\n[points] %.4f,%.4f %.4f,%.4f\n", first.x, first.y, second.x, second.y);
}

void Corner()
{
    cad::Point3d pt;
    // The code is printed as it comes, with the point, whether or not a corner was given.
    const int code = CGetPointUtil::GetCornerReturnCode(cad::Point3d(10, 10, 0), L"\n指定对角点:", pt);
    cad::print(L"\n[corner] %d %.4f,%.4f\n", code, pt.x, pt.y);
}

// --- picks and selections

void PickPolyline()
{
    cad::Entity* entity = nullptr;
    cad::Point3d pt;
    // On success the entity comes back open and this command must close it. On failure the line
    // prints 1 if the pointer is still null, showing that no entity was handed over.
    if (!CSelectUtil::PromptSelectEntity(L"\n选择多段线:", entity, cad::Polyline::desc(), pt, false)) {
        cad::print(L"\n[pick] none %d\n", entity == nullptr);
        return;
    }
    cad::print(L"\n[pick] %s %s write %d\n", entity->isA()->name().c_str(), HandleOf(entity->objectId()).c_str(),
               entity->isWriteEnabled());
    entity->close();
}

void PickCircle2()
{
    cad::Entity* entity = nullptr;
    cad::Point3d pt;
    // Tells a pick ended by Escape from one that failed in another way; it is printed only when
    // nothing was picked.
    bool escaped = false;
    if (!CSelectUtil::PromptSelectEntity2(L"\n选择圆:", entity, cad::Circle::desc(), pt, escaped, true)) {
        cad::print(L"\n[pick2] none escaped %d\n", escaped);
        return;
    }
    cad::print(L"\n[pick2] %s\n", HandleOf(entity->objectId()).c_str());
    entity->close();
}

void SampleFilter()
{
    cad::ObjectIdArray ids;
    const bool ok = CSelectUtil::PromptSelectEnts(ids);
    cad::print(L"\n[sample] %d%s\n", ok, Handles(ids).c_str());
}

void HighlightedCircles()
{
    // The highlight switch is static and would affect later selections, so it is turned off right
    // after this one. The remembered ids stay behind for the Unhighlight command to work on.
    CSelectUtil::SetHighLightStatus(true);
    cad::ObjectIdArray ids;
    const bool ok = CSelectUtil::PromptSelectEnts(L"\n选择圆:", ids, cad::Circle::desc());
    CSelectUtil::SetHighLightStatus(false);
    cad::print(L"\n[class] %d%s, remembered%s\n", ok, Handles(ids).c_str(), Handles(CSelectUtil::m_highLightIds).c_str());
}

void Unhighlight()
{
    CSelectUtil::UnHighLightEnts();
    cad::print(L"\n[class] remembered %d\n", static_cast<int>(CSelectUtil::m_highLightIds.size()));
}

void AtPoint()
{
    cad::Point3d pt;
    if (!CGetPointUtil::GetPoint(L"\n点:", pt))
        return;
    cad::ObjectIdArray ids;
    const int found = CSelectUtil::SelectAtPoint(pt, nullptr, ids);
    cad::print(L"\n[atpoint] %d%s\n", found, Handles(ids).c_str());
}

void PickFirst()
{
    cad::ObjectIdArray ids;
    // A failed selection empties the list, so the pick set is then replaced by an empty one and
    // not by a partial result.
    if (!CSelectUtil::PromptSelectEnts(L"\n选择对象:", ids))
        ids.clear();
    CSelectionSetUtil::SetPickset(ids);
    cad::print(L"\n[pickset] %d\n", static_cast<int>(ids.size()));
}

void AddSurface()
{
    cad::ObjectGuard<cad::BlockTableRecord> space(cad::workingDatabase()->modelSpaceId(), cad::OpenMode::forWrite);
    auto* surface = new TestTriangleSurface({200, 0, 0}, {300, 0, 0}, {250, 80, 0});
    cad::ObjectId id;
    // Once appended, the surface belongs to the database, so it is closed and not deleted.
    if (space->appendEntity(id, surface) == cad::Status::ok)
        surface->close();
    cad::print(L"\n[surface] %s\n", HandleOf(id).c_str());
}

void ComplexPick()
{
    cad::ObjectId id;
    cad::GsMarker marker = 0;
    const bool ok = CSelectUtil::SelectComplexEnt(id, marker, TestTriangleSurface::desc());
    // The marker is cast because %lld needs a long long whatever the width of GsMarker. A dash
    // stands in for the handle when nothing was picked.
    cad::print(L"\n[complex] %d %s marker %lld\n", ok, ok ? HandleOf(id).c_str() : L"-",
               static_cast<long long>(marker));
}

void EdgePick()
{
    cad::ObjectId id;
    cad::Entity* edge = nullptr;
    const bool ok = CSelectUtil::SelectComplexEnt(id, edge, nullptr);
    cad::Extents3d extents;
    // The flag is printed apart from the edge, so "none" can mean that no edge came back or that
    // its extents could not be had.
    if (edge && edge->getGeomExtents(extents) == cad::Status::ok)
        cad::print(L"\n[edge] %d %s %.4f,%.4f to %.4f,%.4f\n", ok, edge->isA()->name().c_str(), extents.minPoint().x,
                   extents.minPoint().y, extents.maxPoint().x, extents.maxPoint().y);
    else
        cad::print(L"\n[edge] %d none\n", ok);
    // The edge is this command's to free, and must outlive the print above. Deleting a null
    // pointer does nothing, so a failed pick needs no test.
    delete edge;
}

// --- result list

std::vector<ResultRow> RowsOfModelSpace()
{
    std::vector<ResultRow> rows;
    for (const cad::ObjectId& id : ModelSpace()) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        cad::Extents3d extents;
        // Entities that cannot be opened or have no extents get no row, so there may be fewer rows
        // than entities.
        if (!entity || entity->getGeomExtents(extents) != cad::Status::ok)
            continue;
        ResultRow row;
        row.m_cellTexts = {id.handle().toString(), entity->isA()->name()};
        row.m_ids = {id};
        // The location is the middle of the extents: a box from 0,0 to 100,40 gives 0,0 plus half
        // of 100,40, which is 50,20.
        row.m_ptLocation = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
        rows.push_back(row);
    }
    // The last row has a location but no ids, a place with no entity behind it. It also means the
    // list is not empty even for an empty drawing.
    ResultRow place;
    place.m_cellTexts = {L"-", L"位置"};
    place.m_ptLocation = cad::Point3d(500, 500, 0);
    rows.push_back(place);
    return rows;
}

void ShowRows(const std::vector<ResultRow>& rows)
{
    cad::print(L"\n[result] rows");
    // Prints the first cell, the handle or the dash, in the order given to the window. front()
    // requires a row to have at least one cell.
    for (const ResultRow& row : rows)
        cad::print(L" %s", row.m_cellTexts.front().c_str());
    cad::print(L"\n");
}

const std::vector<std::wstring> kHeaders{L"实体句柄", L"类型"};

void ShowResults()
{
    const std::vector<ResultRow> rows = RowsOfModelSpace();
    ShowRows(rows);
    CResultLocateUtil::ShowResultLocateDlg(kHeaders, rows);
}

void ShowHighlightedResults()
{
    const std::vector<ResultRow> rows = RowsOfModelSpace();
    ShowRows(rows);
    CResultLocateUtil::ShowResultLocateDlg(kHeaders, rows, {2, 5}, 200, 600, true);
}

void ShowFewerResults()
{
    std::vector<ResultRow> rows = RowsOfModelSpace();
    // The minimum keeps resize from growing the list: a single row stays single, five are cut to
    // the first two. A blank row added by resize would have no cells, and ShowRows would call
    // front() on an empty list.
    rows.resize(std::min<size_t>(rows.size(), 2));
    ShowRows(rows);
    CResultLocateUtil::ShowResultLocateDlg(kHeaders, rows);
}

void State()
{
    if (CResultLocateDlg* window = CResultLocateDlg::s_pOpenWindow) {
        const cad::Grid* grid = window->controlAs<cad::Grid>(218);
        // A first selected row at or past the row count stands for no selection and is printed as
        // -1; with 6 rows, 5 is printed as it is and 6 becomes -1.
        const int selected = grid->selectedCellRange().minRow;
        cad::print(L"\n[state] window %dx%d, %d grid rows, selected row %d\n", window->clientRect().width(),
                   window->clientRect().height(), grid->rowCount(), selected < grid->rowCount() ? selected : -1);
    } else
        cad::print(L"\n[state] no window\n");
    cad::TypedValue center, size;
    cad::getVar(L"VIEWCTR", center);
    cad::getVar(L"VIEWSIZE", size);
    cad::print(L"\n[state] view %.4f,%.4f height %.4f\n", center.asPoint().x, center.asPoint().y, size.asReal());
    cad::ObjectIdArray highlighted;
    // Looks at the entities themselves, not at the ids the selection service remembers, so it
    // shows what is really highlighted in model space.
    for (const cad::ObjectId& id : ModelSpace()) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity && entity->isHighlighted())
            highlighted.push_back(id);
    }
    cad::print(L"\n[state] highlighted%s, %d vectors\n", Handles(highlighted).c_str(),
               static_cast<int>(cad::screenVectors().size()));
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    // Registered before the message is passed on, so the class exists by the time the surface
    // commands can run.
    if (message == cad::AppMsg::init)
        TestTriangleSurface::rxInit();
    const int answer = testmodule::handleMessage(message, appId, kGroup,
                                                 {{L"IPPROMPTS", Prompts},
                                                  {L"IPCANCELINT", CancelledInt},
                                                  {L"IPFILTER", FilterIndex},
                                                  {L"IPFILTERPT", FilterPoint},
                                                  {L"IPFILTEREMPTY", FilterNothing},
                                                  {L"IPCORNER", Corner},
                                                  {L"IPTWOPOINTS", TwoPoints},
                                                  {L"IPPICK", PickPolyline},
                                                  {L"IPPICK2", PickCircle2},
                                                  {L"IPSAMPLE", SampleFilter},
                                                  {L"IPCIRCLES", HighlightedCircles},
                                                  {L"IPUNHIGHLIGHT", Unhighlight},
                                                  {L"IPATPOINT", AtPoint},
                                                  {L"IPPICKSET", PickFirst},
                                                  {L"IPSURFACE", AddSurface},
                                                  {L"IPCOMPLEX", ComplexPick},
                                                  {L"IPEDGE", EdgePick},
                                                  {L"IPRESULT", ShowResults},
                                                  {L"IPRESULTHL", ShowHighlightedResults},
                                                  {L"IPRESULTFEW", ShowFewerResults},
                                                  {L"IPSTATE", State}});
    // Done after handleMessage has dealt with the unload, which is why its answer is kept in a
    // variable and returned last.
    if (message == cad::AppMsg::unload)
        cad::deleteRxClass(TestTriangleSurface::desc());
    return answer;
}

CAD_DEFINE_API_VERSION()
