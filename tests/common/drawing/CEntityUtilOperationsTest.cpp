/*
 * Runs the operations on lists of entities against a drawing whose layers are coloured, off,
 * frozen or locked. SetUp prepares those layers; the tests place lines on them, call a helper by
 * id or pointer, then read the result back from the entity. Erased ids and an id that is no entity
 * are mixed into the lists to show that they are passed over while their neighbours are still
 * handled. Locked layers block writes but not reads. The intersection tests collect points in the
 * caller's array, and the blink test counts display updates of the fixture's document.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CLayerUtil.h"

#include "host/database/LayerTableRecord.h"
#include "host/editor/Display.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"

#include <memory>

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::Point3d;

// A drawing with layers "Walls" (colour 3), "OFF", "FROZEN" and "LOCKED"
// in those states.
class CEntityOperationsTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        CLayerUtil::Add(L"Walls", 3, db());
        for (const wchar_t* name : {L"OFF", L"FROZEN", L"LOCKED"})
            CLayerUtil::Add(name, 7, db());
        // Each guard holds its layer open for writing until SetUp returns, so the tests start with
        // the layers closed again.
        cad::ObjectGuard<cad::LayerTableRecord> off(CLayerUtil::GetLayerId(L"OFF", db()), cad::OpenMode::forWrite);
        off->setIsOff(true);
        cad::ObjectGuard<cad::LayerTableRecord> frozen(CLayerUtil::GetLayerId(L"FROZEN", db()),
                                                       cad::OpenMode::forWrite);
        frozen->setIsFrozen(true);
        cad::ObjectGuard<cad::LayerTableRecord> locked(CLayerUtil::GetLayerId(L"LOCKED", db()),
                                                       cad::OpenMode::forWrite);
        locked->setIsLocked(true);
    }

    // A line in model space, on the layer when one is named.
    ObjectId line(double x1, double y1, double x2, double y2, const wchar_t* layer = nullptr, double z = 0) const
    {
        // The layer is set while the line is still outside the drawing, so a line can be put on
        // the locked layer without being opened there for writing.
        auto* entity = new cad::Line(Point3d(x1, y1, z), Point3d(x2, y2, z));
        if (layer)
            entity->setLayer(CLayerUtil::GetLayerId(layer, db()));
        return add(entity);
    }
    static const cad::Entity* entity(ObjectId id) { return cad::Entity::cast(id.object()); }
    static void erase(ObjectId id)
    {
        cad::ObjectGuard<cad::Entity> open(id, cad::OpenMode::forWrite);
        open->erase();
    }
};

TEST_F(CEntityOperationsTest, LayersAreReadAndSetByNameOrId)
{
    const ObjectId a = line(0, 0, 1, 0), b = line(0, 1, 1, 1);
    EXPECT_EQ(CEntityUtil::GetLayer(a), L"0");
    CEntityUtil::SetLayer(a, L"Walls");
    EXPECT_EQ(CEntityUtil::GetLayer(entity(a)), L"Walls");
    EXPECT_EQ(CEntityUtil::GetLayerId(a), CLayerUtil::GetLayerId(L"Walls", db()));

    // A layer the drawing lacks leaves the entity where it is.
    CEntityUtil::SetLayer(a, L"NOWHERE");
    EXPECT_EQ(CEntityUtil::GetLayer(a), L"Walls");

    CEntityUtil::SetLayer(ObjectIdArray{a, b}, CLayerUtil::GetLayerId(L"OFF", db()));
    EXPECT_EQ(CEntityUtil::GetLayer(a), L"OFF");
    EXPECT_EQ(CEntityUtil::GetLayer(b), L"OFF");
    // The layer table is no entity; it is skipped, and b, listed after it, still moves to layer 0.
    CEntityUtil::SetLayer(ObjectIdArray{a, db()->layerTableId(), b}, L"0");
    EXPECT_EQ(CEntityUtil::GetLayer(b), L"0");

    erase(b);
    EXPECT_EQ(CEntityUtil::GetLayer(b), L"");
    EXPECT_TRUE(CEntityUtil::GetLayerId(b).isNull());
}

TEST_F(CEntityOperationsTest, RealColourResolvesByLayerOnly)
{
    struct Case {
        const wchar_t* layer;
        int colour;
        int real;
    };
    // Colour 256 means by layer and takes the layer's own: 3 on Walls, 7 on layer 0. Colour 5
    // stands for itself, and 0 (by block) is returned unchanged.
    for (const Case& c : {Case{L"Walls", 0, 0}, Case{L"Walls", 256, 3}, Case{L"Walls", 5, 5}, Case{L"0", 256, 7}}) {
        cad::Line probe(Point3d(0, 0, 0), Point3d(1, 0, 0));
        probe.setLayer(CLayerUtil::GetLayerId(c.layer, db()));
        probe.setColorIndex(c.colour);
        EXPECT_EQ(CEntityUtil::GetRealColor(&probe), c.real) << c.colour;
    }
    // A layer that does not open leaves it by layer.
    cad::Line loose(Point3d(0, 0, 0), Point3d(1, 0, 0));
    loose.setColorIndex(256);
    EXPECT_EQ(CEntityUtil::GetRealColor(&loose), 256);
}

TEST_F(CEntityOperationsTest, VisibilityFollowsTheLayerNotItsLock)
{
    struct Case {
        const wchar_t* layer;
        bool visible;
    };
    for (const Case& c : {Case{L"0", true}, Case{L"OFF", false}, Case{L"FROZEN", false}, Case{L"LOCKED", true}}) {
        const ObjectId id = line(0, 0, 1, 0, c.layer);
        EXPECT_EQ(CEntityUtil::IsVisible(entity(id)), c.visible) << cad::toUtf8(c.layer);
    }
}

TEST_F(CEntityOperationsTest, FiltersKeepInputOrder)
{
    const ObjectId walls = line(0, 0, 1, 0, L"Walls"), plain = line(0, 1, 1, 1);
    const ObjectId circle = add(new cad::Circle(Point3d(5, 5, 0), cad::Vector3d::kZAxis, 1));
    const ObjectId erased = line(0, 2, 1, 2, L"Walls");
    erase(erased);
    // The layers by position are 0, Walls, Walls and 0. The expected lists below keep this order,
    // whatever the order of the names asked for.
    const ObjectIdArray all{circle, walls, erased, plain};

    EXPECT_EQ(CEntityUtil::FilterEnts(all, cad::Line::desc()), (ObjectIdArray{walls, plain}));
    // Circle and Line both derive from Curve, so asking for the base class keeps both kinds; the
    // erased line does not open and drops out.
    EXPECT_EQ(CEntityUtil::FilterEnts(all, cad::Curve::desc()), (ObjectIdArray{circle, walls, plain}));
    EXPECT_TRUE(CEntityUtil::IsKindOf(circle, cad::Entity::desc()));
    EXPECT_FALSE(CEntityUtil::IsKindOf(erased, cad::Line::desc()));

    struct Case {
        std::vector<std::wstring> names;
        ObjectIdArray kept;
    };
    // Names match without regard to case, and an entity is kept once even if two names fit it.
    // With Walls and 0 the circle still comes first, as it does in the input.
    const std::vector<Case> cases = {
        {{L"walls"}, {walls}},
        {{L"WALLS", L"walls"}, {walls}},
        {{L"Walls", L"0"}, {circle, walls, plain}},
        {{L""}, {erased}}, // an entity that does not open has no layer name
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CEntityUtil::FilterEnts(all, c.names), c.kept) << c.names.size();
    EXPECT_EQ(CEntityUtil::FilterEnts(all, L"wAlLs"), ObjectIdArray{walls});
    EXPECT_EQ(CEntityUtil::FilterEnts(all, L""), ObjectIdArray{erased});
}

TEST_F(CEntityOperationsTest, WritesSkipEntitiesOnLockedLayers)
{
    const ObjectId free = line(0, 0, 1, 0), locked = line(0, 1, 1, 1, L"LOCKED");
    CEntityUtil::SetColor(locked, 1);
    CEntityUtil::SetLayer(locked, L"0");
    // The shift of 5 in z shows in the start points checked below: free goes from (0, 0, 0) to (0,
    // 0, 5), while locked stays at z = 0.
    CEntityUtil::TransformBy({free, locked}, cad::Matrix3d::translation(cad::Vector3d(0, 0, 5)));
    CEntityUtil::Highlight({free, locked}, true);
    CEntityUtil::Erase(ObjectIdArray{locked});
    EXPECT_EQ(entity(locked)->colorIndex(), 256);
    EXPECT_EQ(CEntityUtil::GetLayer(locked), L"LOCKED");
    EXPECT_EQ(cad::Line::cast(locked.object())->startPoint(), Point3d(0, 1, 0));
    EXPECT_FALSE(entity(locked)->isHighlighted());
    EXPECT_FALSE(locked.isErased());
    // Reading is not writing.
    EXPECT_TRUE(CEntityUtil::IsKindOf(locked, cad::Line::desc()));

    EXPECT_EQ(cad::Line::cast(free.object())->startPoint(), Point3d(0, 0, 5));
    EXPECT_TRUE(entity(free)->isHighlighted());
    CEntityUtil::Highlight({free}, false);
    EXPECT_FALSE(entity(free)->isHighlighted());
}

TEST_F(CEntityOperationsTest, ErasingByIdsAndByLayer)
{
    const ObjectId a = line(0, 0, 1, 0, L"Walls"), b = line(0, 1, 1, 1, L"Walls"), c = line(0, 2, 1, 2);
    CEntityUtil::EraseEntsOnLayer(L"WALLS");
    EXPECT_TRUE(a.isErased());
    EXPECT_TRUE(b.isErased());
    EXPECT_FALSE(c.isErased());
    CEntityUtil::EraseEntsOnLayer(nullptr); // no layer named: nothing goes
    EXPECT_FALSE(c.isErased());
    // The line a is already erased; that does not stop c, later in the list, from being erased.
    CEntityUtil::Erase(ObjectIdArray{a, c});
    EXPECT_TRUE(c.isErased());
}

TEST_F(CEntityOperationsTest, ClonesAreOutsideAnyDatabase)
{
    const ObjectId id = line(1, 2, 3, 4, L"Walls");
    // The clone belongs to the caller until it is given away, hence the unique_ptr.
    std::unique_ptr<cad::Entity> copy(CEntityUtil::Clone(id));
    ASSERT_TRUE(copy);
    const auto* copied = cad::Line::cast(copy.get());
    ASSERT_TRUE(copied);
    EXPECT_FALSE(copied->isDatabaseResident());
    EXPECT_EQ(copied->startPoint(), Point3d(1, 2, 0));
    EXPECT_EQ(copied->endPoint(), Point3d(3, 4, 0));
    EXPECT_TRUE(isClosed(id));

    // The move is the vector from the first point to the second, (1, 2, 0), so the start (1, 2, 0)
    // becomes (2, 4, 0) and the end becomes (4, 6, 0).
    CEntityUtil::Move(copy.get(), Point3d(1, 1, 0), Point3d(2, 3, 0));
    EXPECT_EQ(copied->startPoint(), Point3d(2, 4, 0));
    CEntityUtil::Move(copy.get(), cad::Vector3d(0, 0, 1));
    EXPECT_EQ(copied->endPoint(), Point3d(4, 6, 1));
    // DeleteEnts frees what it is given, so release() must let go first or the copy would be
    // deleted twice. The null entry is accepted.
    CEntityUtil::DeleteEnts({copy.release(), nullptr});

    erase(id);
    EXPECT_EQ(CEntityUtil::Clone(id), nullptr);
}

TEST_F(CEntityOperationsTest, IntersectionOfTwoByIdReportsUnopenedEntities)
{
    const ObjectId a = line(0, 0, 10, 0), b = line(5, -5, 5, 5, nullptr, 3), c = line(0, 3, 10, 3);
    cad::Point3dArray points{Point3d(9, 9, 9)};
    // The line b lies at z = 3 and does not touch a in space; projection onto the plane makes them
    // meet. The found point is appended behind (9, 9, 9) and lies on a, at z = 0.
    EXPECT_EQ(CEntityUtil::IntersectWith(a, b, cad::Intersect::onBothOperands, cad::Plane(), points),
              cad::Status::ok);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1], Point3d(5, 0, 0));
    erase(c);
    // With c erased the call returns a status other than ok and leaves the array at two points.
    EXPECT_EQ(static_cast<int>(CEntityUtil::IntersectWith(a, c, cad::Intersect::onBothOperands, cad::Plane(),
                                                          points)),
              20050);
    EXPECT_EQ(points.size(), 2u);
}

TEST_F(CEntityOperationsTest, IntersectionsOfAListAreEachPointOnce)
{
    // Two lines crossing at (5, 5) and a third line through that point.
    const ObjectId a = line(0, 5, 10, 5), b = line(5, 0, 5, 10), c = line(0, 0, 10, 10);
    // The raised line runs at y = 8 and z = 4, so it crosses b at (5, 8) and the diagonal c at (8,
    // 8) only when projected.
    const ObjectId raised = line(0, 8, 10, 8, nullptr, 4), erased = line(2, 0, 2, 10);
    erase(erased);
    struct Case {
        ObjectIdArray ids;
        bool project;
        cad::Point3dArray before;
        size_t count;
    };
    // The three pairs of a, b and c each yield (5, 5), and the repeated finds are dropped. In the
    // last case a meets c at (5, 5) and the raised line meets c at (8, 8), which makes two.
    const std::vector<Case> cases = {
        {{}, true, {}, 0},
        {{a}, true, {}, 0},
        {{a, b, c}, true, {}, 1},
        {{a, b, c}, true, {Point3d(5, 5, 0)}, 1}, // the list's own points count as found
        {{a, erased, b}, true, {}, 1},
        {{b, raised}, true, {}, 1},  // meet in plan
        {{b, raised}, false, {}, 0}, // pass each other in space
        {{a, c, raised}, true, {}, 2}, // the raised line runs beside a
    };
    for (const Case& k : cases) {
        cad::Point3dArray points = k.before;
        CEntityUtil::IntersectEachOther(k.ids, k.project, points);
        EXPECT_EQ(points.size(), k.count) << k.ids.size() << k.project;
    }
}

TEST_F(CEntityOperationsTest, BlinkingShowsEveryCycleAndKeepsTheLast)
{
    const ObjectId a = line(0, 0, 1, 0), b = line(0, 1, 1, 1), locked = line(0, 2, 1, 2, L"LOCKED");
    // A blink cycle brings one display update, so the difference of this counter tells how many
    // cycles ran.
    const int flushes = cad::displayUpdates(doc_);
    CEntityUtil::Blink({a, b, locked}, 1, 0);
    EXPECT_EQ(cad::displayUpdates(doc_), flushes + 1); // one cycle, which highlights
    EXPECT_TRUE(entity(a)->isHighlighted());
    EXPECT_TRUE(entity(b)->isHighlighted());
    EXPECT_FALSE(entity(locked)->isHighlighted());

    // Whatever the number of cycles (a loaded machine may give one), both
    // entities end in its parity.
    CEntityUtil::Highlight({a, b}, false);
    const int before = cad::displayUpdates(doc_);
    // Cycles alternate between highlighting and clearing, beginning with highlighting: after one
    // cycle the lines stay highlighted, after two they do not. The expected state is therefore
    // worked out from the counted updates, not from the arguments.
    CEntityUtil::Blink({a, b}, 2, 9);
    const int cycles = cad::displayUpdates(doc_) - before;
    EXPECT_GE(cycles, 1);
    EXPECT_EQ(entity(a)->isHighlighted(), cycles % 2 == 1);
    EXPECT_EQ(entity(b)->isHighlighted(), cycles % 2 == 1);

    // Escape ends it at once, the highlight taken away.
    CEntityUtil::Highlight({a}, true);
    answers(L"key Escape\n");
    // The key is queued before Blink starts, because the test cannot send it while the call is
    // running. The counter is read after that, so any update caused by the queuing is not charged
    // to Blink.
    const int cancelled = cad::displayUpdates(doc_);
    CEntityUtil::Blink(a, 50, 2000);
    EXPECT_EQ(cad::displayUpdates(doc_), cancelled);
    EXPECT_FALSE(entity(a)->isHighlighted());
}

TEST_F(CEntityOperationsTest, AvoidingOverlapMovesNothing)
{
    const ObjectId id = line(0, 0, 10, 0);
    cad::ObjectGuard<cad::Entity> open(id, cad::OpenMode::forWrite);
    // The answer is true and both offsets come back untouched, for an open entity and for null
    // alike, so a caller keeps the position it asked for.
    for (cad::Entity* pEnt : {open.object(), static_cast<cad::Entity*>(nullptr)}) {
        double dx = 7.5, dy = -3.25;
        EXPECT_TRUE(CEntityUtil::AvoidOverlapping(pEnt, 1, 2, 3, dx, dy));
        EXPECT_EQ(dx, 7.5);
        EXPECT_EQ(dy, -3.25);
    }
    EXPECT_EQ(static_cast<const cad::Line*>(open.object())->endPoint(), Point3d(10, 0, 0));
}
