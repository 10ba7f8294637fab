// Selections that need no answer: model-space queries, the pick-first set,
// the remembered highlights, and the snapping jig's choice and square.

#include "DrawingTestFixture.h"

#include "common/drawing/CFilterGetPointerJig.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CSelectionSetUtil.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Display.h"
#include "host/editor/Views.h"

#include <cmath>
#include <numbers>

using cad::ObjectIdArray;
using cad::Point2d;
using cad::Point3d;

class CSelectionQueryTest : public DrawingTest {
protected:
    // A null layer leaves the line on the layer the database gives it.
    cad::ObjectId AddLine(const Point3d& a, const Point3d& b, const wchar_t* layer = nullptr)
    {
        auto* line = new cad::Line(a, b);
        if (layer)
            line->setLayer(layer);
        return add(line);
    }
    cad::ObjectId AddCircle(const Point3d& center, double radius)
    {
        return add(new cad::Circle(center, cad::Vector3d::kZAxis, radius));
    }
    void TearDown() override
    {
        // The highlight switch and the remembered ids are static in CSelectUtil and would
        // otherwise carry over into the next test. They are reset while the drawing still exists.
        CSelectUtil::SetHighLightStatus(false);
        CSelectUtil::m_highLightIds.clear();
        DrawingTest::TearDown();
    }
};

TEST_F(CSelectionQueryTest, RectanglesTakeWhatTheExtentsMeet)
{
    const cad::ObjectId line = AddLine({0, 0, 0}, {10, 0, 0});
    // The height of 7 must not matter, as the query rectangle has only x and y.
    const cad::ObjectId circle = AddCircle({50, 50, 7}, 5);
    add(new cad::Polyline()); // no vertices: no extents, never taken
    struct Case {
        Point2d a, b;
        ObjectIdArray expected;
    };
    // The circle's extents run from 45 to 55 both ways. The rectangle from 44 to 46 meets their
    // corner at (45, 45), though the curve itself comes no nearer along the diagonal than about
    // 46.46, so the test is against the extents and not the curve.
    const Case cases[] = {
        {{-1, -1}, {1, 1}, {line}},
        {{46, 46}, {44, 44}, {circle}},        // the corner of the extents box, corners either way round
        {{10, 0}, {20, 5}, {line}},            // touching counts
        {{10.001, 0}, {20, 5}, {}},
        {{-100, -100}, {100, 100}, {line, circle}},
        {{100, 100}, {200, 200}, {}},
    };
    for (const Case& c : cases) {
        ObjectIdArray ids;
        CSelectUtil::GetEntityInRectangle(c.a, c.b, ids);
        EXPECT_EQ(ids, c.expected) << c.a.x << "," << c.a.y;
    }
    // A null id put in beforehand shows whether the list is added to or replaced.
    ObjectIdArray ids{cad::ObjectId()};
    CSelectUtil::GetEntityInRectangle({-1, -1}, {1, 1}, ids);
    EXPECT_EQ(ids, (ObjectIdArray{cad::ObjectId(), line})); // appended
}

TEST_F(CSelectionQueryTest, LayerQueriesNeedEveryLayerToExist)
{
    CLayerUtil::Add(L"A", 1, db());
    CLayerUtil::Add(L"B", 2, db());
    const cad::ObjectId onA = AddLine({0, 0, 0}, {1, 0, 0}, L"A");
    AddLine({0, 1, 0}, {1, 1, 0});
    const cad::ObjectId onB = AddLine({0, 2, 0}, {1, 2, 0}, L"B");
    const cad::ObjectId onA2 = AddLine({0, 3, 0}, {1, 3, 0}, L"A");

    // Unlike the rectangle query, the layer queries replace the list, so this null id must vanish.
    ObjectIdArray ids{cad::ObjectId()};
    EXPECT_TRUE(CSelectUtil::GetEntityOnLayers({L"B", L"A"}, ids));
    // The layers were named B first, yet the result follows the order in which the lines were
    // added.
    EXPECT_EQ(ids, (ObjectIdArray{onA, onB, onA2})); // model-space order
    EXPECT_TRUE(CSelectUtil::GetEntityOnLayer(L"A", ids));
    EXPECT_EQ(ids, (ObjectIdArray{onA, onA2}));
    // One unknown layer makes the whole query fail, and the lines on A are not returned either.
    EXPECT_FALSE(CSelectUtil::GetEntityOnLayers({L"A", L"无此图层"}, ids));
    EXPECT_TRUE(ids.empty());
    // Filled again so that the failing call has something to clear.
    ids.push_back(onA);
    EXPECT_FALSE(CSelectUtil::GetEntityOnLayer(L"无此图层", ids));
    EXPECT_TRUE(ids.empty());
}

