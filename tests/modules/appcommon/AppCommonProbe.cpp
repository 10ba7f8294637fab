// A test module over the application common library, which it links as the
// system's modules do (its own copy). Commands print "[appcommon] ..." lines
// for the end-to-end tests to read.

#include "appcommon/CCommonUtil.h"
#include "appcommon/CEntityUtility.h"
#include "appcommon/CSelectUtility.h"

#include "CommandModuleEntry.h"
#include "PlacementCommands.h"
#include "ResizableDialogCommands.h"

#include "host/base/RxClass.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Text.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"

namespace {

// The same name serves to register the commands on init and to remove them on unload; a different
// name at either end would leave the commands behind.
const wchar_t* const kGroup = L"APPCOMMONPROBE";

// A user system turned about Z by the angle given at the origin given.
void SetUcs()
{
    // The prompts are chained, so cancelling the first skips the second, and the current system
    // stays as it was with nothing printed.
    cad::Point3d origin;
    double angle = 0.0;
    if (cad::getPoint(nullptr, L"\nUCS原点: ", origin) != cad::rt::normal ||
        cad::getAngle(nullptr, L"\nUCS转角: ", angle) != cad::rt::normal)
        return;
    // The origin is typed in the current user system and so is converted to world first. The
    // product turns a point and then moves it: with origin (10,0) and 90 degrees, user point (1,0)
    // becomes (0,1) and then (10,1). Swapping the factors would turn the origin as well.
    cad::setCurrentUcs(cad::Matrix3d::translation(cad::ucsToWorld(origin).asVector()) *
                       cad::Matrix3d::rotation(angle, cad::Vector3d(0, 0, 1)));
    cad::print(L"\n[appcommon] ucs set\n");
}

// What a drawing command of the system builds from the user's points.
void Draw()
{
    // Each prompt that fails ends the command at once. What was drawn before it stays in the
    // drawing, and the "drawn" line is missing, so that line stands for a complete run.
    cad::Point3d first, second, center, level, mark, textPoint;
    if (!CEntityUtility::GetRectanglePoints(first, second))
        return;
    CEntityUtility::AddRectangle(CEntityUtility::ToPoint2d(first), CEntityUtility::ToPoint2d(second), 0.5);

    if (!CEntityUtility::GetPointInWcs(L"\n圆环中心: ", center))
        return;
    CEntityUtility::AddDonut(4, 10, CEntityUtility::ToPoint2d(center), nullptr);

    if (!CEntityUtility::GetPointInWcs(L"\n标高点: ", level))
        return;
    CEntityUtility::AddElevationText(level, L"", cad::TextHorzMode::center, cad::TextVertMode::middle, 2.5, 0, 0, 3,
                                     3);

    if (!CEntityUtility::GetPointInWcs(L"\n特殊点: ", mark))
        return;
    // The insertion below finds the block by name, so its definition has to be made first.
    CEntityUtility::CreateSpecialPointBlock();
    CEntityUtility::InsertBlock(L"SpecialPoint", mark, 1.0);

    // The mark was read in world coordinates, while the base point is handed over in the user
    // system, hence the conversion. Without it the base would be off whenever a user system other
    // than world is current, as after ACUCS.
    if (!CEntityUtility::GetPointFromBase(L"\n文字位置: ", cad::worldToUcs(mark), textPoint))
        return;
    CEntityUtility::AddText(textPoint, L"弱电设计", 3.5, CEntityUtility::GetTextStyleId(), 0, 0.7);
    cad::print(L"\n[appcommon] drawn\n");
}

// Making the block and the style again keeps the ones the drawing has.
void Check()
{
    CEntityUtility::CreateSpecialPointBlock();
    const bool styled = CEntityUtility::CreateTextStyle();
    cad::ObjectIdArray polylines, inserts;
    // The filters are DXF type names: LWPOLYLINE for lightweight polylines, INSERT for block
    // references. The counts therefore cover such entities from any source, not only those of
    // ACDRAW.
    CEntityUtility::SelectAllByType(L"LWPOLYLINE", polylines);
    CEntityUtility::SelectAllByType(L"INSERT", inserts);
    cad::print(L"\n[appcommon] style %s, %d polylines, %d inserts\n", styled ? L"ok" : L"failed",
               static_cast<int>(polylines.size()), static_cast<int>(inserts.size()));
}

// The pick loops and selections, each telling how it ended.
void ReportPick(bool picked, cad::DbObject* object)
{
    // A failed pick is expected to leave the pointer null. A pointer that is set all the same is
    // reported as an open entity, so a test can tell the two endings apart.
    if (!picked) {
        cad::print(L"\n[appcommon] pick ended%s\n", object ? L" with an open entity" : L"");
        return;
    }
    cad::print(L"\n[appcommon] picked %s %s\n", object->isA()->name().c_str(), object->handle().toString().c_str());
    // A successful pick hands the object over open, and closing it is the caller's part. It comes
    // after the print, which still reads the class name and handle through the pointer.
    object->close();
}

void PickCircle()
{
    // Starting from null matters: ReportPick reads the pointer even after a failed pick.
    cad::DbObject* object = nullptr;
    const bool picked = CSelectUtility::PickEntity(L"\n选择圆:", object, cad::Circle::desc());
    ReportPick(picked, object);
}

void PickCircleOrArc()
{
    cad::DbObject* object = nullptr;
    // Either class is accepted, and the printed class name tells which one was picked.
    const bool picked =
        CSelectUtility::PickEntityOfClasses(L"\n选择圆或圆弧:", object, {cad::Circle::desc(), cad::Arc::desc()});
    ReportPick(picked, object);
}

void PickCircleOrKeyword()
{
    cad::ObjectId id;
    // There are three outcomes: false means the pick ended, true with a null id means the keyword,
    // and true with an id means an entity. The result is tested first, because a null id alone
    // would not tell a keyword from an ended pick.
    if (!CSelectUtility::PickEntityOrKeyword(L"\n选择圆或[上一个(P)]:", id, cad::Circle::desc()))
        cad::print(L"\n[appcommon] pick ended\n");
    else if (id.isNull())
        cad::print(L"\n[appcommon] keyword P\n");
    else
        cad::print(L"\n[appcommon] picked id %s\n", id.handle().toString().c_str());
}

void SelectCircles()
{
    cad::ObjectIdArray ids;
    const bool selected = CSelectUtility::SelectEntitiesOfClass(L"\n选择圆:", ids, cad::Circle::desc());
    // The result and the count are printed separately, so a selection that returns true with no
    // entities remains visible. The cast matches the %d, which expects an int and not a size_t.
    cad::print(L"\n[appcommon] selected %s %d\n", selected ? L"true" : L"false", static_cast<int>(ids.size()));
}

// A text in the application's style, which the drawing then keeps.
void StyledText()
{
    // When no point is given the command ends without a line, so the line below implies that the
    // text call was reached.
    cad::Point3d position;
    if (!CCommonUtil::GetPoint(L"\n文字位置: ", position))
        return;
    CCommonUtil::AddTessivorText(position, L"弱电平面图", 5.0, 0.7, 0.0, nullptr);
    cad::print(L"\n[appcommon] text in %s\n", CCommonUtil::GetTessivorStyleName().c_str());
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    // Messages other than init and unload pass through without effect, and the result is 0 in each
    // case. The table exists only during this call, but the names are literals and the functions
    // have static lifetime, so both outlast it. A new command needs only an entry here with a
    // function taking and returning nothing.
    return testmodule::handleMessage(message, appId, kGroup,
                                     {{L"ACUCS", SetUcs},
                                      {L"ACDRAW", Draw},
                                      {L"ACCHECK", Check},
                                      {L"ACPICK", PickCircle},
                                      {L"ACPICKS", PickCircleOrArc},
                                      {L"ACPICKP", PickCircleOrKeyword},
                                      {L"ACSELECT", SelectCircles},
                                      {L"ACTEXT", StyledText},
                                      {L"ACLABELS", placement_commands::DrawLabels},
                                      {L"ACINSERT", placement_commands::InsertDrawing},
                                      {L"ACTOHEIGHT", placement_commands::ScaleBlocksToHeight},
                                      {L"ACBLOCKS", placement_commands::MeasureBlocks},
                                      {L"ACRESIZE", resizable_commands::EditTable}});
}

CAD_DEFINE_API_VERSION()
