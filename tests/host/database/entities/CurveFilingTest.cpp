/*
 * Sends curves through both filing forms and compares what comes back. The binary form, used
 * through clone, must restore fields exactly; the DXF form is read into a new object, written
 * again, and compared group by group within rounding. The fixture's expectRoundTrips runs both
 * checks, and the tests then look at single fields where exactness or a default matters. Other
 * cases feed in wrong counts, cut streams and files without optional groups, where the reader has
 * to give a status or fall back on defaults.
 */
#include "CurveTestSupport.h"

#include "host/base/RxClass.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/DbPoint.h"
#include "host/database/entities/Ellipse.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Ray.h"
#include "host/database/entities/Spline.h"
#include "host/database/entities/Xline.h"

#include <cmath>
#include <cstdint>

using namespace cad;

// The helpers build on each other: fields and dxfGroups turn an object into comparable lists, and
// expectRoundTrips compares such lists for the original and its copies.
class CurveFilingTest : public DatabaseFixture {
protected:
    // The binary fields of an object, for comparing copies field by field.
    static FilerItems fields(const DbObject& obj)
    {
        MemoryFiler filer;
        // A helper that returns a value cannot use the fatal ASSERT form, so a failed write is
        // reported and the items gathered so far are returned.
        EXPECT_EQ(obj.dwgOutFields(&filer), Status::ok);
        return filer.items();
    }

    static ResBuf dxfGroups(const DbObject& obj, Database* db)
    {
        MemoryDxfFiler filer(db);
        EXPECT_EQ(obj.dxfOutFields(&filer), Status::ok);
        return filer.groups();
    }

    // Every field restored through clone(), and the drawing-file form read
    // back into an object that writes the same groups.
    template <class T> void expectRoundTrips(const T& entity, const std::wstring& dxfName)
    {
        // A DXF name has to lead back to this very class, since that is how a reader picks the
        // object to create.
        EXPECT_EQ(RxClass::findByDxfName(dxfName), T::desc());
        const auto copy = cloned(entity);
        ASSERT_TRUE(copy);
        EXPECT_EQ(fields(*copy), fields(entity));
        const auto read = throughDxf(entity, db.get());
        // Comparing a second writing with the first covers every group the entity files, including
        // those no test names.
        expectSameGroups(dxfGroups(*read, db.get()), dxfGroups(entity, db.get()));
    }

    // Equal codes and values; reals and points within rounding (angles are
    // filed in degrees).
    static void expectSameGroups(const ResBuf& actual, const ResBuf& expected)
    {
        // Sizes are settled first, because the loop indexes both lists by the same position.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            const TypedValue &a = actual[i], &e = expected[i];
            ASSERT_EQ(a.code(), e.code()) << "group " << i;
            // The allowance grows with the value and never falls below 1e-12: for 180 degrees it
            // is 1.81e-10, for 0 it is 1e-12.
            if (e.isReal())
                EXPECT_NEAR(a.asReal(), e.asReal(), 1e-12 * (1.0 + std::fabs(e.asReal()))) << "code " << e.code();
            else if (e.isPoint())
                EXPECT_LE(a.asPoint().distanceTo(e.asPoint()), 1e-12 * (1.0 + e.asPoint().asVector().length()))
                    << "code " << e.code();
            else
                EXPECT_EQ(a, e) << "code " << e.code();
        }
    }
};

TEST_F(CurveFilingTest, LineKeepsEveryField)
{
    // 0.1 + 0.2 is not the double nearest to 0.3, so it survives only if filing keeps full
    // precision; the exact comparison below would catch a shortened number.
    Line line({1.5, -2, 3}, {0.1 + 0.2, 7, -1});
    line.setThickness(2.25);
    // This vector is not of unit length, so later checks compare with line.normal() and not with
    // the numbers given here.
    line.setNormal({0, 1, 1});
    line.setColorIndex(5);
    expectRoundTrips(line, L"LINE");
    const auto read = throughDxf(line, db.get());
    EXPECT_EQ(read->endPoint().x, 0.1 + 0.2);
    EXPECT_EQ(read->thickness(), 2.25);
    EXPECT_TRUE(read->normal().isEqualTo(line.normal()));
    EXPECT_EQ(read->colorIndex(), 5);
    const auto copy = cloned(line);
    EXPECT_EQ(copy->startPoint().x, 1.5);
    EXPECT_EQ(copy->normal().y, line.normal().y);
}

