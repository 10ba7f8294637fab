/*
 * Types scripts at the built-in commands and checks what they leave in model space, the system
 * variables, the view and the transcript. A script is queued as answers, one line for each prompt,
 * and then the command processor runs until it has worked through them; an empty line is a bare
 * Enter, which takes a default or ends a selection or command. Some tests instead hand a whole
 * command to the processor as a list of tokens and check its result code. Entities read back stay
 * open until the test closes them, and this has to happen before a later command needs to change
 * them.
 */
#include "EditorFixture.h"

#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Region.h"
#include "host/database/entities/Text.h"
#include "host/database/entities/Attribute.h"
#include "host/editor/BuiltinCommands.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/EntitySelection.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionSets.h"
#include "host/editor/SystemVariables.h"

#include <cmath>

using namespace cad;

namespace {

// Explodes by writing a line into model space of its own drawing and
// handing nothing back.
class SelfExplodingEntity : public Entity {
protected:
    // Opens model space for writing itself, so whoever explodes this entity must not hold that
    // record open. The array stays empty although the answer is ok: the piece is already in the
    // drawing. The line is closed and not deleted, since the drawing has taken it in.
    Status subExplode(EntityArray&) const override
    {
        BlockTableRecord* ms = nullptr;
        if (openObject(ms, database()->modelSpaceId(), OpenMode::forWrite) != Status::ok)
            return Status::failure;
        ObjectId id;
        auto* line = new Line(Point3d(0, 0, 0), Point3d(5, 0, 0));
        ms->appendEntity(id, line);
        line->close();
        ms->close();
        return Status::ok;
    }
};

// A plain entity of the host's own class: it cannot be exploded.
class StubbornEntity : public Entity {};

} // namespace

class BuiltinCommandsTest : public EditorFixture {
protected:
    // The base fixture comes first, then the commands are registered, so that scripts can call
    // them by name.
    void SetUp() override
    {
        EditorFixture::SetUp();
        BuiltinCommands::registerAll();
    }
    // The answers have to be queued before the processor runs, because it reads the command names
    // from them too.
    void run(const std::wstring& script)
    {
        answers(script);
        CommandProcessor::instance().run();
    }
    // The entities of model space, in drawing order.
    ObjectIdArray entities()
    {
        // The ids are copied out and the record closed before returning, so callers and later
        // commands can open it again. EXPECT stands here because ASSERT cannot be used in a
        // function that returns a value.
        BlockTableRecord* ms = nullptr;
        EXPECT_EQ(openObject(ms, db()->modelSpaceId(), OpenMode::forRead), Status::ok);
        ObjectIdArray ids = ms->entityIds();
        ms->close();
        return ids;
    }
    // Opening through a pointer of type T fails for entities of another class, and this is what
    // filters them: with lines and circles in model space, opened<Line>() gives just the lines.
    // Those returned are open for reading, and the caller must pass them to closeAll.
    template <class T> std::vector<T*> opened()
    {
        std::vector<T*> out;
        for (const ObjectId& id : entities()) {
            T* e = nullptr;
            if (openObject(e, id, OpenMode::forRead) == Status::ok)
                out.push_back(e);
        }
        return out;
    }
    template <class T> void closeAll(const std::vector<T*>& objects)
    {
        for (T* o : objects)
            o->close();
    }
};

TEST_F(BuiltinCommandsTest, LineWithUndoAndClose)
{
    // The u takes back the segment to 99,99, so the next one starts at 10,0 again. That leaves 0,0
    // to 10,0, then 10,0 to 10,10, and c adds the one back to 0,0: three lines.
    run(L"line\n0,0\n10,0\n99,99\nu\n10,10\nc\n");
    const auto lines = opened<Line>();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]->endPoint(), Point3d(10, 10, 0));
    EXPECT_EQ(lines[2]->endPoint(), Point3d(0, 0, 0));
    closeAll(lines);
}

TEST_F(BuiltinCommandsTest, PolylineWithArcAndWidth)
{
    run(L"pline\n0,0\nw\n1\n1\n10,0\na\n10,10\nl\n0,10\nc\n");
    const auto plines = opened<Polyline>();
    ASSERT_EQ(plines.size(), 1u) << std::string(transcript().begin(), transcript().end());
    Polyline* p = plines[0];
    EXPECT_TRUE(p->isClosed());
    ASSERT_EQ(p->numVerts(), 4u);
    double bulge = 0, width = 0;
    // Vertex 1 is 10,0, where the arc to 10,10 starts. It leaves along the x axis while its chord
    // points along y, so it turns through 180 degrees, and the bulge is the tangent of a quarter
    // of that: tan 45 = 1.
    p->getBulgeAt(1, bulge);
    EXPECT_NEAR(bulge, 1.0, 1e-9); // a half circle continuing the first segment
    p->getConstantWidth(width);
    EXPECT_DOUBLE_EQ(width, 1.0);
    closeAll(plines);
}

