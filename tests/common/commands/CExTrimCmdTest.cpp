// ExTrim against a closed square (0,0)-(10,10) and an open vertical
// polyline, on a drawing of lines crossing, outside, inside, on a side,
// ending on the square from either side, a circle touching it from
// inside, a crossing line on a locked layer and one whose outer piece is
// too short to keep.

#include "CommandTestSupport.h"

#include "common/commands/CExTrimCmd.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Polyline.h"

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>

using cad::Point3d;

namespace {

// Runs ExTrim once per row of a table and compares what is left in the drawing with an expected
// multiset of strings. For each row drawFixture rebuilds the same nine curves around a boundary,
// scripted answers drive the command, and curves writes the survivors as text through LineText,
// PointText and Coordinate. Comparing rounded text keeps floating-point noise, line direction and
// entity order out of the result. The rows share one drawing and its layer Locked, which has to
// exist before the first drawFixture.
std::string Coordinate(double v)
{
    char text[32];
    // Adding 0.0 turns a negative zero into a plain one: -0.00003 rounds to -0.0 and would
    // otherwise print as "-0.0000", which never equals the expected "0.0000".
    std::snprintf(text, sizeof text, "%.4f", std::round(v * 1e4) / 1e4 + 0.0);
    return text;
}

std::string PointText(const Point3d& p)
{
    return Coordinate(p.x) + "," + Coordinate(p.y);
}

// A line's ends, the lower (by x, then y) first.
std::string LineText(Point3d a, Point3d b)
{
    // The command may rebuild a line in either direction, so the ends are put in order first:
    // (15,5)-(-5,5) and (-5,5)-(15,5) both give "L -5.0000,5.0000 15.0000,5.0000".
    if (std::tie(b.x, b.y) < std::tie(a.x, a.y))
        std::swap(a, b);
    return "L " + PointText(a) + " " + PointText(b);
}

} // namespace

class CExTrimCmdTest : public CommandTest {
protected:
    // The drawing of every case; the boundary polyline comes first.
    cad::ObjectId drawFixture(const cad::Point2dArray& boundary, bool closed)
    {
        // The previous row left the layer locked; it is unlocked here so that its line can be
        // erased and a new one added.
        lockLayer(false);
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
            if (entity)
                entity->erase();
        }
        const cad::ObjectId boundaryId = add(CPolylineUtil::NewPolyline(boundary, closed));
        addLine({-5, 5, 0}, {15, 5, 0});
        addLine({20, 20, 0}, {30, 30, 0});
        addLine({2, 2, 0}, {8, 2, 0});
        addLine({2, 10, 0}, {8, 10, 0});
        addLine({-5, 3, 0}, {0, 3, 0});
        addLine({5, 3, 0}, {10, 3, 0});
        // The top of this circle is at 7.5 + 2.5 = 10, so it meets the square's upper side at
        // (5,10) without crossing it.
        add(new cad::Circle(Point3d(5, 7.5, 0), cad::Vector3d(0, 0, 1), 2.5));
        addLine({-5, 7, 0}, {15, 7, 0}, L"Locked");
        // The piece left of the square is 0.0005 long, which still shows at four decimals, so
        // keeping it by mistake would change the text.
        addLine({-0.0005, 4, 0}, {15, 4, 0});
        lockLayer(true);
        return boundaryId;
    }
    void lockLayer(bool locked) const
    {
        // The guard is scoped to this call, so the layer record is closed again before the command
        // runs.
        cad::ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(L"Locked", db()), cad::OpenMode::forWrite);
        layer->setIsLocked(locked);
    }
    // Every curve but the boundary as text: lines by their ends (lower
    // first), circles and arcs by their centres, radii and ends.
    std::multiset<std::string> curves(cad::ObjectId boundaryId) const
    {
        // A multiset, so that two identical pieces left on top of each other count as two and
        // differ from the expected one.
        std::multiset<std::string> texts;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            if (id == boundaryId)
                continue;
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
            if (const auto* line = cad::Line::cast(entity.object())) {
                texts.insert(LineText(line->startPoint(), line->endPoint()));
            } else if (const auto* circle = cad::Circle::cast(entity.object())) {
                texts.insert("C " + PointText(circle->center()) + " " + Coordinate(circle->radius()));
            } else if (const auto* arc = cad::Arc::cast(entity.object())) {
                // The start and end are not put in order as for lines, because swapping them would
                // describe the other half of the circle.
                Point3d start, end;
                arc->getStartPoint(start);
                arc->getEndPoint(end);
                texts.insert("A " + PointText(arc->center()) + " " + PointText(start) + " " + PointText(end));
            }
        }
        return texts;
    }
};

