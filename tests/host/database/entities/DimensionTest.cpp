/*
 * Checks dimensions from the measured number, through its formatted text, to the anonymous block
 * of lines, arrows and text that shows it. Most tests post a dimension to the fixture's database
 * and let contentsOf sort the entities of its block by type, then compare positions worked out by
 * hand from the dimension variables. Others cover style overrides, transforms, grips, explode and
 * copies through the binary and drawing-file forms. A small derived class registers itself at run
 * time to test a dimension type that draws and files its own data. Objects are closed before they
 * are reopened in another mode.
 */
#include "host/database/entities/CurveTestSupport.h"
#include "host/database/entities/DrawRecorder.h"
#include "host/database/entities/DxfGroups.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/DimStyleTable.h"
#include "host/database/DimStyleTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/AlignedDimension.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/RotatedDimension.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/TwoLineAngularDimension.h"
#include "host/filer/DwgFiler.h"

#include <cmath>

using namespace cad;

namespace {

// What a dimension block holds, by kind.
struct BlockContents {
    // The pointers are borrowed from the database and must not be deleted. Each list keeps the
    // order of the entities in the block, which the tests rely on when they index it.
    std::vector<const Line*> lines;
    std::vector<const Arc*> arcs;
    std::vector<const Solid*> arrows;
    std::vector<const MText*> texts;
};

// A module's entity derived from the two-line angular dimension that draws
// a mark of its own and files only the common entity data and its point.
class TestBasePoint : public TwoLineAngularDimension {
    CAD_RX_DECLARE_MEMBERS(TestBasePoint)
public:
    Point3d insertPoint;

    // Must run before buildClassHierarchy and before desc() is used, since the parent is given
    // only by name here.
    static void rxInit()
    {
        rxInitClass<TestBasePoint>(L"TestBasePoint", L"TwoLineAngularDimension", 29, 6, 0, L"TESTBASEPOINT",
                                   L"HostTestApp");
    }
    // Calls Entity's version and not that of the direct base, so the angular dimension's own
    // points are not filed. dwgInFields has to skip the same level and read in the same order, or
    // the two would get out of step.
    Status dwgOutFields(DwgFiler* f) const override
    {
        if (const Status s = Entity::dwgOutFields(f); s != Status::ok)
            return s;
        // The version goes ahead of the point so that a reader can decide whether it knows the
        // layout before reading on.
        f->writeUInt16(1);
        f->writePoint3d(insertPoint);
        return f->filerStatus();
    }
    Status dwgInFields(DwgFiler* f) override
    {
        if (const Status s = Entity::dwgInFields(f); s != Status::ok)
            return s;
        std::uint16_t version = 0;
        f->readUInt16(&version);
        // Data of a later version is refused before the point is read, so insertPoint keeps its
        // value.
        if (version > 1)
            return Status::makeMeProxy;
        // Version 0 carries no point, and insertPoint stays as it was.
        if (version == 1)
            f->readPoint3d(&insertPoint);
        return f->filerStatus();
    }

protected:
    bool subWorldDraw(GiWorldDraw* wd) override
    {
        // DrawRecorder lists this circle among its arcs, where the last test looks for its centre.
        wd->geometry().circle(insertPoint, 2.0, Vector3d::kZAxis);
        return true;
    }
};

CAD_RX_DEFINE_MEMBERS(TestBasePoint)

std::wstring recordName(ObjectId id)
{
    // An id that leads to something other than a symbol table record gives an empty name.
    const auto* rec = SymbolTableRecord::cast(id.object());
    return rec ? rec->getName() : std::wstring();
}

} // namespace

