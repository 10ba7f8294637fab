/*
 * Checks multilines and their styles: the offset element lines, caps, exploding, mirroring, and
 * survival through cloning and DXF. Most geometry starts from one L-shaped path whose element
 * lines can be worked out by hand from offset, scale and justification. Styles live in a
 * dictionary of the database, and a multiline refers to its style by id, so a custom style has to
 * be added before a multiline can use it.
 */
#include "host/database/entities/EntityFixture.h"
#include "host/database/entities/RecordingDraw.h"

#include "host/database/Dictionary.h"
#include "host/database/LinetypeTable.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Mline.h"
#include "host/database/entities/MlineStyle.h"

using namespace cad;

// Supplies the L-shaped multiline and the two database lookups the tests share. The multiline is
// not posted, so it belongs to the unique_ptr until a test releases it.
class MlineTest : public EntityFixture {
protected:
    // An L of two segments: (0,0) - (10,0) - (10,10).
    std::unique_ptr<Mline> corner(Mline::MlineJustification justification, double scale)
    {
        auto m = std::make_unique<Mline>();
        m->setJustification(justification);
        m->setScale(scale);
        for (const Point3d& p : {Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(10, 10, 0)})
            m->appendSeg(p);
        return m;
    }

    // Hands a heap-allocated style to the database and closes it, so the caller must go on with
    // the returned id and not the pointer. The temporary guard closes the dictionary at the end of
    // its own statement, before the style is closed.
    ObjectId addStyle(MlineStyle* style, const std::wstring& name)
    {
        style->setName(name);
        ObjectId id;
        ObjectGuard<Dictionary>(db->mlineStyleDictionaryId(), OpenMode::forWrite)->setAt(name, style, id);
        style->close();
        return id;
    }

    ObjectId continuous() const
    {
        return ObjectGuard<LinetypeTable>(db->linetypeTableId(), OpenMode::forRead)->getAt(L"Continuous");
    }
};

TEST_F(MlineTest, NewDrawingsHaveTheStandardStyle)
{
    const ObjectId standard = ObjectGuard<Dictionary>(db->mlineStyleDictionaryId(), OpenMode::forRead)->getAt(L"Standard");
    ASSERT_FALSE(standard.isNull());
    EXPECT_EQ(db->cmlstyle(), standard);
    ObjectGuard<MlineStyle> style(standard, OpenMode::forRead);
    EXPECT_EQ(style->name(), L"Standard");
    ASSERT_EQ(style->numElements(), 2);
    double offset = 0;
    Color color;
    ObjectId linetype;
    // Elements run from the highest offset to the lowest, so index 1 is the -0.5 line.
    style->getElementAt(1, offset, color, linetype);
    EXPECT_EQ(offset, -0.5);
    EXPECT_TRUE(color.isByLayer());
    EXPECT_TRUE(linetype.isNull());

    // The multiline is posted without a style of its own; release() passes ownership to the
    // database.
    const ObjectId id = post(corner(Mline::kTop, 1.0).release());
    EXPECT_EQ(ObjectGuard<Mline>(id, OpenMode::forRead)->style(), standard) << "the current style is given on posting";
}

TEST_F(MlineTest, ElementsRunParallelAndMeetAtTheMiters)
{
    const auto zero = corner(Mline::kZero, 2.0);
    auto lines = zero->elementLines();
    ASSERT_EQ(lines.size(), 2u);
    // The +0.5 element (scaled to 1) lies left of the direction of travel.
    expectPoint(lines[0][0], {0, 1, 0});
    // At the corner the left side is y = 1 along the first segment and x = 9 along the second, and
    // the miter is where they cross: (9,1). The other element crosses on the outside at (11,-1).
    expectPoint(lines[0][1], {9, 1, 0});
    expectPoint(lines[0][2], {9, 10, 0});
    expectPoint(lines[1][1], {11, -1, 0});

    const auto top = corner(Mline::kTop, 2.0);
    lines = top->elementLines();
    // Top: the first element runs through the vertices.
    expectPoint(lines[0][1], {10, 0, 0});
    // Shifting the first element onto the path moves the second from -0.5 to -1, which scale 2
    // turns into -2: 2 to the right of both segments, so (12,-2).
    expectPoint(lines[1][1], {12, -2, 0});

    auto closed = corner(Mline::kZero, 2.0);
    // The fourth vertex makes a counterclockwise square, with the +0.5 element on the inside. Its
    // line holds four miters plus the first one repeated, five points in all.
    closed->appendSeg({0, 10, 0});
    closed->setClosedMline(true);
    lines = closed->elementLines();
    ASSERT_EQ(lines[0].size(), 5u);
    // A closed line is mitred at its first vertex too.
    expectPoint(lines[0][0], {1, 1, 0});
    expectPoint(lines[0].back(), lines[0].front());
}

