/*
 * Checks block scaling, drawing insertion, entity geometry, id search and the screen scale through
 * CMorvekUtil. The drawing cases build a small symbol or entity with the fixture's helpers, call
 * the utility, and read the result back from the test drawing. Output arguments often start with
 * odd values, so a value that was written can be told from one that was left alone. The display
 * case needs no drawing: it works on the installed UI driver and removes it again at the end.
 */
#include "appcommon/CMorvekUtil.h"

#include "common/drawing/BlockTestSupport.h"
#include "common/drawing/CDwgDatabaseUtil.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/DbPoint.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/ui/ScriptedDriver.h"

#include <gtest/gtest.h>

using cad::Point3d;
using cad::Scale3d;

namespace {

class CMorvekUtilTest : public BlockTest {
protected:
    // A symbol 10 wide and 20 high standing on its base point.
    cad::ObjectId tallSymbol(const std::wstring& name = L"TALL") const
    {
        // The two lines span (0, 0) to (10, 20), so a wanted height of 10 needs the factor 10 / 20
        // = 0.5 and a wanted width of 5 needs 5 / 10 = 0.5. A test that needs several definitions
        // in one drawing passes its own names.
        return define(name, {line(0, 0, 10, 0), line(10, 0, 10, 20)});
    }
    cad::ObjectId reference(cad::ObjectId definition, const Point3d& at, const Scale3d& factors = Scale3d()) const
    {
        auto* blockReference = new cad::BlockReference(at, definition);
        blockReference->setScaleFactors(factors);
        return add(blockReference);
    }
    static Scale3d factorsOf(cad::ObjectId id)
    {
        // No test sets -7, so a call that reports success without filling the factors still fails
        // the caller's comparison.
        Scale3d factors(-7.0);
        EXPECT_TRUE(CMorvekUtil::GetBlockScaleFactors(id, factors));
        return factors;
    }

