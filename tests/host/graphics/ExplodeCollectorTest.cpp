/*
 * Explodes entities whose drawing is a known series of primitives and checks which standard
 * entities come out. A DrawnEntity runs the test's lambda against the collector, either directly
 * through GiExplodeCollector or by way of the entity's own explode(), and the results are appended
 * to one array in drawing order. The tests therefore find a result by its index, so adding or
 * moving a draw call shifts the indexes after it. The array's entities belong to the test.
 */
#include "DrawnEntity.h"
#include "GraphicsFixture.h"

#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Tol.h"
#include "host/gi/GiEdgeData.h"
#include "host/gi/GiTextStyle.h"
#include "host/graphics/GiExplodeCollector.h"

#include <memory>

using namespace cad;

class ExplodeCollectorTest : public GraphicsFixture {
protected:
    // Fetches a result by its place in the drawing order and checks its type. ASSERT macros need a
    // function returning void, so a wrong index or type is reported with EXPECT and gives null.
    template <class T> T* piece(std::size_t i)
    {
        EXPECT_LT(i, pieces.size());
        // The index is tested again because EXPECT_LT reports a failure but does not stop the
        // function.
        T* p = i < pieces.size() ? T::cast(pieces[i]) : nullptr;
        EXPECT_NE(p, nullptr) << "piece " << i;
        return p;
    }
    // The pieces were never posted to a database, so nobody else deletes them; they go before the
    // fixture's own teardown.
    void TearDown() override
    {
        for (Entity* e : pieces)
            delete e;
        GraphicsFixture::TearDown();
    }
    EntityArray pieces;
};

TEST_F(ExplodeCollectorTest, PrimitivesBecomeStandardEntities)
{
    auto* layer = new LayerTableRecord();
    layer->setName(L"Cables");
    const ObjectId layerId = addRecord<LayerTable>(db->layerTableId(), layer);

    // Nine draw calls give eleven pieces: the first eight give one each, at indexes 0 to 7, and
    // the last polyline gives three lines at 8 to 10.
    DrawnEntity drawn([](GiWorldDraw* wd) {
        GiGeometry& g = wd->geometry();
        const Point3d seg[2] = {{0, 0, 0}, {10, 0, 0}};
        g.polyline(2, seg);
        // The four points share z = 5, so they can stay one polyline with that elevation.
        const Point3d raised[4] = {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 20, 5}};
        g.polyline(4, raised);
        const Point3d quad[4] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
        g.polygon(4, quad);
        const Point3d penta[5] = {{0, 0, 0}, {4, 0, 0}, {5, 2, 0}, {2, 4, 0}, {-1, 2, 0}};
        g.polygon(5, penta);
        g.circle(Point3d(1, 2, 0), 3.0, Vector3d::kZAxis);
        // The arc starts along +Y and sweeps a quarter turn, so it runs from 90 to 180 degrees.
        g.circularArc(Point3d(0, 0, 0), 2.0, Vector3d::kZAxis, Vector3d(0, 1, 0), kPi / 2);
        g.text(Point3d(5, 5, 0), Vector3d::kZAxis, Vector3d(0, 1, 0), L"WC-1", -1, false,
               GiTextStyle(L"txt.shx", L"", 2.5, 0.7));
        const Point3d tri[3] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}};
        // A face is its corner count followed by the vertex indexes, so one triangle takes four
        // entries.
        const std::int32_t faces[4] = {3, 0, 1, 2};
        // One flag for each edge in face order: the second edge, from vertex 1 to 2, is hidden.
        const std::uint8_t visible[3] = {1, 0, 1};
        GiEdgeData edges;
        edges.visibility = visible;
        g.shell(3, tri, 4, faces, &edges);
        // Three points lie in z = 0 and the last at z = 1, so no single plane holds them.
        const Point3d bent[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
        g.polyline(4, bent);
    });
    drawn.setLayer(layerId);
    drawn.setColorIndex(3);

    GiExplodeCollector collector(db.get());
    ASSERT_EQ(collector.explode(&drawn, pieces), Status::ok);
    ASSERT_EQ(pieces.size(), 11u);
    // The lambda sets no layer or colour, so the pieces must take those of the exploded entity.
    for (Entity* e : pieces) {
        EXPECT_EQ(e->layerId(), layerId);
        EXPECT_EQ(e->colorIndex(), 3);
    }

    EXPECT_EQ(piece<Line>(0)->endPoint(), Point3d(10, 0, 0));
    Polyline* raisedPl = piece<Polyline>(1);
    EXPECT_EQ(raisedPl->numVerts(), 4u);
    EXPECT_DOUBLE_EQ(raisedPl->elevation(), 5.0);
    EXPECT_FALSE(raisedPl->isClosed());
    Point3d p;
    raisedPl->getPointAt(3, p);
    EXPECT_EQ(p, Point3d(0, 20, 5));

    Point3d s2;
    // Index 2 holds the quad's fourth vertex (0, 3), where the polygon's order has (4, 3).
    piece<Solid>(2)->getPointAt(2, s2);
    EXPECT_EQ(s2, Point3d(0, 3, 0)) << "a solid lists its corners crosswise";
    // A solid has room for four corners at most, so the pentagon becomes a closed polyline.
    EXPECT_TRUE(piece<Polyline>(3)->isClosed());
    EXPECT_EQ(piece<Polyline>(3)->numVerts(), 5u);

    EXPECT_DOUBLE_EQ(piece<Circle>(4)->radius(), 3.0);
    Arc* arc = piece<Arc>(5);
    EXPECT_NEAR(arc->startAngle(), kPi / 2, 1e-12);
    EXPECT_NEAR(arc->endAngle(), kPi, 1e-12);

    Text* text = piece<Text>(6);
    EXPECT_EQ(text->textString(), L"WC-1");
    EXPECT_DOUBLE_EQ(text->height(), 2.5);
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.7);
    EXPECT_NEAR(text->rotation(), kPi / 2, 1e-12);
    EXPECT_EQ(text->position(), Point3d(5, 5, 0));
    EXPECT_EQ(text->textStyle(), db->textstyle());

    Face* face = piece<Face>(7);
    // Starts as true so that a call which leaves it untouched fails the check below.
    bool visible = true;
    face->isEdgeVisibleAt(1, visible);
    EXPECT_FALSE(visible);
    EXPECT_TRUE(face->isTriangle());

    EXPECT_NE(Line::cast(pieces[8]), nullptr) << "a polyline out of any plane becomes lines";
    EXPECT_NE(Line::cast(pieces[10]), nullptr);
}

