// Point and entity prompts answered by the script (docs/scripts.md).

#include "DrawingTestFixture.h"

#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/ResultCode.h"

#include <numbers>

using cad::Point3d;

namespace {

// The points pass through a rotation by a rounded quarter turn, so they are compared with a small
// tolerance and not for equality.
void expectNear(const Point3d& actual, const Point3d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

} // namespace

class CGetPointUtilTest : public DrawingTest {
protected:
    // A user system turned a quarter to the left about (10, 0).
    void rotateUcs()
    {
        const Point3d origin(10, 0, 0);
        // The product turns first and shifts afterwards, so a user point (x, y) lies at (10 - y,
        // x) in the world.
        cad::setCurrentUcs(cad::Matrix3d::translation(origin.asVector()) *
                           cad::Matrix3d::rotation(std::numbers::pi / 2, cad::Vector3d(0, 0, 1)));
    }
};

TEST_F(CGetPointUtilTest, PointsComeBackInWorldCoordinates)
{
    rotateUcs();
    // The typed point is read in the user system: (1, 2) becomes (10 - 2, 1) = (8, 1).
    answers(L"1,2\n");
    Point3d pt;
    ASSERT_TRUE(CGetPointUtil::GetPoint(L"\n指定插入点:", pt));
    expectNear(pt, Point3d(8, 1, 0));
    EXPECT_TRUE(printed(L"指定插入点:"));
}

TEST_F(CGetPointUtilTest, EnterEscapeAndAnExhaustedScriptGiveFalse)
{
    // Two answers serve three calls: the empty line is Enter, then comes a cancel, and the last
    // call finds no answer left.
    answers(L"\n*cancel*\n");
    Point3d pt(7, 7, 7);
    EXPECT_FALSE(CGetPointUtil::GetPoint(L"\n点:", pt));
    EXPECT_FALSE(CGetPointUtil::GetPoint(L"\n点:", pt));
    EXPECT_FALSE(CGetPointUtil::GetPoint(L"\n点:", pt));
}

TEST_F(CGetPointUtilTest, RubberBandFromAWorldBaseReturnsTheHostsCode)
{
    rotateUcs();
    // The @ makes the answer relative to the base point. Base (5, 0) plus (1, 0) is (6, 0) for the
    // user, which is (10, 6) in the world.
    answers(L"@1,0\n\n*cancel*\n");
    const Point3d base(10, 5, 0); // world; (5, 0) in the user system
    Point3d pt;
    EXPECT_EQ(CGetPointUtil::GetPointReturnCode(base, L"\n下一点:", pt), cad::rt::normal);
    expectNear(pt, Point3d(10, 6, 0)); // one unit along the user X axis, which is world Y
    const Point3d kept = pt;
    // Enter and cancel give different codes here, while GetPoint turns both into false. Neither
    // may touch the point from the first call.
    EXPECT_EQ(CGetPointUtil::GetPointReturnCode(base, L"\n下一点:", pt), cad::rt::none);
    EXPECT_EQ(CGetPointUtil::GetPointReturnCode(base, L"\n下一点:", pt), cad::rt::cancel);
    EXPECT_EQ(pt, kept);
}

class CSelectUtilTest : public DrawingTest {
protected:
    cad::ObjectId addLine(double y) { return add(new cad::Line(Point3d(0, y, 0), Point3d(10, y, 0))); }
    cad::ObjectId addCircle(double x) { return add(new cad::Circle(Point3d(x, 50, 0), cad::Vector3d(0, 0, 1), 1)); }
    cad::ObjectId addPolyline()
    {
        // The vertices are set before the polyline is added, so no further opening for write is
        // needed.
        auto* pline = new cad::Polyline();
        pline->addVertexAt(0, cad::Point2d(0, 100));
        pline->addVertexAt(1, cad::Point2d(10, 100));
        return add(pline);
    }
};

TEST_F(CSelectUtilTest, APickOfTheWrongClassIsAskedAgain)
{
    const cad::ObjectId line = addLine(0);
    const cad::ObjectId pline = addPolyline();
    // The first pick has the wrong class and uses up one answer; the prompt then repeats and takes
    // the second.
    answers(pick(line) + L"\n" + pick(pline) + L"\n");
    cad::Entity* entity = nullptr;
    ASSERT_TRUE(CSelectUtil::PromptSelectEntity(L"\n选择多段线:", entity, cad::Polyline::desc(), false));
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->objectId(), pline);
    EXPECT_TRUE(entity->isWriteEnabled()); // open for write whatever the flag says
    // A successful pick hands back an open entity, and closing it is up to the caller.
    entity->close();
    EXPECT_TRUE(printed(L"选择的实体类型不合要求, 请再次选择...\n"));
    EXPECT_TRUE(isClosed(line));
}

