/*
 * Exercises label placement, drawing insertion and block sizing, and prints the results as numbers
 * a test can compare. The label command builds a fixed scene, so its extents depend on the library
 * alone. The other commands work on the user's input or on the block references already in the
 * drawing. They share no state in memory: scaling and measuring meet only through the drawing, so
 * blocks have to be inserted before either has something to work on.
 */
#include "PlacementCommands.h"

#include "appcommon/CLabelUtil.h"
#include "appcommon/CMorvekUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CPolylineUtil.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"

#include <string>

namespace placement_commands {

namespace {

constexpr double kLabelHeight = 6.0;
constexpr int kLabelColor = 1;
constexpr int kSegmentColor = 5;
constexpr int kFrameColor = 8;

void PrintExtents(const wchar_t* name, cad::ObjectId id)
{
    // A label whose extents cannot be read prints no line, so a test sees the failure as a missing
    // name.
    cad::Extents3d box;
    if (CExtentUtil::GetExtent(id, box))
        cad::print(L"\n[appcommon] label %s %.4f,%.4f %.4f,%.4f\n", name, box.minPoint().x, box.minPoint().y,
                   box.maxPoint().x, box.maxPoint().y);
}

void Segment(const wchar_t* name, const cad::Point3d& start, const cad::Point3d& end)
{
    const cad::ObjectId line = CDwgDatabaseUtil::PostToModelSpace(new cad::Line(start, end));
    CEntityUtil::SetColor(line, kSegmentColor);
    // The name is both the label's text and the tag of its printed line. Start and end go to the
    // library in the order given, so the direction of the segment reaches the label placement.
    PrintExtents(name, CLabelUtil::AddLabelAlongSegment(name, start, end, 2.0, kLabelHeight, 0.8, cad::ObjectId(),
                                                        kLabelColor, L"0"));
}

} // namespace

void DrawLabels()
{
    const cad::ObjectId frame =
        CPolylineUtil::AddRectangle(cad::Point2d(0, 0), cad::Point2d(400, 300), 0.0, L"0");
    CEntityUtil::SetColor(frame, kFrameColor);
    // The four segments are all 120 long and differ in direction: RIGHT and LEFT are both
    // horizontal but run opposite ways, as UP and DOWN do vertically. Swapping a pair of ends
    // would change the case under test.
    Segment(L"RIGHT", cad::Point3d(40, 250, 0), cad::Point3d(160, 250, 0));
    Segment(L"LEFT", cad::Point3d(160, 200, 0), cad::Point3d(40, 200, 0));
    Segment(L"UP", cad::Point3d(240, 40, 0), cad::Point3d(240, 160, 0));
    Segment(L"DOWN", cad::Point3d(320, 160, 0), cad::Point3d(320, 40, 0));

    // The box is 100 by 80 and lies clear of the four segments. The same extents feed the outline
    // and the labels, so the two cannot drift apart.
    const cad::Extents3d box(cad::Point3d(60, 50, 0), cad::Point3d(160, 130, 0));
    const cad::ObjectId outline = CPolylineUtil::AddRectangle(box.minPoint().convert2d(),
                                                              box.maxPoint().convert2d(), 0.0, L"0");
    CEntityUtil::SetColor(outline, kSegmentColor);
    const wchar_t* const sides[] = {L"ABOVE", L"BELOW", L"WEST", L"EAST"};
    // The index picks the name and is also the side passed to the library, from 0 for ABOVE to 3
    // for EAST. Reordering the names would print extents under the wrong side.
    for (int side = 0; side < 4; ++side)
        PrintExtents(sides[side], CLabelUtil::AddLabelBesideExtents(box, sides[side], side, 3.0, kLabelHeight, 0.8,
                                                                    cad::ObjectId(), kLabelColor, L"0"));
    cad::print(L"\n[appcommon] labels drawn\n");
}

void InsertDrawing()
{
    std::wstring path;
    cad::Point3d at;
    double scale = 1.0;
    // All three answers are needed before anything is inserted; a cancelled prompt ends the
    // command without a line, unlike a failed insertion, which prints one.
    if (cad::getString(true, L"\n图形文件: ", path) != cad::rt::normal ||
        cad::getPoint(nullptr, L"\n插入点: ", at) != cad::rt::normal ||
        cad::getReal(L"\n比例: ", scale) != cad::rt::normal)
        return;
    cad::ObjectIdArray ids;
    if (CMorvekUtil::InsertDwgFile(path, at, scale, ids))
        cad::print(L"\n[appcommon] inserted %d\n", static_cast<int>(ids.size()));
    else
        cad::print(L"\n[appcommon] insert failed\n");
}

namespace {

cad::ObjectIdArray BlockReferences()
{
    // The ids are gathered into a list of their own, so callers can change the blocks while
    // walking it. It is empty when the drawing has no block reference.
    cad::ObjectIdArray references;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase()))
        if (CEntityUtil::IsKindOf(id, cad::BlockReference::desc()))
            references.push_back(id);
    return references;
}

} // namespace

void ScaleBlocksToHeight()
{
    double height = 0.0;
    if (cad::getReal(L"\n高度: ", height) != cad::rt::normal)
        return;
    for (const cad::ObjectId& id : BlockReferences())
        CMorvekUtil::ScaleBlockToSize(id, height, true);
    // Printed even when there was no block to scale; it marks the end of the command, not a
    // change.
    cad::print(L"\n[appcommon] scaled\n");
}

void MeasureBlocks()
{
    for (const cad::ObjectId& id : BlockReferences()) {
        // Declared inside the loop so that no block starts with the factors of the one before.
        cad::Scale3d factors;
        CMorvekUtil::GetBlockScaleFactors(id, factors);
        cad::print(L"\n[appcommon] block height %.4f factors %.4f,%.4f,%.4f\n", CMorvekUtil::GetBlockHeight(id),
                   factors.sx, factors.sy, factors.sz);
    }
}

} // namespace placement_commands