TEST_F(BuiltinCommandsTest, CircleTextAndLayers)
{
    // After colour 1, the first empty line accepts the current layer as the one to colour and the
    // second ends the command. The d makes the 4 a diameter, hence the radius of 2. The space in
    // the text must not end the input.
    run(L"-layer\nm\n墙体\nc\n1\n\n\ncircle\n5,5\nd\n4\n"
        L"text\n0,0\n3.5\n0\n配电箱 A1\n");
    const auto ids = entities();
    ASSERT_EQ(ids.size(), 2u);
    Circle* circle = nullptr;
    ASSERT_EQ(openObject(circle, ids[0], OpenMode::forRead), Status::ok);
    EXPECT_DOUBLE_EQ(circle->radius(), 2.0);
    EXPECT_EQ(circle->layer(), L"墙体");
    circle->close();
    Text* text = nullptr;
    ASSERT_EQ(openObject(text, ids[1], OpenMode::forRead), Status::ok);
    EXPECT_EQ(text->textString(), L"配电箱 A1");
    EXPECT_DOUBLE_EQ(text->height(), 3.5);
    text->close();
    LayerTableRecord* layer = nullptr;
    ASSERT_EQ(openObject(layer, db()->clayer(), OpenMode::forRead), Status::ok);
    EXPECT_EQ(layer->colorIndex(), 1);
    layer->close();
    TypedValue clayer;
    ASSERT_EQ(getVar(L"clayer", clayer), rt::normal);
    EXPECT_EQ(clayer.asText(), L"墙体");
}

TEST_F(BuiltinCommandsTest, PromptsShowAHugeLastValueInFull)
{
    // 1e70 is 10000000000000000725314363815292351261583744096465219555182101554790400 as a double: 71 digits,
    // more than a buffer of 64 characters held.
    run(L"text\n0,0\n1e70\n0\nabc\ntext\n0,0\n*cancel*\n");
    // The height given to the first text command comes back as the default of the second, which is
    // cancelled at its height prompt, after the value has been shown with four decimals.
    const std::wstring height = L"10000000000000000725314363815292351261583744096465219555182101554790400.0000";
    for (const std::wstring& shown : {L"Text height:  " + height + L"\n", L"Specify height <" + height + L">: "})
        EXPECT_NE(transcript().find(shown), std::wstring::npos) << std::string(shown.begin(), shown.end());
}

TEST_F(BuiltinCommandsTest, BlockWithAttributesInsertedWithValues)
{
    // The attribute definition becomes part of the block along with the circle. On insertion the
    // empty line after the scale of 2 takes the default for the second scale, 90 is the rotation,
    // and the last line replaces the attribute's default X-1.
    run(L"circle\n0,0\n1\n-attdef\n\nNO\n编号\nX-1\n0,-2\n0.5\n0\n"
        L"block\nsocket\n0,0\nall\n\n"
        L"insert\nsocket\n100,50\n2\n\n90\n插座-07\n");
    const auto refs = opened<BlockReference>();
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0]->position(), Point3d(100, 50, 0));
    const ObjectIdArray attributes = refs[0]->attributeIds();
    // The ids are a copy, so the reference can be closed before the check that may leave the test.
    closeAll(refs);
    ASSERT_EQ(attributes.size(), 1u);
    Attribute* attribute = nullptr;
    ASSERT_EQ(openObject(attribute, attributes[0], OpenMode::forRead), Status::ok);
    EXPECT_EQ(attribute->tag(), L"NO");
    EXPECT_EQ(attribute->textString(), L"插座-07");
    attribute->close();
}