TEST_F(MlineTest, DrawsElementsInTheirColoursAndExplodesIntoLinesAndCaps)
{
    auto* style = new MlineStyle();
    int index = 0;
    style->setElement(0, 0.5, Color::fromIndex(1), ObjectId());
    style->setElement(1, -0.5, Color::fromIndex(Color::kByBlock), continuous());
    // Offset 0 sorts between 0.5 and -0.5, so the ByBlock element moves on to index 2. The index
    // is an output of the call.
    style->addElement(index, 0.0, Color::fromIndex(3), ObjectId());
    EXPECT_EQ(index, 1) << "elements are kept by offset";
    style->setStartSquareCap(true);
    style->setEndRoundCap(true);
    const ObjectId styleId = addStyle(style, L"Walls");

    auto m = corner(Mline::kZero, 2.0);
    m->setStyle(styleId);
    m->setColorIndex(5);
    RecordingDraw draw;
    m->worldDraw(&draw);
    // The round end cap is not among the recorded polylines.
    ASSERT_EQ(draw.polylines.size(), 4u) << "three elements and the square cap";
    EXPECT_EQ(draw.polylines[0].color, 1);
    EXPECT_EQ(draw.polylines[1].color, 3);

    EntityArray pieces;
    ASSERT_EQ(m->explode(pieces), Status::ok);
    // Three elements of two segments give six lines, followed by the two caps.
    ASSERT_EQ(pieces.size(), 3u * 2u + 2u);
    auto* first = Line::cast(pieces[0]);
    ASSERT_NE(first, nullptr);
    expectPoint(first->startPoint(), {0, 1, 0});
    EXPECT_EQ(first->colorIndex(), 1);
    // Pieces are grouped by element, two apiece, so index 4 is the first segment of the third
    // element.
    auto* byBlock = Line::cast(pieces[4]);
    ASSERT_NE(byBlock, nullptr);
    EXPECT_EQ(byBlock->colorIndex(), 5) << "ByBlock elements take the multiline's colour";
    EXPECT_EQ(byBlock->linetypeId(), continuous());
    auto* cap = Arc::cast(pieces.back());
    ASSERT_NE(cap, nullptr) << "a round end cap";
    expectPoint(cap->center(), {10, 10, 0});
    // The outermost elements lie at 0.5 * 2 = 1 on either side of the path, so the half circle
    // joining them has radius 1 about the last vertex.
    EXPECT_NEAR(cap->radius(), 1.0, 1e-12);
    for (Entity* p : pieces)
        delete p;
}

TEST_F(MlineTest, MirrorKeepsTheGeometryAndUnevenScalesAreRefused)
{
    auto m = corner(Mline::kTop, 2.0);
    const auto before = m->elementLines();
    // Negates x, which swaps left and right of the path. Top justification puts both elements off
    // centre, so a lost side would show: the miter (12,-2) must land on (-12,-2), whereas keeping
    // the old side along the mirrored path would give (-8,2).
    const Matrix3d mirror = Matrix3d::mirroring(Plane(Point3d(), Vector3d::kXAxis));
    ASSERT_EQ(m->transformBy(mirror), Status::ok);
    const auto after = m->elementLines();
    for (std::size_t e = 0; e < before.size(); ++e)
        for (std::size_t i = 0; i < before[e].size(); ++i)
            expectPoint(after[e][i], mirror * before[e][i]);
    EXPECT_EQ(m->transformBy(Matrix3d::scaling(2, 1, 1)), Status::cannotScaleNonUniformly);
}