TEST_F(CSelectionQueryTest, SelectingByClassAppendsInModelSpaceOrder)
{
    const cad::ObjectId line = AddLine({0, 0, 0}, {1, 0, 0});
    const cad::ObjectId circle = AddCircle({5, 5, 0}, 1);
    const cad::ObjectId pline = add(new cad::Polyline());
    // The polyline is put in by hand and must stay in front of what the query finds.
    ObjectIdArray ids{pline};
    CSelectUtil::Select(cad::Circle::desc(), ids);
    EXPECT_EQ(ids, (ObjectIdArray{pline, circle}));
    ids.clear();
    // The order of the classes in the list has no influence: the line was added first and comes
    // first.
    CSelectUtil::Select({cad::Circle::desc(), cad::Line::desc()}, ids);
    EXPECT_EQ(ids, (ObjectIdArray{line, circle}));
    ids.clear();
    CSelectUtil::Select(cad::Curve::desc(), ids); // derived classes count
    EXPECT_EQ(ids, (ObjectIdArray{line, circle, pline}));
}

TEST_F(CSelectionQueryTest, ThePickFirstSetIsReplacedOrCleared)
{
    // Kinds are mixed on purpose, so that a set sorted by class would be noticed.
    const ObjectIdArray ids{AddCircle({0, 0, 0}, 1), AddLine({0, 0, 0}, {1, 1, 0}), AddCircle({5, 0, 0}, 1)};
    CSelectionSetUtil::SetPickset(ids);
    EXPECT_EQ(doc_->pickFirst(), ids);
    CSelectionSetUtil::SetPickset({});
    EXPECT_TRUE(doc_->pickFirst().empty());
}

TEST_F(CSelectionQueryTest, AcceptedPicksAreHighlightedAndRememberedOnce)
{
    const cad::ObjectId circle = AddCircle({0, 0, 0}, 1);
    const cad::ObjectId line = AddLine({0, 5, 0}, {1, 5, 0});
    CSelectUtil::SetHighLightStatus(true);
    // Three answers serve two prompts. The first prompt takes the circle; the second is given the
    // line, refuses it as no circle, and goes on to the circle again.
    answers(pick(circle) + L"\n" + pick(line) + L"\n" + pick(circle) + L"\n");
    for (int i = 0; i < 2; ++i) {
        cad::Entity* entity = nullptr;
        ASSERT_TRUE(CSelectUtil::PromptSelectEntity(L"\n选择圆:", entity, cad::Circle::desc(), false));
        EXPECT_TRUE(entity->isHighlighted());
        // The prompt hands the entity back open, so it has to be closed here before it can be
        // picked again.
        entity->close();
    }
    // The circle was accepted twice but is remembered once.
    EXPECT_EQ(CSelectUtil::m_highLightIds, (ObjectIdArray{circle}));
    {
        cad::ObjectGuard<cad::Entity> refused(line, cad::OpenMode::forRead);
        EXPECT_FALSE(refused->isHighlighted());
    }
    CSelectUtil::UnHighLightEnts();
    EXPECT_TRUE(CSelectUtil::m_highLightIds.empty());
    cad::ObjectGuard<cad::Entity> shown(circle, cad::OpenMode::forRead);
    EXPECT_FALSE(shown->isHighlighted());
}

class CFilterGetPointerJigTest : public DrawingTest {};

