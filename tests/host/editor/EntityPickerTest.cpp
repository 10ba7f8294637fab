#include "EditorFixture.h"

#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/entities/Circle.h"
#include "host/editor/BuiltinCommands.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/EntityPicker.h"

#include <string>
#include <vector>

using namespace cad;

namespace {

// Picks and selection shapes over a small drawing whose view shows world
// coordinates as they are (target at the origin, looking down), so that the
// display boxes are the entities' own.
class EntityPickerTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        BuiltinCommands::registerAll();
    }
    void run(const std::wstring& script)
    {
        answers(script);
        CommandProcessor::instance().run();
    }
    ObjectIdArray entities() const { return EntityPicker(*doc_).all(); }
    ObjectIdArray window(Point2d a, Point2d b) const { return EntityPicker(*doc_).box(a, b, false); }
    ObjectIdArray crossing(Point2d a, Point2d b) const { return EntityPicker(*doc_).box(a, b, true); }
    ObjectIdArray pick(Point3d p) const { return EntityPicker(*doc_).pick(p); }
    struct PickCase {
        const char* where;
        Point3d at;
        ObjectIdArray picked;
    };
    void expectPicks(const std::vector<PickCase>& cases) const
    {
        for (const auto& c : cases)
            EXPECT_EQ(pick(c.at), c.picked) << c.where;
    }
    // A: the line 0,0-10,0; B: the circle at 20,0 of radius 2; C: the line
    // 0,10-10,10 on layer L2; D: the line 5,-5-5,5 across A. Layer 0 current.
    void drawFour()
    {
        run(L"line\n0,0\n10,0\n\ncircle\n20,0\n2\n-layer\nm\nL2\n\nline\n0,10\n10,10\n\n"
            L"-layer\ns\n0\n\nline\n5,-5\n5,5\n\n");
        const ObjectIdArray ids = entities();
        ASSERT_EQ(ids.size(), 4u);
        a_ = ids[0], b_ = ids[1], c_ = ids[2], d_ = ids[3];
    }

    ObjectId a_, b_, c_, d_;

    // The blocks "frame" (a square of 1000 round its base point) and
    // "device" (a circle of radius 20), and the frame inserted at 0,0.
    static constexpr const wchar_t* kFramedBlocks = L"pline\n-500,-500\n500,-500\n500,500\n-500,500\nc\n"
                                                    L"block\nframe\n0,0\nall\n\n"
                                                    L"circle\n0,0\n20\nblock\ndevice\n0,0\nall\n\n"
                                                    L"insert\nframe\n0,0\n1\n\n0\n";
};

// Every shape finds what the rule says, in drawing order (a pick: the last
// drawn first).
TEST_F(EntityPickerTest, ShapesFindWhatTheyReachInDrawingOrder)
{
    drawFour();
    EntityPicker picker(*doc_);
    EXPECT_EQ(window({-1, -1}, {11, 1}), (ObjectIdArray{a_}));
    EXPECT_EQ(window({-1, -3}, {30, 3}), (ObjectIdArray{a_, b_}));
    EXPECT_EQ(window({6, -5}, {25, 5}), (ObjectIdArray{b_}));
    EXPECT_EQ(crossing({5, -6}, {25, 6}), (ObjectIdArray{a_, b_, d_}));
    EXPECT_EQ(crossing({-1, 9}, {11, 11}), (ObjectIdArray{c_}));
    EXPECT_EQ(pick({5, 0, 0}), (ObjectIdArray{d_, a_}));
    EXPECT_EQ(pick({20, 2, 0}), (ObjectIdArray{b_}));
    EXPECT_TRUE(pick({15, 5, 0}).empty());
    // A fence takes the entities whose boxes it crosses.
    EXPECT_EQ(picker.fence({{-1, -1}, {21, -1}}), (ObjectIdArray{b_, d_}));
    const std::vector<Point2d> band{{-2, -3}, {30, -3}, {30, 3}, {-2, 3}};
    EXPECT_EQ(picker.polygon(band, false), (ObjectIdArray{a_, b_}));
    EXPECT_EQ(picker.polygon(band, true), (ObjectIdArray{a_, b_, d_}));
}