TEST_F(CurveFilingTest, ArcAndCircleKeepEveryField)
{
    Arc arc({1, 2, 3}, {0.6, 0, 0.8}, 2.5, 0.3, 4.1);
    arc.setThickness(-1.0);
    expectRoundTrips(arc, L"ARC");
    const auto read = throughDxf(arc, db.get());
    // DXF gives angles in degrees, so converting there and back may cost the last digits. The
    // clone below is compared exactly.
    EXPECT_NEAR(read->startAngle(), 0.3, 1e-14);
    EXPECT_NEAR(read->endAngle(), 4.1, 1e-14);
    expectPoint(read->center(), {1, 2, 3}, 1e-12); // filed in its plane's coordinates
    EXPECT_EQ(read->radius(), 2.5);
    EXPECT_EQ(read->thickness(), -1.0);
    const auto copy = cloned(arc);
    EXPECT_EQ(copy->startAngle(), arc.startAngle());
    EXPECT_EQ(copy->center().z, 3.0);

    // With the normal pointing down, the DXF rule for plane axes reverses x, so the centre is
    // filed as (4, 5, -6) and has to be turned back on reading.
    Circle circle({-4, 5, 6}, {0, 0, -1}, 0.75);
    circle.setThickness(0.5);
    expectRoundTrips(circle, L"CIRCLE");
    const auto readCircle = throughDxf(circle, db.get());
    expectPoint(readCircle->center(), {-4, 5, 6});
    EXPECT_TRUE(readCircle->normal().isEqualTo({0, 0, -1}));
    EXPECT_EQ(readCircle->radius(), 0.75);
}

TEST_F(CurveFilingTest, PolylineKeepsVerticesWidthsAndFlags)
{
    Polyline pl;
    pl.addVertexAt(0, {0, 0}, 0.25, 1.0, 2.0);
    pl.addVertexAt(1, {10, 0.1 + 0.2}, -1.0, 0.0, 0.5);
    pl.addVertexAt(2, {10, 10});
    pl.setClosed(true);
    pl.setPlinegen(true);
    pl.setElevation(4.5);
    pl.setThickness(0.125);
    pl.setNormal({1, 0, 0});
    expectRoundTrips(pl, L"LWPOLYLINE");
    const auto read = throughDxf(pl, db.get());
    ASSERT_EQ(read->numVerts(), 3u);
    // The vertices are compared exactly, bulges and both widths included.
    EXPECT_EQ(read->planePath().vertices, pl.planePath().vertices);
    EXPECT_TRUE(read->isClosed());
    EXPECT_TRUE(read->hasPlinegen());
    EXPECT_EQ(read->elevation(), 4.5);
    EXPECT_EQ(read->thickness(), 0.125);
    EXPECT_TRUE(read->normal().isEqualTo({1, 0, 0}));
    const auto copy = cloned(pl);
    EXPECT_EQ(copy->planePath().vertices, pl.planePath().vertices);

    // A constant width is written once and given to every vertex.
    Polyline wide;
    // Set while there are no vertices yet, so the width has to hold for those added afterwards.
    wide.setConstantWidth(0.7);
    wide.addVertexAt(0, {0, 0});
    wide.addVertexAt(1, {1, 0});
    const ResBuf groups = dxfGroups(wide, db.get());
    // Group 40 is the start width of a single vertex and 43 the width of the whole polyline, so
    // only 43 may appear here.
    EXPECT_EQ(groups.find(40), nullptr);
    ASSERT_NE(groups.find(43), nullptr);
    double w = 0.0;
    ASSERT_EQ(throughDxf(wide, db.get())->getConstantWidth(w), Status::ok);
    EXPECT_EQ(w, 0.7);
}

// The vertex count a file states (group 90) may be wrong or hostile; the
// vertices that come are the polyline's, no more and no fewer.
TEST_F(CurveFilingTest, PolylineKeepsTheVerticesGivenWhateverCountTheFileStates)
{
    Polyline pl;
    pl.addVertexAt(0, {0, 0}, 0.5);
    pl.addVertexAt(1, {5, 0});
    pl.addVertexAt(2, {5, 5}, -0.25);
    const ResBuf groups = dxfGroups(pl, db.get());
    ASSERT_NE(groups.find(90), nullptr);
    // The stated counts are none, too few, a negative number and the largest 32-bit integer. Three
    // vertices must come back each time, with no storage set aside on the strength of the number.
    for (const std::int64_t stated : {std::int64_t(0), std::int64_t(1), std::int64_t(-5), std::int64_t(2147483647)}) {
        SCOPED_TRACE(stated);
        ResBuf edited;
        for (const TypedValue& v : groups)
            edited.append(v.code() == 90 ? TypedValue(90, stated) : v);
        MemoryDxfFiler in(edited, db.get());
        Polyline read;
        ASSERT_EQ(read.dxfInFields(&in), Status::ok);
        EXPECT_EQ(read.planePath().vertices, pl.planePath().vertices);
    }
}