TEST_F(MlineTest, CloneAndDrawingFileFormRestoreEveryField)
{
    auto* style = new MlineStyle();
    style->setDescription(L"two walls");
    style->setFilled(true);
    style->setFillColor(Color::fromIndex(8));
    style->setShowMiters(true);
    style->setStartRoundCap(true);
    style->setEndInnerArcs(true);
    style->setStartAngle(kPi / 3);
    style->setEndAngle(kPi / 4);
    // Differs from the -0.5 of the Standard style, so a value restored from defaults would be
    // noticed.
    style->setElement(1, -0.25, Color::fromIndex(2), continuous());
    const ObjectId styleId = addStyle(style, L"Walls");

    ObjectGuard<MlineStyle> s(styleId, OpenMode::forRead);
    // The ASSERT inside leaves only the lambda, not the test. It still keeps getElementAt from
    // being called when the element count is wrong.
    auto checkStyle = [&](const MlineStyle& c) {
        EXPECT_EQ(c.name(), L"Walls");
        EXPECT_EQ(c.description(), L"two walls");
        EXPECT_TRUE(c.filled());
        EXPECT_EQ(c.fillColor().colorIndex(), 8);
        EXPECT_TRUE(c.showMiters());
        EXPECT_TRUE(c.startRoundCap());
        EXPECT_TRUE(c.endInnerArcs());
        EXPECT_FALSE(c.endSquareCap());
        EXPECT_NEAR(c.startAngle(), kPi / 3, 1e-12);
        EXPECT_NEAR(c.endAngle(), kPi / 4, 1e-12);
        ASSERT_EQ(c.numElements(), 2);
        double offset = 0;
        Color color;
        ObjectId linetype;
        c.getElementAt(1, offset, color, linetype);
        EXPECT_EQ(offset, -0.25);
        EXPECT_EQ(color.colorIndex(), 2);
        EXPECT_EQ(linetype, continuous());
    };
    checkStyle(*cloneOf(*s.object()));
    checkStyle(*dxfRoundTrip(*s.object()));

    // A negative scale and a downward normal make sure that neither sign is dropped on the way.
    auto m = corner(Mline::kBottom, -1.5);
    m->setStyle(styleId);
    m->setNormal({0, 0, -1});
    m->setClosedMline(true);
    m->setSupressStartCaps(true);
    m->setSupressEndCaps(true);
    m->setLayer(L"0");
    auto check = [&](const Mline& c) {
        EXPECT_EQ(c.style(), styleId);
        EXPECT_EQ(c.justification(), Mline::kBottom);
        EXPECT_EQ(c.scale(), -1.5);
        EXPECT_EQ(c.normal().z, -1.0);
        ASSERT_EQ(c.numVertices(), 3);
        expectPoint(c.vertexAt(2), {10, 10, 0}, 0);
        EXPECT_TRUE(c.closedMline());
        EXPECT_TRUE(c.supressStartCaps());
        EXPECT_TRUE(c.supressEndCaps());
    };
    check(*cloneOf(*m));
    check(*dxfRoundTrip(*m));

    // The style is found by name when the file gives no usable id.
    MemoryDxfFiler groups(db.get());
    m->dxfOutFields(&groups);
    // Group 340 carries the style's id. With it filtered out, the reader has to look up "Walls" in
    // the style dictionary of the database given to the filer.
    ResBuf withoutId;
    for (const TypedValue& v : groups.groups())
        if (v.code() != 340)
            withoutId.append(v);
    MemoryDxfFiler in(withoutId, db.get());
    Mline byName;
    ASSERT_EQ(byName.dxfInFields(&in), Status::ok);
    EXPECT_EQ(byName.style(), styleId);
}