class DimensionTest : public DatabaseFixture {
protected:
    // The entities of a dimension's block (kept open for the test's length).
    BlockContents contentsOf(ObjectId dimId)
    {
        BlockContents out;
        ObjectGuard<Dimension> dim(dimId, OpenMode::forRead);
        EXPECT_TRUE(dim);
        ObjectGuard<BlockTableRecord> block(dim->dimBlockId(), OpenMode::forRead);
        EXPECT_TRUE(block) << "the dimension has its block";
        // The empty lists make the callers' size checks fail before they index anything.
        if (!block)
            return out;
        // Entities of other types are passed over without a failure.
        for (const ObjectId& id : block->entityIds()) {
            const Entity* e = Entity::cast(id.object());
            if (auto* l = Line::cast(e))
                out.lines.push_back(l);
            else if (auto* a = Arc::cast(e))
                out.arcs.push_back(a);
            else if (auto* s = Solid::cast(e))
                out.arrows.push_back(s);
            else if (auto* t = MText::cast(e))
                out.texts.push_back(t);
        }
        return out;
    }

    std::wstring shownText(const Dimension& d)
    {
        double m = 0.0;
        std::wstring text;
        // Takes the number from the geometry and then formats it with the dimension's own override
        // text, the two steps that lead to the text in the block.
        d.measurement(m);
        d.formatMeasurement(text, m, d.dimensionText());
        return text;
    }
};