    // A drawing file of a line, a circle and a text with its base point at
    // (10, 0), named as the system names drawings (".dwg").
    std::wstring writeDrawing() const
    {
        cad::Database drawing(true, true);
        for (cad::Entity* entity : std::vector<cad::Entity*>{line(10, 0, 20, 0), circle(10, 10, 5),
                                                             new cad::Text(Point3d(12, 2, 0), L"配电箱")})
            addToModelSpace(&drawing, entity);
        // With the base point away from the origin, an insertion that ignores it gives other
        // coordinates, which the insertion test would notice.
        drawing.setInsbase(Point3d(10, 0, 0));
        const std::wstring path = file("panel.dwg");
        EXPECT_EQ(drawing.saveAs(path), cad::Status::ok);
        return path;
    }
};

TEST_F(CMorvekUtilTest, ScalingToAHeightEndsAtThatHeightWhateverTheFactorsWere)
{
    // before holds the factors set on the reference; expected is the even factor it must have
    // afterwards.
    struct Case {
        Scale3d before;
        double expected;
    };
    // Measured 20, 40 and 10 high: each ends 10 high.
    const Case cases[] = {{Scale3d(1.0), 0.5}, {Scale3d(2.0), 0.5}, {Scale3d(0.5), 0.5}};
    for (const Case& c : cases) {
        // c refers to the array element itself, so &c - cases is its index and the definitions are
        // named TALL0, TALL1 and TALL2. Iterating by value would break that subtraction.
        const cad::ObjectId id = reference(tallSymbol(L"TALL" + std::to_wstring(&c - cases)), Point3d(5, 5, 0),
                                           c.before);
        // The measured height includes the present factors: at factor 2 the symbol is 40 high, 10
        // / 40 = 0.25, and 2 * 0.25 = 0.5.
        ASSERT_TRUE(CMorvekUtil::ScaleBlockToSize(id, 10.0, true));
        EXPECT_TRUE(factorsOf(id).isEqualTo(Scale3d(c.expected)));
        EXPECT_NEAR(CMorvekUtil::GetBlockHeight(id), 10.0, 1e-9);
    }
    // Uneven factors keep their proportions.
    const cad::ObjectId uneven = reference(tallSymbol(), Point3d(), Scale3d(3.0, 2.0, 1.0));
    ASSERT_TRUE(CMorvekUtil::ScaleBlockToSize(uneven, 10.0, true));
    // The y factor 2 makes the symbol 40 high, so each of the three factors is multiplied by 10 /
    // 40 = 0.25.
    EXPECT_TRUE(factorsOf(uneven).isEqualTo(Scale3d(0.75, 0.5, 0.25)));
    // A reference not in the drawing yet (drawn with a pen) scales alike.
    for (const Case& c : cases) {
        // This reference is a local object that is not added to the drawing, so it is scaled
        // through the pointer overload and read back directly.
        cad::BlockReference drawnLater(Point3d(5, 5, 0), tallSymbol(L"PEN" + std::to_wstring(&c - cases)));
        drawnLater.setScaleFactors(c.before);
        ASSERT_TRUE(CMorvekUtil::ScaleBlockToSize(&drawnLater, 10.0, true));
        EXPECT_TRUE(drawnLater.scaleFactors().isEqualTo(Scale3d(c.expected)));
    }
    // The cast picks the pointer overload for the null argument; the call must answer false
    // instead of reading through it.
    EXPECT_FALSE(CMorvekUtil::ScaleBlockToSize(static_cast<cad::BlockReference*>(nullptr), 10.0, true));
    // Nothing for the developer on the command line.
    EXPECT_EQ(transcript(), L"");
}

TEST_F(CMorvekUtilTest, WithoutAHeightTheWidthDecides)
{
    const cad::ObjectId flat = reference(define(L"FLAT", {line(0, 0, 40, 0)}), Point3d());
    // Height is asked for, but a horizontal line has none to divide by, so the width of 40 is
    // used: 10 / 40 = 0.25.
    ASSERT_TRUE(CMorvekUtil::ScaleBlockToSize(flat, 10.0, true));
    EXPECT_TRUE(factorsOf(flat).isEqualTo(Scale3d(0.25)));

    const cad::ObjectId byWidth = reference(tallSymbol(), Point3d());
    // The last argument chooses the measure: false means the width, here 10, which gives 5 / 10 =
    // 0.5.
    ASSERT_TRUE(CMorvekUtil::ScaleBlockToSize(byWidth, 5.0, false));
    EXPECT_TRUE(factorsOf(byWidth).isEqualTo(Scale3d(0.5)));
    EXPECT_NEAR(CMorvekUtil::GetBlockWidth(byWidth), 5.0, 1e-9);

    // A symbol of no size keeps its factors.
    const cad::ObjectId dot = reference(define(L"DOT", {new cad::DbPoint(Point3d())}), Point3d(), Scale3d(2.0));
    // A point has neither height nor width to divide by. The call still returns true, so true
    // alone does not tell that the wanted size was reached.
    ASSERT_TRUE(CMorvekUtil::ScaleBlockToSize(dot, 5.0, true));
    EXPECT_TRUE(factorsOf(dot).isEqualTo(Scale3d(2.0)));
}

TEST_F(CMorvekUtilTest, OnlyBlockReferencesHaveFactors)
{
    const cad::ObjectId notABlock = add(line(0, 0, 1, 1));
    // An entity of another class and a null id must be refused in the same way by each of these
    // calls.
    for (const cad::ObjectId& id : {notABlock, cad::ObjectId()}) {
        Scale3d factors(7.0);
        EXPECT_FALSE(CMorvekUtil::GetBlockScaleFactors(id, factors));
        // A failed read leaves the caller's factors as they were.
        EXPECT_TRUE(factors.isEqualTo(Scale3d(7.0)));
        EXPECT_FALSE(CMorvekUtil::SetBlockScaleFactors(id, Scale3d(2.0)));
        EXPECT_FALSE(CMorvekUtil::ScaleBlockToSize(id, 10.0, true));
        // The size queries have no error result; 0 stands for "not a block reference".
        EXPECT_EQ(CMorvekUtil::GetBlockHeight(id), 0.0);
        EXPECT_EQ(CMorvekUtil::GetBlockWidth(id), 0.0);
    }
    const cad::ObjectId id = reference(tallSymbol(), Point3d());
    // Three different values show that x, y and z are neither swapped nor evened out.
    ASSERT_TRUE(CMorvekUtil::SetBlockScaleFactors(id, Scale3d(1.0, 2.0, 3.0)));
    EXPECT_TRUE(factorsOf(id).isEqualTo(Scale3d(1.0, 2.0, 3.0)));
}

TEST_F(CMorvekUtilTest, AnInsertedDrawingArrivesScaledAtThePointNewestFirst)
{
    const std::wstring path = writeDrawing();
    const cad::ObjectId before = add(line(-5, -5, -1, -1));
    // The array starts with an id that is already in the drawing, to show that a successful
    // insertion replaces the contents instead of appending.
    cad::ObjectIdArray ids{before};
    ASSERT_TRUE(CMorvekUtil::InsertDwgFile(path, Point3d(100, 50, 0), 2.0, ids));
    ASSERT_EQ(ids.size(), 3u);
    // The line drawn beforehand plus the three inserted entities.
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(), 4u);