TEST_F(ExplodeCollectorTest, NestedEntitiesComeOutAsTransformedCopies)
{
    auto nested = std::make_shared<Line>(Point3d(0, 0, 0), Point3d(1, 0, 0));
    nested->setColorIndex(5);
    auto round = std::make_shared<Circle>(Point3d(0, 0, 0), Vector3d::kZAxis, 1.0);
    DrawnEntity outer([&](GiWorldDraw* wd) {
        // The right-hand factor applies first: the end point (1, 0) is scaled to (2, 0), then
        // moved to (12, 0).
        wd->geometry().pushModelTransform(Matrix3d::translation(Vector3d(10, 0, 0)) * Matrix3d::scaling(2.0));
        wd->geometry().draw(nested.get());
        wd->geometry().popModelTransform();
        // A circle cannot become a circle under a non-uniform scale: its
        // drawing is exploded instead.
        wd->geometry().pushModelTransform(Matrix3d::scaling(2.0, 1.0, 1.0));
        wd->geometry().draw(round.get());
        wd->geometry().popModelTransform();
    });
    outer.setColorIndex(1);
    ASSERT_EQ(outer.explode(pieces), Status::ok);
    ASSERT_EQ(pieces.size(), 2u);
    Line* line = piece<Line>(0);
    EXPECT_EQ(line->startPoint(), Point3d(10, 0, 0));
    EXPECT_EQ(line->endPoint(), Point3d(12, 0, 0));
    EXPECT_EQ(line->colorIndex(), 5) << "the copy keeps its own colour";
    Polyline* ellipse = piece<Polyline>(1);
    EXPECT_TRUE(ellipse->isClosed());
    Point3d first;
    // The circle's start (1, 0) is doubled in x to (2, 0), hence the distance of 2.
    ellipse->getPointAt(0, first);
    EXPECT_NEAR(first.distanceTo(Point3d(0, 0, 0)), 2.0, 1e-9) << "the circle's start, stretched";
}

TEST_F(ExplodeCollectorTest, DefaultExplodeOfEntities)
{
    // A drawing without primitives is reported as not applicable rather than as a success with no
    // pieces.
    DrawnEntity nothing([](GiWorldDraw*) {});
    EXPECT_EQ(nothing.explode(pieces), Status::notApplicable);
    // A standard entity that would only give itself cannot be exploded.
    Line line(Point3d(0, 0, 0), Point3d(1, 1, 0));
    EXPECT_EQ(line.explode(pieces), Status::notApplicable);
    EXPECT_TRUE(pieces.empty());
    DrawnEntity raw([](GiWorldDraw* wd) {
        wd->geometry().text(Point3d(0, 0, 0), Vector3d::kZAxis, Vector3d::kXAxis, L"50%%c", -1, true,
                            GiTextStyle(L"txt.shx", L"", 1.0, 1.0));
    });
    ASSERT_EQ(raw.explode(pieces), Status::ok);
    // In a Text, %%c is a code for the diameter sign. Each literal percent is therefore written as
    // %%%, which turns the two drawn here into six.
    EXPECT_EQ(piece<Text>(0)->textString(), L"50%%%%%%c") << "a raw text keeps its percent signs";

    DrawnEntity underlined([](GiWorldDraw* wd) {
        GiTextStyle style(L"txt.shx", L"", 1.0, 1.0);
        style.setUnderlined(true);
        wd->geometry().text(Point3d(0, 0, 0), Vector3d::kZAxis, Vector3d::kXAxis, L"AB", -1, true, style);
    });
    ASSERT_EQ(underlined.explode(pieces), Status::ok);
    // Index 1, because explode appended to the array that already held the first text. The style's
    // underline survives as the %%u code in the string.
    EXPECT_EQ(piece<Text>(1)->textString(), L"%%uAB");
}
