/*
 * Checks point entities and the two kinds of cross marks: lasting ones made of two line entities,
 * and temporary ones drawn as screen vectors. The size of a mark follows from the view height, so
 * each mark test sets the height before it makes a mark. Lasting marks are handed around as an
 * array of ids, which MoveMarkTo takes to shift the lines to a new centre.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CPointUtil.h"

#include "host/database/entities/Circle.h"
#include "host/database/entities/DbPoint.h"
#include "host/database/entities/Line.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Display.h"
#include "host/editor/Views.h"

#include <cmath>
#include <vector>

using cad::Point3d;

class CPointUtilTest : public DrawingTest {
protected:
    // The assertion ends this helper and not the calling test, so a failed zoom is reported while
    // the test runs on.
    static void viewHeight(double height)
    {
        ASSERT_EQ(cad::Views::zoomCenter(Point3d(0, 0, 0), height), cad::Status::ok);
    }
    // An id that is no line gives two points at the origin, so the caller's comparison decides
    // instead of a null pointer.
    static std::pair<Point3d, Point3d> ends(cad::ObjectId id)
    {
        const auto* line = cad::Line::cast(id.object());
        return line ? std::pair(line->startPoint(), line->endPoint()) : std::pair(Point3d(), Point3d());
    }
};

TEST_F(CPointUtilTest, PointEntitiesGoToModelSpace)
{
    CLayerUtil::Add(L"POINTS", 3, db());
    const cad::ObjectId id = CPointUtil::Add(Point3d(1, 2, 3), L"POINTS", db());
    const auto* point = cad::DbPoint::cast(id.object());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->position(), Point3d(1, 2, 3));
    EXPECT_EQ(point->layer(), L"POINTS");
    EXPECT_TRUE(isClosed(id));
    // Without a layer and a database the point goes to the working drawing, again into model
    // space.
    EXPECT_EQ(cad::DbPoint::cast(CPointUtil::Add(Point3d(0, 0, 0)).object())->ownerId(), db()->modelSpaceId());
}

TEST_F(CPointUtilTest, MarkLinesCrossAtTheFloorWithASizeFromTheView)
{
    CLayerUtil::Add(L"MARKS", 1, db());
    // AddMarkPoint takes no layer; its lines land on the current one, which is why MARKS is made
    // current first.
    ASSERT_EQ(db()->setClayer(CLayerUtil::GetLayerId(L"MARKS", db())), cad::Status::ok);
    struct Case {
        double view;
        Point3d at;
        std::pair<Point3d, Point3d> first, second;
    };
    // An arm reaches view height / 35 in both x and y: 350 gives 10 and 70 gives 2. Around (3, 4)
    // the first line thus runs from (-7, -6) to (13, 14), and the height of 7 is dropped to 0.
    const Case cases[] = {
        {350, Point3d(3, 4, 7), {Point3d(-7, -6, 0), Point3d(13, 14, 0)}, {Point3d(-7, 14, 0), Point3d(13, -6, 0)}},
        {70, Point3d(0, 0, 0), {Point3d(-2, -2, 0), Point3d(2, 2, 0)}, {Point3d(-2, 2, 0), Point3d(2, -2, 0)}},
    };
    for (const Case& c : cases) {
        viewHeight(c.view);
        const cad::ObjectIdArray mark = CPointUtil::AddMarkPoint(c.at);
        ASSERT_EQ(mark.size(), 2u);
        for (const auto& [id, expected] : {std::pair(mark[0], c.first), std::pair(mark[1], c.second)}) {
            const auto [start, end] = ends(id);
            EXPECT_TRUE(start.isEqualTo(expected.first)) << c.view;
            EXPECT_TRUE(end.isEqualTo(expected.second)) << c.view;
            EXPECT_EQ(cad::Entity::cast(id.object())->layer(), L"MARKS");
        }
    }
}

TEST_F(CPointUtilTest, MovingAMarkMovesItsLinesInThePlane)
{
    viewHeight(350);
    cad::ObjectIdArray mark = CPointUtil::AddMarkPoint(Point3d(0, 0, 0));
    const cad::ObjectId circle = add(new cad::Circle(Point3d(1, 1, 0), cad::Vector3d(0, 0, 1), 1));
    // A circle and a null id join the array to show that entries which are no line are skipped
    // without stopping the rest.
    mark.push_back(circle);
    mark.push_back(cad::ObjectId());
    // The lines were centred on the origin with arms of 10, so the first start point moves from
    // (-10, -10) to (0, -5). The target height of 8 is ignored.
    CPointUtil::MoveMarkTo(mark, Point3d(10, 5, 8));
    EXPECT_TRUE(ends(mark[0]).first.isEqualTo(Point3d(0, -5, 0)));
    EXPECT_TRUE(ends(mark[0]).second.isEqualTo(Point3d(20, 15, 0)));
    EXPECT_TRUE(ends(mark[1]).first.isEqualTo(Point3d(0, 15, 0)));
    EXPECT_EQ(cad::Circle::cast(circle.object())->center(), Point3d(1, 1, 0)); // no line: passed over
    EXPECT_TRUE(isClosed(mark[0]));

    // A line that does not open for write stays where it is.
    cad::ObjectGuard<cad::Line> held(mark[1], cad::OpenMode::forRead);
    CPointUtil::MoveMarkTo(mark, Point3d(0, 0, 0));
    EXPECT_TRUE(ends(mark[0]).first.isEqualTo(Point3d(-10, -10, 0)));
    EXPECT_TRUE(held->startPoint().isEqualTo(Point3d(0, 15, 0)));
}

TEST_F(CPointUtilTest, TemporaryCrossesLiveUntilTheNextRedraw)
{
    viewHeight(100);
    // A user system moved away: the cross still lands at the world position.
    cad::Matrix3d ucs;
    // The user X axis points along world Y and the origin is shifted, so a point wrongly taken as
    // user coordinates would land elsewhere.
    ucs.setCoordSystem(Point3d(50, -20, 0), cad::Vector3d::kYAxis, -cad::Vector3d::kXAxis, cad::Vector3d::kZAxis);
    ASSERT_TRUE(cad::setCurrentUcs(ucs));
    const double d = 5 / std::sqrt(2.0); // arms of 5 along the diagonals
    CPointUtil::AddTempMarkPoint(Point3d(10, 20, 3), false);
    const std::vector<cad::ScreenVector> cross = cad::screenVectors();
    ASSERT_EQ(cross.size(), 2u);
    // Unlike the lasting mark, this cross keeps the height of the point, here 3. The ends lie d =
    // 3.54 from the centre in x and y.
    const std::pair<Point3d, Point3d> expected[] = {{Point3d(10 + d, 20 + d, 3), Point3d(10 - d, 20 - d, 3)},
                                                    {Point3d(10 - d, 20 + d, 3), Point3d(10 + d, 20 - d, 3)}};
    for (std::size_t i = 0; i < cross.size(); ++i) {
        EXPECT_TRUE(cross[i].from.isEqualTo(expected[i].first)) << i;
        EXPECT_TRUE(cross[i].to.isEqualTo(expected[i].second)) << i;
        EXPECT_EQ(cross[i].color, 1);
        EXPECT_FALSE(cross[i].highlight);
    }

    CPointUtil::AddTempMarkPoint(Point3d(0, 0, 0), false);
    EXPECT_EQ(cad::screenVectors().size(), 4u); // both crosses stay
    // With true the earlier vectors are cleared before drawing, so four become the two of the new
    // cross.
    CPointUtil::AddTempMarkPoint(Point3d(0, 0, 0), true);
    EXPECT_EQ(cad::screenVectors().size(), 2u); // only the last one
}