    // Scaled about the base point (10, 0), then its origin carried to (100, 50).
    cad::ObjectGuard<cad::Text> text(ids[0], cad::OpenMode::forRead);
    // Stops the test here if the id does not open as a text, since the next lines read through the
    // guard.
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textString(), L"配电箱");
    // From (12, 2): the offset (2, 2) from the base point doubles to (4, 4), which gives (14, 4),
    // and adding (100, 50) gives (114, 54).
    EXPECT_TRUE(text->position().isEqualTo(Point3d(114, 54, 0)));
    EXPECT_DOUBLE_EQ(text->height(), 5.0);
    // The centre (10, 10) lies 10 above the base point, so it goes to (10, 20) and then to (110,
    // 70).
    EXPECT_TRUE(CMorvekUtil::GetCircleCenter(ids[1]).isEqualTo(Point3d(110, 70, 0)));
    cad::ObjectGuard<cad::Line> first(ids[2], cad::OpenMode::forRead);
    ASSERT_TRUE(first);
    // The line starts at the base point, which scaling leaves at (10, 0); it therefore lands at
    // (110, 50) and not at the insertion point itself.
    EXPECT_TRUE(first->startPoint().isEqualTo(Point3d(110, 50, 0)));
    EXPECT_TRUE(first->endPoint().isEqualTo(Point3d(130, 50, 0)));
}

TEST_F(CMorvekUtilTest, AFileThatCannotBeReadLeavesTheIdsAlone)
{
    const cad::ObjectId kept = add(line(0, 0, 1, 1));
    std::filesystem::create_directories(folder_ / "folder.dxf");
    std::ofstream(folder_ / "broken.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n";
    // None of the three paths leads to a readable drawing: for the first nothing was made, for the
    // others a directory and a LINE with a coordinate that is not a number were prepared.
    for (const std::wstring& path : {file("missing.dwg"), file("folder.dwg"), file("broken.dwg")}) {
        cad::ObjectIdArray ids{kept};
        EXPECT_FALSE(CMorvekUtil::InsertDwgFile(path, Point3d(), 1.0, ids)) << cad::toUtf8(path);
        EXPECT_EQ(ids, cad::ObjectIdArray{kept});
    }
    // Only the line added above is there, so a failed read leaves no half-inserted entities
    // behind.
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(), 1u);
}