TEST_F(CSelectUtilTest, CancellingAPickGivesFalseAndNoEntity)
{
    const cad::ObjectId line = addLine(0);
    answers(pick(line) + L"\n*cancel*\n");
    // The pointer starts as a made-up non-null value that is never followed, so the null
    // afterwards proves that the function set it.
    cad::Entity* entity = reinterpret_cast<cad::Entity*>(0x1);
    EXPECT_FALSE(CSelectUtil::PromptSelectEntity(L"\n选择多段线:", entity, cad::Polyline::desc()));
    EXPECT_EQ(entity, nullptr);
    EXPECT_TRUE(isClosed(line));
}

TEST_F(CSelectUtilTest, AnEntityThatCannotBeOpenedEndsThePickWithTheStatus)
{
    const cad::ObjectId line = addLine(0);
    unlock(); // outside a command: the picked entity cannot be opened for write
    answers(pick(line) + L"\n");
    cad::Entity* entity = nullptr;
    // A failed opening ends the call with false, unlike a wrong class, which leads to another
    // prompt.
    EXPECT_FALSE(CSelectUtil::PromptSelectEntity(L"\n选择直线:", entity, cad::Line::desc()));
    EXPECT_EQ(entity, nullptr);
    EXPECT_TRUE(printed(L"\n拾取实体失败!(120)")) << transcript(); // lockViolation
}

TEST_F(CSelectUtilTest, SelectionKeepsEntitiesOfTheClassInSelectionOrder)
{
    const cad::ObjectId line = addLine(0);
    const cad::ObjectId circleA = addCircle(0);
    const cad::ObjectId circleB = addCircle(20);
    // Two picks can share a line, parted by a blank, and the empty line ends the selection. Circle
    // B is picked before circle A, against the order of creation, so the result shows which order
    // counts.
    answers(pick(circleB) + L"\n" + pick(line) + L" " + pick(circleA) + L"\n\n");
    // The line's id is put in first to show that the old contents are replaced and not added to.
    cad::ObjectIdArray ids{line};
    ASSERT_TRUE(CSelectUtil::PromptSelectEnts(L"\n选择设备:", ids, cad::Circle::desc()));
    EXPECT_EQ(ids, (cad::ObjectIdArray{circleB, circleA}));
    EXPECT_TRUE(printed(L"选择设备:"));

    // Curves include lines and circles: derived classes count.
    answers(L"all\n\n");
    ASSERT_TRUE(CSelectUtil::PromptSelectEnts(L"\n选择曲线:", ids, cad::Curve::desc()));
    // The two circles from the first selection are still in the array when the call starts, so 3
    // and not 5 also shows that it was emptied.
    EXPECT_EQ(ids.size(), 3u);
}

TEST_F(CSelectUtilTest, SelectionWithNothingOfTheClassOrCancelledGivesFalse)
{
    addLine(0);
    // One script serves both calls: all and an empty line for the first, the cancel for the
    // second.
    answers(L"all\n\n*cancel*\n");
    cad::ObjectIdArray ids{cad::ObjectId()};
    EXPECT_FALSE(CSelectUtil::PromptSelectEnts(L"\n选择设备:", ids, cad::Circle::desc()));
    EXPECT_TRUE(ids.empty());
    // The array is filled again so that the cancelled call has something to clear.
    ids.push_back(cad::ObjectId());
    EXPECT_FALSE(CSelectUtil::PromptSelectEnts(L"\n选择设备:", ids, cad::Circle::desc()));
    EXPECT_TRUE(ids.empty());
}
