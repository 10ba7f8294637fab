/*
 * Follows a linetype from its text definition to the pixels of a dashed line. The text is first
 * parsed into definitions, records are then turned into stroker patterns that begin with a drawn
 * dash, and definitions from a file are loaded into the drawing's linetype table. The last test
 * renders one line with and without such a linetype and counts its pixels. The first two tests
 * need no drawing, while the others share the fixture's database.
 */
#include "DrawnEntity.h"
#include "GraphicsFixture.h"

#include "host/database/LinetypeTable.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/TextStyleTable.h"
#include "host/geometry/Tol.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/DrawingRenderer.h"
#include "host/graphics/LinetypeFile.h"
#include "host/graphics/LinetypePattern.h"
#include "host/graphics/LoadLineTypeFile.h"

#include <cmath>

using namespace cad;

TEST(LinetypeFile, ParsesDefinitionsAndElements)
{
    // The text mixes a comment, a blank line, embedded text, an embedded shape, a faulty
    // definition and an empty one, so that one parse shows that a bad entry does not stop those
    // after it.
    const LinetypeFile file = LinetypeFile::parse(
        L";; comment\r\n"
        L"*DASHDOT2,Dash dot (.5x) __ . __\r\n"
        L"A,6,-3,0,-3\r\n"
        L"\r\n"
        L"*GAS,Gas ---GAS---\r\n"
        L"A,12,-5,[\"GAS\",STANDARD,S=2.5,R=90,X=-2.5,Y=-1.25],-7\r\n"
        L"*ZIG,Shape\r\n"
        L"A,1,[ZIG,ltypeshp.shx,S=.2,A=1.5708r,X=-.2],-2\r\n"
        L"*BROKEN,bad numbers\r\n"
        L"A,12,abc\r\n"
        L"*CONTINUOUS,Solid\r\n"
        L"A,\r\n");
    // Five headers are given, but BROKEN is dropped for its unreadable number. CONTINUOUS counts
    // although its pattern is empty.
    ASSERT_EQ(file.definitions().size(), 4u);
    // Line numbers start at 1 and count comments and blank lines too: the "abc" stands on the
    // tenth line, and its header on the ninth is not reported.
    EXPECT_EQ(file.badLines(), std::vector<int>{10});

    // The name is asked for in lower case to show that the lookup ignores case.
    const LinetypeDefinition* dd = file.find(L"dashdot2");
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(dd->description, L"Dash dot (.5x) __ . __");
    ASSERT_EQ(dd->dashes.size(), 4u);
    EXPECT_DOUBLE_EQ(dd->dashes[2].length, 0.0);
    // Blanks count by their absolute length and a dot adds nothing: 6 + 3 + 0 + 3 = 12.
    EXPECT_DOUBLE_EQ(dd->patternLength(), 12.0);

    const LinetypeDefinition* gas = file.find(L"GAS");
    ASSERT_NE(gas, nullptr);
    // The bracketed element is not a dash of its own, so 12, -5, [GAS], -7 gives three dashes.
    ASSERT_EQ(gas->dashes.size(), 3u);
    EXPECT_EQ(gas->dashes[1].text, L"GAS") << "the element rides on the dash before it";
    EXPECT_EQ(gas->dashes[1].styleName, L"STANDARD");
    EXPECT_DOUBLE_EQ(gas->dashes[1].scale, 2.5);
    EXPECT_NEAR(gas->dashes[1].rotation, kPi / 2, 1e-12) << "degrees by default";
    EXPECT_DOUBLE_EQ(gas->dashes[1].offset.x, -2.5);
    EXPECT_DOUBLE_EQ(gas->dashes[1].offset.y, -1.25);

    const LinetypeDefinition* zig = file.find(L"ZIG");
    ASSERT_NE(zig, nullptr);
    EXPECT_EQ(zig->dashes[0].shapeName, L"ZIG");
    EXPECT_EQ(zig->dashes[0].shapeFile, L"ltypeshp.shx");
    // A= sets a rotation that is absolute, where R= in GAS is relative. The trailing r marks
    // radians, so 1.5708 is taken as it stands.
    EXPECT_TRUE(zig->dashes[0].absoluteRotation);
    EXPECT_NEAR(zig->dashes[0].rotation, 1.5708, 1e-12);

    EXPECT_TRUE(file.find(L"CONTINUOUS")->dashes.empty());
    EXPECT_EQ(file.find(L"BROKEN"), nullptr);
}