TEST_F(CMorvekUtilTest, CentresVerticesAndClosestPoints)
{
    const cad::ObjectId circleId = add(circle(3, 4, 2));
    EXPECT_TRUE(CMorvekUtil::GetEntityCenter(circleId).isEqualTo(Point3d(3, 4, 0)));
    EXPECT_TRUE(CMorvekUtil::GetCircleCenter(circleId).isEqualTo(Point3d(3, 4, 0)));
    const cad::ObjectId lineId = add(line(0, 0, 10, 4));
    EXPECT_TRUE(CMorvekUtil::GetEntityCenter(lineId).isEqualTo(Point3d(5, 2, 0)));
    // A line has a centre, (5, 2), but is no circle. The default point is the answer for a wrong
    // class or a null id, so callers cannot tell it from a real centre there.
    EXPECT_TRUE(CMorvekUtil::GetCircleCenter(lineId).isEqualTo(Point3d()));
    EXPECT_TRUE(CMorvekUtil::GetEntityCenter(cad::ObjectId()).isEqualTo(Point3d()));

    auto* polyline = new cad::Polyline();
    polyline->addVertexAt(0, cad::Point2d(1, 2));
    polyline->addVertexAt(1, cad::Point2d(3, 4));
    polyline->setElevation(6);
    const cad::ObjectId polylineId = add(polyline);
    // Vertices are appended, so the point already in the array stays first, and the call for a
    // plain line adds nothing. The polyline's elevation 6 becomes the z of each vertex.
    cad::Point3dArray vertices{Point3d(9, 9, 9)};
    CMorvekUtil::GetPolylineVertices(polylineId, vertices);
    CMorvekUtil::GetPolylineVertices(lineId, vertices);
    EXPECT_EQ(vertices, (cad::Point3dArray{Point3d(9, 9, 9), Point3d(1, 2, 6), Point3d(3, 4, 6)}));

    const cad::ObjectId symbol = reference(tallSymbol(), Point3d(100, 0, 0));
    Point3d closest;
    ASSERT_TRUE(CMorvekUtil::GetClosestPointOnBlock(symbol, cad::Point2d(115, 8), closest));
    // The upright side of the symbol stands at x = 100 + 10 = 110 from y = 0 to 20, so the nearest
    // point to (115, 8) is straight across at y = 8.
    EXPECT_TRUE(closest.isEqualTo(Point3d(110, 8, 0)));
    EXPECT_FALSE(CMorvekUtil::GetClosestPointOnBlock(lineId, cad::Point2d(115, 8), closest));
}

TEST_F(CMorvekUtilTest, PointTextsAndIdSearch)
{
    EXPECT_EQ(CMorvekUtil::PointToText(1, 2.5, -3), L"1.00,2.50,-3.00");

    cad::ObjectIdArray ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(add(new cad::DbPoint(Point3d(i, 0, 0))));
    // The last argument is the index where the search starts, inclusive: the id at index 1 is
    // found from 0 and 1 but not from 2. A start past the end finds nothing, and a negative one
    // searches from the beginning.
    EXPECT_TRUE(CMorvekUtil::ContainsId(ids, ids[1], 0));
    EXPECT_TRUE(CMorvekUtil::ContainsId(ids, ids[1], 1));
    EXPECT_FALSE(CMorvekUtil::ContainsId(ids, ids[1], 2));
    EXPECT_FALSE(CMorvekUtil::ContainsId(ids, ids[1], 99));
    EXPECT_TRUE(CMorvekUtil::ContainsId(ids, ids[0], -4));
    EXPECT_FALSE(CMorvekUtil::ContainsId(ids, cad::ObjectId(), 0));
}

// A driver presenting dialogs on a screen of 144 pixels per inch.
class DenseScreenDriver : public cad::ScriptedDriver {
public:
    int logicalPixelsPerInchX() const override { return 144; }
};

TEST(CMorvekUtilValues, TheScreenScaleFollowsTheDisplaysDensity)
{
    // Without a driver the scale is 1. Clearing first makes this independent of a driver installed
    // earlier.
    cad::UiDriver::install(nullptr);
    EXPECT_EQ(CMorvekUtil::GetScreenScaleFactor(), 1.0);
    cad::UiDriver::install(std::make_unique<DenseScreenDriver>());
    // 144 / 96 = 1.5, with 96 pixels per inch as the density of scale 1.
    EXPECT_EQ(CMorvekUtil::GetScreenScaleFactor(), 1.5);
    cad::UiDriver::install(nullptr);
}

} // namespace