// The major axis (3, 4, 0) has length 5, so a ratio of 0.25 makes the minor one 1.25. The range
// from 0.5 to 5.0 leaves the ellipse open.
TEST_F(CurveFilingTest, EllipseKeepsEveryField)
{
    Ellipse e({1, -2, 3}, {0, 0, 1}, {3, 4, 0}, 0.25, 0.5, 5.0);
    e.setColorIndex(2);
    expectRoundTrips(e, L"ELLIPSE");
    for (const auto& copy : {cloned(e), throughDxf(e, db.get())}) {
        expectPoint(copy->center(), e.center());
        EXPECT_TRUE(copy->majorAxis().isEqualTo(e.majorAxis()));
        EXPECT_EQ(copy->radiusRatio(), 0.25);
        EXPECT_NEAR(copy->startParam(), e.startParam(), 1e-15);
        EXPECT_NEAR(copy->endParam(), e.endParam(), 1e-14);
        EXPECT_EQ(copy->colorIndex(), 2);
    }
    const Ellipse full({0, 0, 0}, {0, 1, 0}, {2, 0, 0}, 1.0);
    // Closedness depends on the parameter range, so the full turn has to survive being written and
    // read.
    EXPECT_TRUE(throughDxf(full, db.get())->isClosed());
}

// One spline is made from fit points, which must come back with its knots, and one from control
// points, which must not acquire fit data.
TEST_F(CurveFilingTest, SplineKeepsNurbsAndFitData)
{
    Spline fitted(Point3dArray{{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 4, 0}}, {1, 0, 0}, {0, 1, 0}, 3, 0.01);
    expectRoundTrips(fitted, L"SPLINE");
    const auto read = throughDxf(fitted, db.get());
    Point3dArray fit;
    int degree = 0;
    double tol = 0.0;
    Vector3d st, et;
    ASSERT_EQ(read->getFitData(fit, degree, tol, st, et), Status::ok);
    EXPECT_EQ(fit.size(), 4u);
    EXPECT_EQ(tol, 0.01);
    EXPECT_TRUE(st.isEqualTo({1, 0, 0}));
    EXPECT_EQ(read->geometry().knots(), fitted.geometry().knots());

    const double w = std::sqrt(0.5);
    // Three control points of degree 2 need 3 + 2 + 1 = 6 knots. The ends (1, 0, 0) and (0, 1, 2)
    // do not meet, so isClosed below has to come from the stored flag.
    Spline rational(2, true, true, false, {{1, 0, 0}, {1, 1, 0}, {0, 1, 2}}, {0, 0, 0, 1, 1, 1}, {1, w, 1}, 1e-9, 1e-8);
    expectRoundTrips(rational, L"SPLINE");
    for (const auto& copy : {cloned(rational), throughDxf(rational, db.get())}) {
        EXPECT_EQ(copy->geometry().weights(), rational.geometry().weights());
        EXPECT_EQ(copy->geometry().controlPoints().size(), 3u);
        EXPECT_TRUE(copy->isClosed());
        EXPECT_FALSE(copy->hasFitData());
        int d = 0;
        // rat and periodic start as the opposite of what is expected, so the checks pass only if
        // getNurbsData fills them in.
        bool rat = false, closed = false, periodic = true;
        Point3dArray cps;
        DoubleArray knots, weights;
        double cpTol = 0.0, knotTol = 0.0;
        copy->getNurbsData(d, rat, closed, periodic, cps, knots, weights, cpTol, knotTol);
        EXPECT_TRUE(rat);
        EXPECT_FALSE(periodic);
        EXPECT_EQ(cpTol, 1e-9);
        EXPECT_EQ(knotTol, 1e-8);
    }
}