TEST_F(BuiltinCommandsTest, ModifyCommandsOnSelections)
{
    // The copies lie 10 and 20 higher. The window to 15,5 encloses just the first line, which
    // moves down by 100. The crossing box from 15,5 to 25,25 meets the circles at heights 10 and
    // 20; the original reaches up to 2 and the lines end at x = 10, so these stay.
    run(L"line\n0,0\n10,0\n\ncircle\n20,0\n2\n"
        L"copy\nall\n\n0,0\n0,10\n0,20\n\n"
        L"move\nw -5,-5 15,5\n\n0,0\n@0,-100\n"
        L"erase\nc 15,5 25,25\n\n");
    auto lines = opened<Line>();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->startPoint(), Point3d(0, -100, 0)); // moved
    EXPECT_EQ(lines[2]->startPoint(), Point3d(0, 20, 0));
    closeAll(lines);
    auto circles = opened<Circle>();
    ASSERT_EQ(circles.size(), 1u); // the two copies were erased by the crossing box
    EXPECT_EQ(circles[0]->center(), Point3d(20, 0, 0));
    closeAll(circles);
    EXPECT_NE(transcript().find(L"2 found"), std::wstring::npos);
}

TEST_F(BuiltinCommandsTest, ExplodeAndList)
{
    // The open polyline has two segments, so it is replaced by two lines; l then selects the last
    // entity for the listing.
    run(L"pline\n0,0\n10,0\n10,10\n\nexplode\nall\n\nlist\nl\n\n");
    const auto lines = opened<Line>();
    ASSERT_EQ(lines.size(), 2u);
    closeAll(lines);
    EXPECT_NE(transcript().find(L"Line"), std::wstring::npos);
}

// An entity answering ok with no pieces goes; one that cannot be exploded
// stays and is counted.
TEST_F(BuiltinCommandsTest, ExplodeTakesAnEntityThatPlacedItsOwnPieces)
{
    ObjectIdArray ids;
    // The entities are added outside any command, so the test holds the document lock itself and
    // releases it before explode runs.
    DocumentManager::instance().lockDocument(doc_);
    for (Entity* entity : std::vector<Entity*>{new SelfExplodingEntity(), new StubbornEntity()}) {
        // Model space is opened and closed anew for each entity; left open, it would stand in the
        // way of subExplode, which opens it for writing.
        BlockTableRecord* ms = nullptr;
        ASSERT_EQ(openObject(ms, db()->modelSpaceId(), OpenMode::forWrite), Status::ok);
        ids.emplace_back();
        ms->appendEntity(ids.back(), entity);
        entity->close();
        ms->close();
    }
    DocumentManager::instance().unlockDocument(doc_);
    run(L"explode\nall\n\n");
    const ObjectIdArray after = entities();
    // The self-exploding entity is gone, which leaves the stubborn one first and the line placed
    // by subExplode after it.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], ids[1]);
    const auto lines = opened<Line>();
    EXPECT_EQ(lines.size(), 1u);
    closeAll(lines);
    EXPECT_NE(transcript().find(L"1 could not be exploded."), std::wstring::npos);
}

TEST_F(BuiltinCommandsTest, BoundaryAroundAPoint)
{
    // A square cut by a line from the bottom to the top, and a circle apart.
    run(L"line\n0,0\n10,0\n10,10\n0,10\nc\nline\n4,-1\n4,11\n\ncircle\n30,0\n2\n"
        L"-boundary\n2,5\n7,5\n30,1\n50,50\n\n");
    const auto plines = opened<Polyline>();
    ASSERT_EQ(plines.size(), 3u) << std::string(transcript().begin(), transcript().end());
    // The cutting line overshoots the square by 1 at both ends, but the boundary has to stop at
    // the crossings: the left part is the rectangle 0,0 to 4,10 with four corners, without the
    // overhangs.
    Point2d p;
    Extents3d left;
    plines[0]->getGeomExtents(left);
    EXPECT_NEAR(left.minPoint().x, 0, 1e-9);
    EXPECT_NEAR(left.maxPoint().x, 4, 1e-9);
    EXPECT_EQ(plines[0]->numVerts(), 4u);
    Extents3d right;
    plines[1]->getGeomExtents(right);
    EXPECT_NEAR(right.minPoint().x, 4, 1e-9);
    EXPECT_NEAR(right.maxPoint().x, 10, 1e-9);
    // The circle around 30,0 with radius 2 reaches from x = 28 and up to y = 2.
    Extents3d round;
    plines[2]->getGeomExtents(round);
    EXPECT_NEAR(round.minPoint().x, 28, 1e-9);
    EXPECT_NEAR(round.maxPoint().y, 2, 1e-9);
    closeAll(plines);
    EXPECT_NE(transcript().find(L"Valid hatch boundary not found."), std::wstring::npos); // 50,50
}