TEST(LinetypePattern, StrokerPatternsStartDrawn)
{
    struct Case {
        std::vector<double> dashes;
        std::vector<double> lengths;
        double offset;
    } cases[] = {
        {{12, -3}, {12, 3}, 0.0},
        {{-3, 12}, {12, 3}, 12.0},          // starts blank: rotated, offset back to the blank
        {{5, -1, 3}, {8, 1}, 3.0},          // ends drawn: joined to the first dash
        {{6, -3, 0, -3}, {6, 3, 0, 3}, 0.0}, // a dot
        {{6, -2, -1}, {6, 3}, 0.0},          // neighbouring blanks merge
    };
    // Each case goes through a real record, scaled by 2. For example {5, -1, 3} becomes lengths
    // {16, 2} with offset 6: the last 3 and the first 5 form one dash of 8, and the line starts 3
    // units into it, all doubled.
    for (const Case& c : cases) {
        LinetypeTableRecord rec;
        std::vector<LinetypeTableRecord::Dash> dashes;
        for (double d : c.dashes) {
            LinetypeTableRecord::Dash dash;
            dash.length = d;
            dashes.push_back(dash);
        }
        rec.setDashes(dashes);
        const LinetypePattern p = LinetypePattern::fromRecord(&rec, 2.0);
        std::vector<double> expected;
        for (double l : c.lengths)
            expected.push_back(l * 2.0);
        // Exact comparison of doubles works here because these small whole numbers and their
        // doubles have exact binary forms.
        EXPECT_EQ(p.lengths(), expected);
        EXPECT_DOUBLE_EQ(p.offset(), c.offset * 2.0);
    }
    // A missing record is accepted and means a line without gaps.
    EXPECT_TRUE(LinetypePattern::fromRecord(nullptr, 1.0).isContinuous());
}

class LinetypeLoadTest : public GraphicsFixture {
protected:
    // Gives null when the table has no such name, which the tests use to show that something was
    // not loaded. The table is open for reading only during the lookup.
    const LinetypeTableRecord* linetype(const std::wstring& name)
    {
        ObjectGuard<LinetypeTable> table(db->linetypeTableId(), OpenMode::forRead);
        return LinetypeTableRecord::cast(table->getAt(name).object());
    }
};