TEST_F(CExTrimCmdTest, KeepsInsideOutsideOrAllAndBreaksAtAnOpenPolyline)
{
    addLayer(L"Locked");
    const cad::Point2dArray square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const cad::Point2dArray vertical = {{5, -10}, {5, 20}};
    // The fixture exactly as drawn, expected wherever the command is cancelled or declined.
    const std::multiset<std::string> untouched = {
        "L -5.0000,5.0000 15.0000,5.0000", "L 20.0000,20.0000 30.0000,30.0000", "L 2.0000,2.0000 8.0000,2.0000",
        "L 2.0000,10.0000 8.0000,10.0000", "L -5.0000,3.0000 0.0000,3.0000",   "L 5.0000,3.0000 10.0000,3.0000",
        "C 5.0000,7.5000 2.5000",           "L -5.0000,7.0000 15.0000,7.0000", "L -0.0005,4.0000 15.0000,4.0000"};
    struct Case {
        const char* what;
        const cad::Point2dArray* boundary;
        bool closed;
        const wchar_t* answers; // after the pick
        std::multiset<std::string> kept;
        const wchar_t* printed;
    };
    // The line on the side y = 10 goes with either keyword and survives only when all is kept. The
    // locked line stays whole in each row. With the square, the line from x = -0.0005 is cut at 0
    // and 10 and its 0.0005 stub is dropped, even when all is kept. The vertical polyline cuts the
    // circle at (5,5) and (5,10) into two arcs, but leaves the line starting at (5,3) in one
    // piece, since it only touches there.
    const Case cases[] = {
        {"keep inside", &square, true, L"I\n",
         {"L 0.0000,5.0000 10.0000,5.0000", "L 2.0000,2.0000 8.0000,2.0000", "L 5.0000,3.0000 10.0000,3.0000",
          "C 5.0000,7.5000 2.5000", "L -5.0000,7.0000 15.0000,7.0000", "L 0.0000,4.0000 10.0000,4.0000"},
         nullptr},
        {"keep outside", &square, true, L"e\n",
         {"L -5.0000,5.0000 0.0000,5.0000", "L 10.0000,5.0000 15.0000,5.0000", "L 20.0000,20.0000 30.0000,30.0000",
          "L -5.0000,3.0000 0.0000,3.0000", "L -5.0000,7.0000 15.0000,7.0000", "L 10.0000,4.0000 15.0000,4.0000"},
         nullptr},
        {"keep all", &square, true, L"\n",
         {"L -5.0000,5.0000 0.0000,5.0000", "L 0.0000,5.0000 10.0000,5.0000", "L 10.0000,5.0000 15.0000,5.0000",
          "L 20.0000,20.0000 30.0000,30.0000", "L 2.0000,2.0000 8.0000,2.0000", "L 2.0000,10.0000 8.0000,10.0000",
          "L -5.0000,3.0000 0.0000,3.0000", "L 5.0000,3.0000 10.0000,3.0000", "C 5.0000,7.5000 2.5000",
          "L -5.0000,7.0000 15.0000,7.0000", "L 0.0000,4.0000 10.0000,4.0000", "L 10.0000,4.0000 15.0000,4.0000"},
         nullptr},
        {"Esc at the keep prompt", &square, true, L"*cancel*\n", untouched, L"\n未指定任何关键字, 保留所有实体."},
        {"no to the open polyline", &vertical, false, L"N\n", untouched, nullptr},
        {"an open polyline only breaks", &vertical, false, L"\n",
         {"L -5.0000,5.0000 5.0000,5.0000", "L 5.0000,5.0000 15.0000,5.0000", "L 20.0000,20.0000 30.0000,30.0000",
          "L 2.0000,2.0000 5.0000,2.0000", "L 5.0000,2.0000 8.0000,2.0000", "L 2.0000,10.0000 5.0000,10.0000",
          "L 5.0000,10.0000 8.0000,10.0000", "L -5.0000,3.0000 0.0000,3.0000", "L 5.0000,3.0000 10.0000,3.0000",
          "A 5.0000,7.5000 5.0000,5.0000 5.0000,10.0000", "A 5.0000,7.5000 5.0000,10.0000 5.0000,5.0000",
          "L -5.0000,7.0000 15.0000,7.0000", "L -0.0005,4.0000 5.0000,4.0000", "L 5.0000,4.0000 15.0000,4.0000"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a message printed for an earlier row could satisfy the check of a later
        // one.
        cad::CommandLine::instance().clearTranscript();
        const cad::ObjectId boundary = drawFixture(*c.boundary, c.closed);
        // The boundary has a new id in each row, so the pick is built after the fixture is drawn.
        answers(pick(boundary) + L"\n" + c.answers);
        CExTrimCmd().Execute();
        EXPECT_EQ(curves(boundary), c.kept);
        // This is expected for the open vertical polyline too, so it does not test the polyline's
        // own closed flag.
        EXPECT_TRUE(isClosed(boundary));
        if (c.printed) {
            EXPECT_TRUE(printed(c.printed));
        }
    }
}