TEST_F(BuiltinCommandsTest, BoundaryFromCodeWithPauseAndLastEntity)
{
    run(L"line\n0,0\n10,0\n10,10\n0,10\nc\n");
    // Queued for the pause token below: the processor takes the point from the typed input there
    // and then goes on with the remaining tokens.
    answers(L"5,5\n");
    EXPECT_EQ(CommandProcessor::instance().command({L"-boundary", CommandToken::pause(), L""}), rt::normal);
    Polyline* p = nullptr;
    ASSERT_EQ(openObject(p, entLast(), OpenMode::forRead), Status::ok);
    EXPECT_EQ(p->numVerts(), 4u);
    p->close();
    EXPECT_EQ(CommandProcessor::instance().command(
                  {L"-Boundary", L"A", L"I", L"N", L"N", L"", Point3d(2, 2, 0), L""}),
              rt::normal);
    // Four lines, the polyline from the pause and the one just made. Names and options are
    // accepted in either case, and a point may be given as a Point3d in place of text.
    EXPECT_EQ(entities().size(), 6u);
    EXPECT_EQ(CommandProcessor::instance().command({L"-boundary", L"a", L"o", L"r", L"", Point3d(8, 8, 0), L""}),
              rt::normal);
    // With r as the object type the same square comes back as a region, 10 by 10, hence the area
    // of 100.
    Region* region = nullptr;
    ASSERT_EQ(openObject(region, entLast(), OpenMode::forRead), Status::ok);
    double area = 0;
    region->getArea(area);
    EXPECT_NEAR(area, 100, 1e-9);
    region->close();
}

TEST_F(BuiltinCommandsTest, ZoomViewAndShadeMode)
{
    // The extents run from 0,0 to 100,50, so the centre is 50,25. VIEWSIZE is the height of the
    // view and has to exceed the line's 50.
    run(L"line\n0,0\n100,50\n\nzoom\ne\n");
    TypedValue center, size;
    ASSERT_EQ(getVar(L"VIEWCTR", center), rt::normal);
    EXPECT_NEAR(center.asPoint().x, 50, 1e-9);
    EXPECT_NEAR(center.asPoint().y, 25, 1e-9);
    ASSERT_EQ(getVar(L"VIEWSIZE", size), rt::normal);
    EXPECT_GT(size.asReal(), 50);
    // The x makes the factor relative to the present view: twice as large means half the height.
    run(L"zoom\n2x\n");
    TypedValue smaller;
    getVar(L"VIEWSIZE", smaller);
    EXPECT_NEAR(smaller.asReal(), size.asReal() / 2, 1e-9);
    // A point at the first prompt is a window's first corner.
    run(L"zoom\n10,10\n30,20\n");
    getVar(L"VIEWCTR", center);
    EXPECT_NEAR(center.asPoint().x, 20, 1e-9);
    EXPECT_NEAR(center.asPoint().y, 15, 1e-9);
    EXPECT_EQ(CommandProcessor::instance().command({L"ShadeMode", L"F"}), rt::normal);
    EXPECT_EQ(doc_->view().renderMode, RenderMode::flatShaded);
    EXPECT_EQ(CommandProcessor::instance().command({L"-view", L"swiso"}), rt::normal);
    // Seen from the south-west, the view direction has a negative x; plan then turns it back to
    // straight along z.
    EXPECT_LT(doc_->view().direction.x, 0);
    EXPECT_EQ(CommandProcessor::instance().command({L"plan", L""}), rt::normal);
    EXPECT_NEAR(doc_->view().direction.z, 1, 1e-12);
}

TEST_F(BuiltinCommandsTest, NestedPickGoesIntoBlockReferences)
{
    run(L"circle\n0,0\n1\nblock\nring\n0,0\nall\n\ninsert\nring\n100,50\n2\n\n0\n");
    ObjectId picked;
    Matrix3d xform;
    ObjectIdArray containers;
    Point3d at(102, 50, 0); // on the circle, scaled by 2
    // The point is passed in, so nothing is asked. The result is the circle inside the block
    // definition, with the reference it was reached through in containers.
    ASSERT_EQ(nEntSelP(nullptr, picked, at, true, xform, containers), rt::normal);
    ASSERT_EQ(containers.size(), 1u);
    EXPECT_EQ(containers[0], entLast());
    Circle* circle = nullptr;
    ASSERT_EQ(openObject(circle, picked, OpenMode::forRead), Status::ok);
    // The circle's own centre is still 0,0 in the block; xform carries it through the insertion to
    // 100,50.
    EXPECT_EQ(xform * circle->center(), Point3d(100, 50, 0));
    circle->close();
}