// What is found follows moves, erasures, layers turned off, undo and the
// view, each change told between two searches of the same drawing.
TEST_F(EntityPickerTest, FindsFollowEveryChangeOfTheDrawingAndTheView)
{
    drawFour();
    const Point2d low(-1, -3), high(30, 3);
    ASSERT_EQ(window(low, high), (ObjectIdArray{a_, b_}));
    run(L"move\nw 17,-3 23,3\n\n0,0\n@0,100\n");
    EXPECT_EQ(window(low, high), (ObjectIdArray{a_}));
    EXPECT_EQ(window({17, 97}, {23, 103}), (ObjectIdArray{b_}));
    run(L"-layer\noff\nL2\n\n");
    EXPECT_EQ(crossing({-1, -1}, {11, 11}), (ObjectIdArray{a_, d_}));
    run(L"erase\nw 4,-6 6,6\n\n");
    EXPECT_EQ(pick({5, 0, 0}), (ObjectIdArray{a_}));
    run(L"u\n");
    EXPECT_EQ(pick({5, 0, 0}), (ObjectIdArray{d_, a_}));
    run(L"u\n");
    EXPECT_EQ(crossing({-1, -1}, {11, 11}), (ObjectIdArray{a_, c_, d_}));
    run(L"u\n");
    EXPECT_EQ(window(low, high), (ObjectIdArray{a_, b_}));
    // The view looking at 100,0: display coordinates are shifted by it.
    doc_->view().target = Point3d(100, 0, 0);
    EXPECT_EQ(window({-101, -1}, {-89, 1}), (ObjectIdArray{a_}));
    EXPECT_TRUE(window({-1, -1}, {11, 1}).empty());
}

// An entity drawn after the first search comes last in the drawing order;
// those erased and brought back by undo or redo take their old places again.
TEST_F(EntityPickerTest, AddedAndRestoredEntitiesKeepTheirPlaceInTheDrawingOrder)
{
    drawFour();
    const Point3d middle(5, 0, 0);
    ASSERT_EQ(pick(middle), (ObjectIdArray{d_, a_}));
    run(L"line\n4,-1\n6,1\n\n"); // E: across A and D at 5,0
    const ObjectId e = entities().back();
    ASSERT_EQ(entities().size(), 5u);
    const ObjectIdArray all{e, d_, a_};
    EXPECT_EQ(pick(middle), all);
    EXPECT_EQ(crossing({4, -1}, {6, 1}), (ObjectIdArray{a_, d_, e}));
    run(L"erase\nw 4,-6 6,6\n\n"); // D and E
    EXPECT_EQ(pick(middle), (ObjectIdArray{a_}));
    run(L"u\n");
    EXPECT_EQ(pick(middle), all);
    run(L"u\n"); // E's line undone
    EXPECT_EQ(pick(middle), (ObjectIdArray{d_, a_}));
    run(L"redo\n");
    EXPECT_EQ(pick(middle), all);
    // A window over everything keeps the order of the space's list.
    EXPECT_EQ(crossing({-100, -100}, {100, 100}), (ObjectIdArray{a_, b_, c_, d_, e}));
}

// What may meet a box seen from above holds hidden entities too, and with a
// view from another side every entity, as their display boxes tell nothing
// of where they are in plan then.
TEST_F(EntityPickerTest, NearInPlanHoldsHiddenEntitiesAndEveryEntityInAnotherView)
{
    drawFour();
    run(L"-layer\noff\nL2\n\n");
    const Extents3d aroundC({-1, 9, -5}, {11, 11, 5});
    EXPECT_EQ(EntityPicker(*doc_).nearInPlan(aroundC), (ObjectIdArray{c_}));
    EXPECT_TRUE(window({-1, 9}, {11, 11}).empty());
    EXPECT_EQ(EntityPicker(*doc_).nearInPlan(Extents3d({15, -5, 0}, {25, 5, 0})), (ObjectIdArray{b_}));
    doc_->view().direction = Vector3d(1, -1, 1);
    EXPECT_EQ(EntityPicker(*doc_).nearInPlan(aroundC), (ObjectIdArray{a_, b_, c_, d_}));
}