TEST_F(CurveFilingTest, UnboundedLinesAndPointsKeepEveryField)
{
    const Xline x({1, 2, 3}, {0, 0.6, 0.8});
    expectRoundTrips(x, L"XLINE");
    const Ray r({-1, 0, 5}, {1, 0, 0});
    expectRoundTrips(r, L"RAY");
    EXPECT_TRUE(throughDxf(x, db.get())->unitDir().isEqualTo({0, 0.6, 0.8}));
    expectPoint(cloned(r)->basePoint(), {-1, 0, 5});
    // The cast shows that the clone is an Xline in its own right and not merely some other entity
    // with the same fields.
    EXPECT_NE(Xline::cast(cloned(x).get()), nullptr);

    DbPoint pt({1, 2, 3});
    pt.setThickness(2.0);
    pt.setNormal({1, 0, 0});
    pt.setEcsRotation(0.75);
    expectRoundTrips(pt, L"POINT");
    for (const auto& copy : {cloned(pt), throughDxf(pt, db.get())}) {
        expectPoint(copy->position(), {1, 2, 3});
        EXPECT_EQ(copy->thickness(), 2.0);
        EXPECT_TRUE(copy->normal().isEqualTo({1, 0, 0}));
        // Filed in degrees like the arc's angles, hence the small tolerance.
        EXPECT_NEAR(copy->ecsRotation(), 0.75, 1e-15);
    }
}

// Damage is made in the list of written items, then the filer is rewound so that reading starts at
// the first one. The reader must report an error status instead of success.
TEST_F(CurveFilingTest, DamagedStreamGivesStatus)
{
    MemoryFiler filer;
    Line().dwgOutFields(&filer);
    filer.items().resize(filer.items().size() - 2); // cut off the last fields
    filer.rewind();
    Line line;
    EXPECT_NE(line.dwgInFields(&filer), Status::ok);

    MemoryFiler huge;
    Polyline().dwgOutFields(&huge);
    // Claim two billion vertices: the reader stops at the end of the stream.
    for (FilerItem& item : huge.items())
        if (item.type == FilerItemType::int32) {
            // Only the first 32-bit integer is replaced, so this relies on the vertex count being
            // the first one a polyline writes.
            item.value = std::int64_t{2000000000};
            break;
        }
    huge.rewind();
    Polyline pl;
    EXPECT_NE(pl.dwgInFields(&huge), Status::ok);
}

// Thickness and normal are left out and an unknown group sits between the circle's part and the
// arc's. The reader has to skip the stranger, read 90 degrees as a quarter turn, and take z as the
// normal.
TEST_F(CurveFilingTest, ReadsDrawingFilesWithoutOptionalGroups)
{
    ResBuf groups{TypedValue(100, L"AcDbEntity"), TypedValue(8, L"0"), TypedValue(100, L"AcDbCircle"),
                  TypedValue(10, Point3d(1, 2, 0)), TypedValue(40, 3.0), TypedValue(999, L"unknown"),
                  TypedValue(100, L"AcDbArc"), TypedValue(50, 90.0), TypedValue(51, 180.0)};
    MemoryDxfFiler in(groups, db.get());
    Arc arc;
    ASSERT_EQ(arc.dxfInFields(&in), Status::ok);
    expectPoint(arc.center(), {1, 2, 0});
    EXPECT_NEAR(arc.startAngle(), kPi / 2, 1e-15);
    EXPECT_TRUE(arc.normal().isEqualTo(Vector3d::kZAxis));
}

TEST_F(CurveFilingTest, DatabaseCopyOfAPostedPolyline)
{
    auto* pl = new Polyline();
    pl->addVertexAt(0, {0, 0}, 0.5);
    pl->addVertexAt(1, {3, 4});
    const ObjectId id = post(pl);
    ObjectGuard<Polyline> open(id, OpenMode::forRead);
    ASSERT_TRUE(open);
    Entity* moved = nullptr;
    ASSERT_EQ(open->getTransformedCopy(Matrix3d::translation({1, 0, 0}), moved), Status::ok);
    // The transformed copy belongs to the caller, so the smart pointer deletes it.
    std::unique_ptr<Polyline> copy(Polyline::cast(moved));
    Point2d p;
    copy->getPointAt(1, p);
    // (3, 4) moved by (1, 0) is (4, 4). The original is open only for reading, so the move must
    // happen on the copy.
    EXPECT_TRUE(p.isEqualTo({4, 4}));
    EXPECT_EQ(copy->layerId(), open->layerId());
}