TEST_F(DimensionTest, LinearMeasurementsAndTheirText)
{
    // The points are 30 apart in x and 40 in y. The rotated dimensions measure along their angle,
    // giving 30 and 40; the aligned one measures the true distance, sqrt(30² + 40²) = 50.
    RotatedDimension horizontal(0.0, {0, 0, 0}, {30, 40, 0}, {0, 60, 0});
    RotatedDimension vertical(kPi / 2, {0, 0, 0}, {30, 40, 0}, {60, 0, 0});
    AlignedDimension aligned({0, 0, 0}, {30, 40, 0}, {-8, 6, 0});
    double m = 0.0;
    horizontal.measurement(m);
    EXPECT_NEAR(m, 30.0, 1e-12);
    vertical.measurement(m);
    EXPECT_NEAR(m, 40.0, 1e-12);
    aligned.measurement(m);
    EXPECT_NEAR(m, 50.0, 1e-12);
    EXPECT_EQ(shownText(horizontal), L"30") << "trailing zeros suppressed (DIMZIN 8)";

    struct Case {
        const char* name;
        std::vector<TypedValue> vars;
        std::wstring override;
        double measured;
        std::wstring shown;
    };
    // The measurement is scaled or rounded before it is written: a factor of 2 turns 30 into 60,
    // and with a step of 0.25, 12.3 is 49.2 steps, so 49 steps or 12.25. DIMZIN 12 is 8 + 4,
    // dropping trailing and leading zeros. A DIMPOST without <> is appended, otherwise the number
    // replaces the <>. An empty override shows the measurement, while a single space shows
    // nothing. The 1e70 case needs 71 digits before the separator, more than a short fixed buffer
    // would hold.
    const std::vector<Case> cases{
        {"rounded to DIMDEC", {}, L"", 12.345, L"12.35"},
        {"more decimals", {{271, 4}}, L"", 12.345, L"12.345"},
        {"trailing zeros kept", {{78, 0}}, L"", 12.5, L"12.50"},
        {"a measurement of 71 digits", {{78, 0}}, L"", 1e70,
         L"10000000000000000725314363815292351261583744096465219555182101554790400.00"},
        {"leading zero suppressed", {{78, 12}}, L"", 0.5, L".5"},
        {"length factor", {{144, 2.0}}, L"", 30, L"60"},
        {"rounding step", {{45, 0.25}}, L"", 12.3, L"12.25"},
        {"decimal separator", {{278, static_cast<int>(L',')}}, L"", 12.5, L"12,5"},
        {"suffix", {{3, L" mm"}}, L"", 30, L"30 mm"},
        {"placeholder in DIMPOST", {{3, L"L=<>m"}}, L"", 30, L"L=30m"},
        {"override with the measurement", {}, L"<> (typ.)", 30, L"30 (typ.)"},
        {"override text", {}, L"ABC", 30, L"ABC"},
        {"no text", {}, L" ", 30, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The geometry doesn't matter here, because the measured value is passed to
        // formatMeasurement directly.
        RotatedDimension d(0.0, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, c.override);
        for (const TypedValue& v : c.vars)
            ASSERT_EQ(d.setDimVar(v), Status::ok);
        std::wstring text;
        ASSERT_EQ(d.formatMeasurement(text, c.measured, d.dimensionText()), Status::ok);
        EXPECT_EQ(text, c.shown);
    }
}

TEST_F(DimensionTest, RotatedDimensionBlockHoldsLinesArrowsAndText)
{
    const ObjectId id = post(new RotatedDimension(0.0, {0, 0, 0}, {30, 40, 0}, {0, 60, 0}));
    std::wstring blockName;
    {
        ObjectGuard<RotatedDimension> dim(id, OpenMode::forRead);
        ASSERT_FALSE(dim->dimBlockId().isNull());
        // Kept to compare with the name after the dimension has been changed.
        blockName = recordName(dim->dimBlockId());
        EXPECT_EQ(blockName.rfind(L"*D", 0), 0u) << "an anonymous dimension block";
        // Default text position: above the middle of the dimension line.
        expectPoint(dim->textPosition(), {15, 60 + 0.625 + 1.25, 0});
        // The dimension itself counts as the one user of its block, although it is not a block
        // reference.
        ObjectIdArray users;
        ObjectGuard<BlockTableRecord> block(dim->dimBlockId(), OpenMode::forRead);
        block->getBlockReferenceIds(users);
        EXPECT_EQ(users, ObjectIdArray{id});
    }
    const BlockContents c = contentsOf(id);
    // In block order these are the two extension lines and then the dimension line.
    ASSERT_EQ(c.lines.size(), 3u);
    // Extension lines leave DIMEXO at their origins and pass DIMEXE beyond the dimension line.
    expectPoint(c.lines[0]->startPoint(), {0, 0.625, 0});
    // The dimension line is at y = 60 and DIMEXE adds 1.25; the second extension line starts at 40
    // + 0.625.
    expectPoint(c.lines[0]->endPoint(), {0, 61.25, 0});
    expectPoint(c.lines[1]->startPoint(), {30, 40.625, 0});
    expectPoint(c.lines[2]->startPoint(), {0, 60, 0});
    expectPoint(c.lines[2]->endPoint(), {30, 60, 0});
    ASSERT_EQ(c.arrows.size(), 2u);
    Point3d tip;
    // Corner 0 of the solid is the tip and corner 1 lies at the back. The tip touches the
    // extension line at x = 0 and the body reaches inwards to 2.5.
    c.arrows[0]->getPointAt(0, tip);
    expectPoint(tip, {0, 60, 0});
    Point3d back;
    c.arrows[0]->getPointAt(1, back);
    EXPECT_NEAR(back.x, 2.5, 1e-12) << "arrows DIMASZ long, pointing outwards";
    ASSERT_EQ(c.texts.size(), 1u);
    EXPECT_EQ(c.texts[0]->contents(), L"30");
    EXPECT_NEAR(c.texts[0]->textHeight(), 2.5, 1e-12);
    // The location is the middle of the text, so the default position of 60 + 0.625 + 1.25 puts
    // its lower edge 0.625 above the line, half the height of 2.5 being 1.25.
    EXPECT_EQ(c.texts[0]->attachment(), MText::kMiddleCenter);
    for (const Line* l : c.lines)
        EXPECT_TRUE(l->color().isByBlock());

    // Changing the dimension rebuilds its block under the same name.
    {
        // The scope ends the write access before contentsOf opens the dimension for reading.
        // Moving the second point from x = 30 to 50 makes the measurement 50.
        ObjectGuard<RotatedDimension> dim(id, OpenMode::forWrite);
        dim->setXLine2Point({50, 40, 0});
        dim->setDimensionText(L"<>!");
    }
    // Collected afresh, since the pointers in c belong to the block's contents before the rebuild.
    const BlockContents changed = contentsOf(id);
    ASSERT_EQ(changed.texts.size(), 1u);
    EXPECT_EQ(changed.texts[0]->contents(), L"50!");
    ObjectGuard<RotatedDimension> dim(id, OpenMode::forRead);
    EXPECT_EQ(recordName(dim->dimBlockId()), blockName);

    DrawRecorder rec;
    dim->worldDraw(&rec);
    // Three lines, two arrows and one text.
    EXPECT_EQ(rec.drawn, 6) << "the block's entities are drawn";
}

TEST_F(DimensionTest, StyleAndOverridesShapeTheBlock)
{
    // A style with bigger arrows and centred text; one dimension overrides
    // the text height and colours its lines.
    auto* style = new DimStyleTableRecord();
    style->setName(L"Big");
    // Group 41 is the arrow size and 77 the vertical text position, where 0 centres the text on
    // the dimension line.
    style->setDimVar({41, 5.0});
    style->setDimVar({77, 0});
    ObjectId styleId;
    {
        ObjectGuard<DimStyleTable> table(db->dimStyleTableId(), OpenMode::forWrite);
        // Adding the style yields the id that the dimension needs, and the style is closed before
        // the dimension reads it.
        ASSERT_EQ(table->add(styleId, style), Status::ok);
        style->close();
    }
    auto* d = new AlignedDimension({0, 0, 0}, {100, 0, 0}, {0, -20, 0}, L"", styleId);
    ASSERT_EQ(d->setDimVar({140, 10.0}), Status::ok);
    ASSERT_EQ(d->setDimVar({176, 1}), Status::ok);
    EXPECT_EQ(d->setDimVar({8, L"not a dimension variable"}), Status::invalidInput);
    EXPECT_EQ(d->dimasz(), 5.0) << "from the style";
    EXPECT_EQ(d->dimtxt(), 10.0) << "overridden";
    // Overrides live in the dimension's extended data: the application name, then DSTYLE, then a
    // braced list of group code and value pairs.
    const ResBuf acad = d->xData(L"ACAD");
    ASSERT_GE(acad.size(), 4u);
    EXPECT_EQ(acad[1].asText(), L"DSTYLE");
    EXPECT_EQ(acad[2].asText(), L"{");
    const ObjectId id = post(d);

    const BlockContents c = contentsOf(id);
    ASSERT_EQ(c.lines.size(), 2u + 2u) << "the dimension line parts around centred text";
    EXPECT_EQ(c.lines[2]->colorIndex(), 1);
    EXPECT_TRUE(c.lines[0]->color().isByBlock()) << "extension lines keep DIMCLRE";
    ASSERT_EQ(c.texts.size(), 1u);
    EXPECT_NEAR(c.texts[0]->textHeight(), 10.0, 1e-12);
    expectPoint(c.texts[0]->location(), {50, -20, 0});
    Point3d tip, back;
    c.arrows[1]->getPointAt(0, tip);
    c.arrows[1]->getPointAt(1, back);
    // Corner 1 is 5 back from the tip and 5/6 to the side, the arrow being a third as wide as it
    // is long.
    EXPECT_NEAR(tip.distanceTo(back), std::hypot(5.0, 5.0 / 6), 1e-9);

    ObjectGuard<AlignedDimension> dim(id, OpenMode::forWrite);
    // Without the override the height returns to 2.5, as the style Big sets no text height. A
    // second removal finds nothing to remove.
    ASSERT_EQ(dim->removeDimVar(140), Status::ok);
    EXPECT_EQ(dim->removeDimVar(140), Status::keyNotFound);
    EXPECT_EQ(dim->dimtxt(), 2.5);
    ASSERT_EQ(dim->removeDimVar(176), Status::ok);
    EXPECT_TRUE(dim->xData(L"ACAD").empty()) << "no overrides, no DSTYLE data";
}

TEST_F(DimensionTest, TwoLineAngularMeasuresTheAngleHoldingTheArcPoint)
{
    struct Case {
        Point3d arcPoint;
        double degrees;
    };
    // The x axis and the 45° diagonal divide the plane into sectors of 45, 135, 45 and 135
    // degrees. The arc point chooses one: (5, 1) lies at about 11°, inside 0 to 45, and (-5, 1) at
    // about 169°, inside 45 to 180.
    for (const Case& c : {Case{{5, 1, 0}, 45}, Case{{-5, 1, 0}, 135}, Case{{-5, -1, 0}, 45}, Case{{1, -5, 0}, 135}}) {
        TwoLineAngularDimension d({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {10, 10, 0}, c.arcPoint);
        double m = 0.0;
        d.measurement(m);
        EXPECT_NEAR(m * 180 / kPi, c.degrees, 1e-9) << c.arcPoint.x << "," << c.arcPoint.y;
    }
    TwoLineAngularDimension right({0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 2, 0}, {5, 5, 0});
    // The measurement is in radians and the text in degrees; %%d is the control code for the
    // degree sign.
    EXPECT_EQ(shownText(right), L"90%%d");
    TwoLineAngularDimension parallel({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, {5, 5, 0});
    // Starts at 1 so that the 0 expected for parallel lines, which have no vertex, must have been
    // written by the call.
    double m = 1.0;
    parallel.measurement(m);
    EXPECT_EQ(m, 0.0);

    const ObjectId id = post(new TwoLineAngularDimension({0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 2, 0}, {5, 5, 0}));
    const BlockContents c = contentsOf(id);
    ASSERT_EQ(c.arcs.size(), 1u);
    expectPoint(c.arcs[0]->center(), {0, 0, 0});
    // The radius is the distance from the vertex at the origin to the arc point (5, 5).
    EXPECT_NEAR(c.arcs[0]->radius(), std::sqrt(50.0), 1e-12);
    EXPECT_NEAR(c.arcs[0]->totalAngle(), kPi / 2, 1e-12);
    ASSERT_EQ(c.lines.size(), 2u) << "the arc passes beyond both lines";
    // Both measured lines end at 2, short of the arc at about 7.07, so each gets an extension line
    // from 2 + 0.625 to 1.25 beyond the arc.
    expectPoint(c.lines[0]->startPoint(), {2.625, 0, 0});
    expectPoint(c.lines[0]->endPoint(), {std::sqrt(50.0) + 1.25, 0, 0});
    EXPECT_EQ(c.arrows.size(), 2u);
    ASSERT_EQ(c.texts.size(), 1u);
    EXPECT_EQ(c.texts[0]->contents(), L"90%%d");
}

TEST_F(DimensionTest, TransformGripsAndExplode)
{
    auto* d = new RotatedDimension(0.0, {0, 0, 0}, {30, 0, 0}, {0, 10, 0});
    d->setColorIndex(3);
    const ObjectId id = post(d);
    ObjectGuard<RotatedDimension> dim(id, OpenMode::forWrite);
    EXPECT_EQ(dim->dimensionStyle(), db->dimstyle()) << "a dimension without a style takes the current one";
    // A quarter turn about the origin takes (30, 0) to (0, 30). The dimension's angle has to turn
    // with its points, or the measurement would drop from 30 to 0.
    ASSERT_EQ(dim->transformBy(Matrix3d::rotation(kPi / 2, Vector3d::kZAxis)), Status::ok);
    EXPECT_NEAR(dim->rotation(), kPi / 2, 1e-12);
    expectPoint(dim->xLine2Point(), {0, 30, 0});
    double m = 0.0;
    dim->measurement(m);
    EXPECT_NEAR(m, 30.0, 1e-12);

    Point3dArray grips;
    dim->getGripPoints(grips);
    ASSERT_EQ(grips.size(), 4u) << "three definition points and the text";
    // Grip 3 is the text. Moving it ends the automatic text placement.
    ASSERT_EQ(dim->moveGripPointsAt({3}, {5, 0, 0}), Status::ok);
    EXPECT_FALSE(dim->isUsingDefaultTextPosition());
    Point3dArray nodes;
    IntArray ids;
    dim->getOsnapPoints(OsnapMode::node, 0, {}, {}, Matrix3d(), nodes, ids);
    // Node snaps offer the definition points but not the text position.
    EXPECT_EQ(nodes.size(), 3u);

    OwnedEntities pieces;
    ASSERT_EQ(dim->explode(pieces.items), Status::ok);
    // Three lines, two arrows and one text, now owned by pieces.
    ASSERT_EQ(pieces.size(), 3u + 2u + 1u);
    for (Entity* e : pieces.items) {
        EXPECT_EQ(e->colorIndex(), 3) << "ByBlock takes the dimension's colour";
        EXPECT_EQ(e->layerId(), dim->layerId());
    }
    const MText* text = nullptr;
    for (Entity* e : pieces.items)
        text = text ? text : MText::cast(e);
    ASSERT_NE(text, nullptr);
    expectPoint(text->location(), dim->textPosition());
    // Write access has to end before the dimension can be opened for reading.
    dim.close();
    ObjectGuard<RotatedDimension> again(id, OpenMode::forRead);
    Extents3d ext;
    ASSERT_EQ(again->getGeomExtents(ext), Status::ok);
    // The dimension line was at y = 10, and the quarter turn took it to x = -10, so the extents
    // must reach at least that far.
    EXPECT_LE(ext.minPoint().x, -10.0);
}

TEST_F(DimensionTest, EveryKindSurvivesCloneAndDrawingFile)
{
    // The values differ from one another and from plain defaults, so a field that is lost or
    // exchanged with another shows up in the comparison.
    auto* rotated = new RotatedDimension(0.4, {1, 2, 3}, {20, 5, 3}, {4, 30, 3}, L"<> mm");
    rotated->setOblique(1.2);
    rotated->setTextRotation(0.3);
    rotated->setHorizontalRotation(0.1);
    rotated->setTextAttachment(4);
    rotated->setTextLineSpacing(2, 1.5);
    rotated->setDimVar({41, 3.5});
    auto* aligned = new AlignedDimension({0, 0, 0}, {10, 10, 0}, {-2, 12, 0});
    aligned->setTextPosition({3, 7, 0});
    aligned->setNormal({0, 0, -1});
    auto* angular = new TwoLineAngularDimension({0, 0, 1}, {5, 0, 1}, {0, 0, 1}, {3, 4, 1}, {4, 1, 1}, L"A=<>");
    // The order matters: ids[0] is reopened below as the rotated dimension and ids[2] as the
    // angular one.
    const ObjectId ids[3] = {post(rotated), post(aligned), post(angular)};

    // A clone must match exactly, hence a tolerance of 0, while the drawing-file form may lose the
    // last digits of an angle. The added 1e-12 keeps the point tolerance above zero.
    const auto same = [](const Dimension& a, const Dimension& b, double tol) {
        EXPECT_EQ(a.dimensionStyle(), b.dimensionStyle());
        EXPECT_TRUE(a.textPosition().isEqualTo(b.textPosition(), Tol(tol + 1e-12, tol + 1e-12)));
        EXPECT_EQ(a.isUsingDefaultTextPosition(), b.isUsingDefaultTextPosition());
        EXPECT_EQ(a.dimensionText(), b.dimensionText());
        EXPECT_NEAR(a.textRotation(), b.textRotation(), tol);
        EXPECT_NEAR(a.horizontalRotation(), b.horizontalRotation(), tol);
        EXPECT_EQ(a.textAttachment(), b.textAttachment());
        EXPECT_EQ(a.textLineSpacingStyle(), b.textLineSpacingStyle());
        EXPECT_EQ(a.textLineSpacingFactor(), b.textLineSpacingFactor());
        EXPECT_TRUE(a.normal().isEqualTo(b.normal()));
        EXPECT_EQ(a.dimBlockId(), b.dimBlockId());
        EXPECT_EQ(a.dimasz(), b.dimasz());
        double ma = 0, mb = 0;
        a.measurement(ma);
        b.measurement(mb);
        EXPECT_NEAR(ma, mb, 1e-9);
    };
    for (const ObjectId& id : ids) {
        ObjectGuard<Dimension> d(id, OpenMode::forRead);
        SCOPED_TRACE(d->isA()->name());
        std::unique_ptr<Dimension> copy(Dimension::cast(d->clone()));
        ASSERT_TRUE(copy);
        same(*d.object(), *copy, 0.0);
        MemoryDxfFiler out(db.get());
        ASSERT_EQ(d->dxfOutFields(&out), Status::ok);
        // Group 2 names the dimension's block.
        EXPECT_EQ(out.groups().find(2)->asText(), recordName(d->dimBlockId()));
        MemoryDxfFiler in(out.groups(), db.get());
        // Creates an empty object of the same runtime class, so one loop serves all three kinds.
        std::unique_ptr<Dimension> back(Dimension::cast(d->isA()->create()));
        ASSERT_EQ(back->dxfInFields(&in), Status::ok);
        EXPECT_TRUE(in.atEOF());
        // The extended data (overrides) travels in the file's own groups.
        back->setXData(d->xData());
        // Without the extended data the rotated dimension would lose its arrow size override of
        // 3.5 and dimasz would differ.
        same(*d.object(), *back, 1e-12);
    }
    ObjectGuard<RotatedDimension> r(ids[0], OpenMode::forRead);
    auto copy = cloned(*r.object());
    EXPECT_EQ(copy->rotation(), 0.4);
    EXPECT_EQ(copy->oblique(), 1.2);
    expectPoint(copy->xLine1Point(), {1, 2, 3});
    expectPoint(copy->dimLinePoint(), {4, 30, 3});
    auto back = throughDxf(*r.object(), db.get());
    EXPECT_NEAR(back->rotation(), 0.4, 1e-12);
    EXPECT_NEAR(back->oblique(), 1.2, 1e-12);
    const ResBuf groups = dxfGroups(*r.object());
    // In group 70 the low values give the kind, 0 for rotated and 2 for angular, and 32 marks a
    // block used by this dimension alone.
    EXPECT_EQ(groups.find(70)->asInt(), 0 | 32);
    ObjectGuard<TwoLineAngularDimension> a(ids[2], OpenMode::forRead);
    auto angularBack = throughDxf(*a.object(), db.get());
    expectPoint(angularBack->arcPoint(), {4, 1, 1});
    expectPoint(angularBack->xLine2End(), {3, 4, 1});
    EXPECT_EQ(dxfGroups(*a.object()).find(70)->asInt(), 2 | 32);
}

TEST_F(DimensionTest, DerivedModuleClassDrawsAndFilesItself)
{
    // Registration and the hierarchy come first, because desc(), the casts and the object guard
    // depend on them.
    TestBasePoint::rxInit();
    ASSERT_TRUE(RxClass::buildClassHierarchy());
    ASSERT_TRUE(TestBasePoint::desc()->isDerivedFrom(TwoLineAngularDimension::desc()));
    auto* mark = new TestBasePoint();
    mark->insertPoint = {7, 8, 0};
    const ObjectId id = post(mark);
    ObjectGuard<TestBasePoint> m(id, OpenMode::forRead);
    EXPECT_TRUE(m->dimBlockId().isNull()) << "no dimension block for a module's class";
    DrawRecorder rec;
    m->worldDraw(&rec);
    ASSERT_EQ(rec.arcs.size(), 1u);
    expectPoint(rec.arcs[0].center, {7, 8, 0});
    // The clone goes through the class's own filing methods, so a matching point shows that
    // writing and reading agree.
    auto copy = cloned(*m.object());
    expectPoint(copy->insertPoint, {7, 8, 0});
    OwnedEntities pieces;
    EXPECT_EQ(m->explode(pieces.items), Status::ok);
    EXPECT_EQ(pieces.size(), 0u) << "the default dimension shows nothing";
    m.close();
    // Takes the class out again so that it doesn't stay registered after this test.
    ASSERT_TRUE(deleteRxClass(TestBasePoint::desc()));
}