// An entity open for write cannot be read, so it is not found, and found
// again with what it became once closed.
TEST_F(EntityPickerTest, AnEntityOpenForWriteIsLeftOutUntilItCloses)
{
    run(L"circle\n0,0\n1\n");
    const ObjectId circleId = entities().front();
    ASSERT_EQ(window({-2, -2}, {2, 2}), (ObjectIdArray{circleId}));
    DocumentManager::instance().lockDocument(doc_);
    Circle* circle = nullptr;
    ASSERT_EQ(openObject(circle, circleId, OpenMode::forWrite), Status::ok);
    circle->setRadius(3);
    EXPECT_TRUE(window({-5, -5}, {5, 5}).empty());
    EXPECT_TRUE(EntityPicker(*doc_).fence({{-5, 0}, {5, 0}}).empty());
    circle->close();
    EXPECT_TRUE(window({-2, -2}, {2, 2}).empty());
    EXPECT_EQ(window({-5, -5}, {5, 5}), (ObjectIdArray{circleId}));
    // Closed again without a change, it is found as it was.
    ASSERT_EQ(openObject(circle, circleId, OpenMode::forWrite), Status::ok);
    EXPECT_TRUE(window({-5, -5}, {5, 5}).empty());
    circle->close();
    DocumentManager::instance().unlockDocument(doc_);
    EXPECT_EQ(window({-5, -5}, {5, 5}), (ObjectIdArray{circleId}));
}

// A device's symbol (a circle of radius 20 inserted at 75,0) standing on a
// wall (the line -200,0-200,0) at the edge of a room (0,0-150,100), all
// inside a drawing frame (a square block of 1000): a pick inside the symbol
// takes the device first, whether or not it meets one of its strokes, then
// what else it touches, the last drawn first; inside the symbol away from
// everything else, the device alone; the frame, which holds the wall whole,
// keeps its place.
TEST_F(EntityPickerTest, APickInsideASymbolTakesItsReferenceBeforeTheWallAndTheRoom)
{
    run(std::wstring(kFramedBlocks) +
        L"line\n-200,0\n200,0\n\n"
        L"insert\ndevice\n75,0\n1\n\n0\n"
        L"pline\n0,0\n150,0\n150,100\n0,100\nc\n");
    const ObjectIdArray ids = entities();
    ASSERT_EQ(ids.size(), 4u);
    const ObjectId wall = ids[1], device = ids[2], room = ids[3];
    const ObjectIdArray deviceFirst{device, room, wall};
    expectPicks({
        {"inside the symbol, on the wall and the room's outline", {75, 0, 0}, deviceFirst},
        {"on the symbol's stroke, the wall and the room's outline", {95, 0, 0}, deviceFirst},
        {"on the wall and the room's outline beside the symbol", {120, 0, 0}, {room, wall}},
        {"inside the symbol, touching nothing else", {75, 10, 0}, {device}},
        {"on the wall outside the room, inside the frame only", {-100, 0, 0}, {wall}},
    });
}

// A device's symbol (a circle of radius 20 at 75,0) holding a short conduit
// of its own (the line from its base point 75,0 down to 75,-10, drawn after
// it), with a short wall (-300,200 to -200,200) elsewhere, all inside a
// drawing frame (a square block of 1000) that the view shows whole: the
// device comes first anywhere inside its symbol, though its symbol holds the
// conduit whole; the frame, which is as large as the view, is no symbol on
// the wall it holds whole nor on the empty ground, but a pick on its own
// line takes it.
TEST_F(EntityPickerTest, ADeviceHoldingAShortConduitComesFirstAndAFrameDoesNot)
{
    run(std::wstring(kFramedBlocks) +
        L"insert\ndevice\n75,0\n1\n\n0\n"
        L"line\n75,0\n75,-10\n\n"
        L"line\n-300,200\n-200,200\n\n"
        L"zoom\ne\n");
    const ObjectIdArray ids = entities();
    ASSERT_EQ(ids.size(), 4u);
    const ObjectId frame = ids[0], device = ids[1], conduit = ids[2], wall = ids[3];
    expectPicks({
        {"on the conduit inside the symbol", {75, -5, 0}, {device, conduit}},
        {"at the device's base point, the conduit's start", {75, 0, 0}, {device, conduit}},
        {"on the conduit's end", {75, -10, 0}, {device, conduit}},
        {"inside the symbol, touching nothing else", {75, 12, 0}, {device}},
        {"on the wall inside the frame", {-250, 200, 0}, {wall}},
        {"inside the frame, touching nothing", {-400, 400, 0}, {}},
        {"on the frame's own line", {-500, 0, 0}, {frame}},
    });
}