TEST_F(CFilterGetPointerJigTest, TheSquareStandsUprightInTheUserSystem)
{
    // The user system has its origin at (10, 0) and is turned by 30 degrees, so mixing up world
    // and user coordinates cannot go unnoticed.
    cad::setCurrentUcs(cad::Matrix3d::translation(cad::Vector3d(10, 0, 0)) *
                       cad::Matrix3d::rotation(std::numbers::pi / 6, cad::Vector3d(0, 0, 1)));
    const cad::Point3dArray candidates{{0, 0, 0}, {40, 40, 0}};
    CFilterGetPointerJig jig(candidates);
    // Before the first motion no index is chosen, while the point already answers with the first
    // candidate.
    EXPECT_EQ(jig.GetChosenIndex(), -1);
    EXPECT_EQ(jig.GetChosenPoint(), candidates[0]);
    // The jig takes its cursor in user coordinates. The point is about 2.2 from (40, 40) and about
    // 56 from the origin, so the second candidate wins.
    jig.motion(cad::worldToUcs({38, 41, 0}));
    ASSERT_EQ(jig.GetChosenIndex(), 1);
    const auto square = cad::screenVectors();
    ASSERT_EQ(square.size(), 4u);
    // Corners at 45, 135, 225 and 315 degrees in the user system, 0.7 mark
    // sizes out; the first square has the size 1/50 of the view height.
    const double reach = 0.7 * doc_->view().height / 50 / std::sqrt(2.0);
    // The square is checked in the user system, where its sides are parallel to the axes; in world
    // coordinates its first corner would lie at 75 degrees and not 45.
    const Point3d center = cad::worldToUcs(candidates[1]);
    // Signs of the corner offsets in drawing order. A side runs from corner i to corner (i + 1) %
    // 4, so the fourth returns to the first.
    const double corners[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        const Point3d from = cad::worldToUcs(square[i].from), to = cad::worldToUcs(square[i].to);
        EXPECT_NEAR(from.x - center.x, corners[i][0] * reach, 1e-9) << i;
        EXPECT_NEAR(from.y - center.y, corners[i][1] * reach, 1e-9) << i;
        EXPECT_NEAR(to.x - center.x, corners[(i + 1) % 4][0] * reach, 1e-9) << i;
        EXPECT_EQ(square[i].color, 1);
        EXPECT_FALSE(square[i].highlight);
    }
    // The same candidate again changes nothing on the screen.
    jig.motion(cad::worldToUcs({39, 39, 0}));
    // Four lines and not eight: the square is neither drawn a second time nor taken away.
    EXPECT_EQ(cad::screenVectors().size(), 4u);
}

TEST_F(CFilterGetPointerJigTest, CandidatesOneBehindTheOtherOnTheScreenGoToTheEarlier)
{
    add(new cad::Line(Point3d(0, 0, 0), Point3d(0, 60, 60)));
    ASSERT_EQ(cad::Views::setViewDirection(cad::Vector3d(1, 0, 0)), cad::Status::ok);
    // Seen along X, the screen shows just y and z, so the second and third candidates fall on the
    // same spot although they are 30 apart in space.
    const cad::Point3dArray candidates{{0, 50, 50}, {0, 5, 5}, {30, 5, 5}};
    CFilterGetPointerJig jig(candidates);
    // The cursor is exactly on index 2 in space, but the distance that counts is the one on the
    // screen, and a tie goes to the lower index.
    jig.motion(cad::worldToUcs({30, 5, 5})); // on the later one in space
    EXPECT_EQ(jig.GetChosenIndex(), 1);
}

TEST_F(CFilterGetPointerJigTest, NoCandidateAnswersFalseWithoutAskingAnything)
{
    // An answer is laid ready so that an unwanted prompt would use it up and be noticed.
    answers(L"1,1\n");
    // Values that differ from the defaults show that both outputs are left alone on failure.
    int index = 7;
    Point3d pt(1, 2, 3);
    EXPECT_FALSE(CGetPointUtil::FilterGetPoint(cad::Point3dArray(), index));
    EXPECT_FALSE(CGetPointUtil::FilterGetPoint(cad::Point3dArray(), pt));
    EXPECT_EQ(index, 7);
    EXPECT_EQ(pt, Point3d(1, 2, 3));
    EXPECT_FALSE(script_.atEnd()); // the answer is still there
}