TEST_F(LinetypeLoadTest, LoadsByNameAndAll)
{
    ASSERT_EQ(loadLineTypeFile(L"hidden", L"acadiso.lin", db.get()), Status::ok);
    const LinetypeTableRecord* hidden = linetype(L"HIDDEN");
    ASSERT_NE(hidden, nullptr);
    // The request was in lower case, but the record carries the name as the linetype file spells
    // it.
    EXPECT_EQ(hidden->getName(), L"HIDDEN");
    ASSERT_EQ(hidden->numDashes(), 2);
    EXPECT_DOUBLE_EQ(hidden->dashLengthAt(0), 6.0);
    EXPECT_DOUBLE_EQ(hidden->dashLengthAt(1), -3.0);
    EXPECT_DOUBLE_EQ(hidden->patternLength(), 9.0);
    EXPECT_EQ(linetype(L"HIDDEN2"), nullptr) << "only the linetype asked for";

    // Asking by name for a linetype the drawing already has is refused, even though the file could
    // supply it. The next two lines keep a name missing from the file apart from a missing file.
    EXPECT_EQ(loadLineTypeFile(L"HIDDEN", L"acadiso.lin", db.get()), Status::duplicateKey);
    EXPECT_EQ(loadLineTypeFile(L"NOSUCH", L"acadiso.lin", db.get()), Status::keyNotFound);
    EXPECT_EQ(loadLineTypeFile(L"HIDDEN", L"missing.lin", db.get()), Status::fileNotFound);

    // With the wildcard, HIDDEN being there already is no error, unlike the request by name above.
    // The file name is matched without regard to case as well.
    ASSERT_EQ(loadLineTypeFile(L"*", L"ACADISO.LIN", db.get()), Status::ok);
    for (const wchar_t* name : {L"CENTER", L"CENTER2", L"CENTERX2", L"DASHED", L"DOT", L"PHANTOMX2", L"BORDER2",
                                L"DASHDOT", L"DIVIDE", L"ACAD_ISO02W100", L"ACAD_ISO15W100"})
        EXPECT_NE(linetype(name), nullptr) << std::string(name, name + wcslen(name));
    // The X2 and 2 variants are compared with the base linetype, so the check holds whatever
    // length the file gives CENTER.
    EXPECT_DOUBLE_EQ(linetype(L"CENTERX2")->patternLength(), 2 * linetype(L"CENTER")->patternLength());
    EXPECT_DOUBLE_EQ(linetype(L"CENTER2")->patternLength(), 0.5 * linetype(L"CENTER")->patternLength());

    const LinetypeTableRecord* gas = linetype(L"GAS_LINE");
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->textAt(1), L"GAS");
    EXPECT_EQ(gas->shapeStyleAt(1), db->textstyle()) << "the drawing's Standard style";
    EXPECT_DOUBLE_EQ(gas->shapeScaleAt(1), 2.5);
}

TEST_F(LinetypeLoadTest, DashedLinesLeaveGaps)
{
    ASSERT_EQ(loadLineTypeFile(L"HIDDEN", L"acadiso.lin", db.get()), Status::ok);
    auto drawLine = [](GiWorldDraw* wd) {
        // At one pixel per unit, y = 50.5 is the middle of a pixel row, so the line covers a
        // single row and its pixel count equals its drawn length.
        const Point3d pts[2] = {{0, 50.5, 0}, {90, 50.5, 0}};
        wd->geometry().polyline(2, pts);
    };
    RenderOptions o;
    o.width = o.height = 100;
    o.useWindow = true;
    o.window = Extents2d(Point2d(0, 0), Point2d(100, 100));
    // Smoothing would blend edge pixels and a lineweight would widen the line. With both off, each
    // drawn pixel is pure red and can be counted.
    o.antialias = false;
    o.lineweights = false;

    auto* solid = new DrawnEntity(drawLine);
    solid->setColorIndex(1);
    const ObjectId id = post(solid);
    Bitmap image;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, image), Status::ok);
    EXPECT_EQ(image.count(0xFF0000), 90u);
    {
        // The guard sits in a block of its own so that the entity is closed again before the
        // renderer reads it.
        ObjectGuard<Entity> e(id, OpenMode::forWrite);
        ASSERT_EQ(e->setLinetype(L"HIDDEN"), Status::ok);
    }
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, image), Status::ok);
    EXPECT_EQ(image.count(0xFF0000), 60u) << "ten repeats of 6 drawn, 3 blank";
    {
        ObjectGuard<Entity> e(id, OpenMode::forWrite);
        // The pattern shrinks from 9 units to 0.9, which is 0.9 pixels here, and the count returns
        // to the 90 of the solid line.
        ASSERT_EQ(e->setLinetypeScale(0.1), Status::ok);
    }
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, image), Status::ok);
    EXPECT_EQ(image.count(0xFF0000), 90u) << "a pattern under 3 pixels draws continuous";
}