// A small symbol (a circle of radius 20 at 0,0) drawn before a larger one
// (a square of 100 round 30,0) that overlaps it, both on a wall (the line
// -200,0-200,0) drawn first: inside both the small one comes first, then
// the large one, then the wall, whatever the drawing order.
TEST_F(EntityPickerTest, OfTheSymbolsHoldingThePointTheSmallestComesFirst)
{
    run(L"line\n-200,0\n200,0\n\n"
        L"circle\n0,0\n20\nblock\nsmall\n0,0\nl\n\n"
        L"pline\n-50,-50\n50,-50\n50,50\n-50,50\nc\nblock\nlarge\n0,0\nl\n\n"
        L"insert\nsmall\n0,0\n1\n\n0\n"
        L"insert\nlarge\n30,0\n1\n\n0\n");
    const ObjectIdArray ids = entities();
    ASSERT_EQ(ids.size(), 3u);
    const ObjectId wall = ids[0], small = ids[1], large = ids[2];
    expectPicks({
        {"inside both, on the wall", {0, 0, 0}, {small, large, wall}},
        {"inside the large one only, on the wall", {60, 0, 0}, {large, wall}},
        {"on the wall beside both", {150, 0, 0}, {wall}},
    });
}

// A reference grows with its block definition, though the reference itself
// was not touched.
TEST_F(EntityPickerTest, AReferenceFollowsItsBlockDefinition)
{
    run(L"circle\n0,0\n1\nblock\nring\n0,0\nall\n\ninsert\nring\n100,50\n2\n\n0\n");
    const ObjectId reference = entities().back();
    ASSERT_EQ(window({97, 47}, {103, 53}), (ObjectIdArray{reference})); // radius 2
    BlockTable* blocks = nullptr;
    ASSERT_EQ(db()->getBlockTable(blocks, OpenMode::forRead), Status::ok);
    ObjectId ringId;
    ASSERT_EQ(blocks->getAt(L"ring", ringId), Status::ok);
    blocks->close();
    BlockTableRecord* ring = nullptr;
    ASSERT_EQ(openObject(ring, ringId, OpenMode::forRead), Status::ok);
    const ObjectIdArray inside = ring->entityIds();
    ring->close();
    ASSERT_EQ(inside.size(), 1u);
    DocumentManager::instance().lockDocument(doc_);
    Circle* circle = nullptr;
    ASSERT_EQ(openObject(circle, inside.front(), OpenMode::forWrite), Status::ok);
    circle->setRadius(5);
    circle->close();
    DocumentManager::instance().unlockDocument(doc_);
    EXPECT_TRUE(window({97, 47}, {103, 53}).empty()); // radius 10 now
    EXPECT_EQ(window({89, 39}, {111, 61}), (ObjectIdArray{reference}));
}

// A handle names an entity only while it is one that can be read: not an
// erased one, not a table record, not one held open for write.
TEST_F(EntityPickerTest, AHandleNamesOnlyAReadableEntity)
{
    drawFour();
    run(L"erase\n#" + b_.handle().toString() + L"\n\n");
    run(L"circle\n40,0\n1\n");
    const ObjectId circleId = entities().back();
    DocumentManager::instance().lockDocument(doc_);
    Circle* heldOpen = nullptr;
    ASSERT_EQ(openObject(heldOpen, circleId, OpenMode::forWrite), Status::ok);
    const struct {
        std::wstring handle;
        ObjectId expected;
    } cases[]{
        {a_.handle().toString(), a_},
        {b_.handle().toString(), ObjectId()},
        {db()->clayer().handle().toString(), ObjectId()},
        {circleId.handle().toString(), ObjectId()},
        {L"FFFFFF", ObjectId()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntityPicker::entityOfHandle(db(), c.handle), c.expected) << c.handle;
    heldOpen->close();
    DocumentManager::instance().unlockDocument(doc_);
    EXPECT_EQ(EntityPicker::entityOfHandle(db(), circleId.handle().toString()), circleId);
}

} // namespace
