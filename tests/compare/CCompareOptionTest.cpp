/*
 * Puts pairs of entities, one from each of two databases, before CCompareOption::IsEqual and
 * checks the answer. A case in the table at the end builds its pair with the helpers, adjusts a
 * default option and states the expected result; the single test body asks in both directions. The
 * entity helpers return new objects that belong to no database until a case passes them to
 * TwoDrawingsTest::add, which yields the id that the test opens later.
 */
#include "CompareTestSupport.h"

#include "compare/CCompareOption.h"

#include "common/drawing/CLayerUtil.h"

#include "host/database/BlockTable.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"

#include <functional>

namespace {

using Pair = std::pair<cad::ObjectId, cad::ObjectId>;
using Build = std::function<Pair(cad::Database*, cad::Database*)>;

// The table fills this by position, so the order of the fields matters. The name becomes part of
// the test's name and so has to be unique and made of letters, digits and underscores.
struct EqualityCase {
    const char* name;
    Build build;
    std::function<void(CCompareOption&)> options;
    bool equal;
};

// The text style is taken from db, so the text has to be added to that same database.
cad::Entity* Text(cad::Database* db, double x, const wchar_t* text)
{
    return new cad::Text(cad::Point3d(x, 0, 0), text, db->textstyle(), 2.5);
}

// A block of its own name holding one line; the reference at the point.
cad::Entity* Reference(cad::Database* db, const std::wstring& name, double rotation)
{
    auto* record = new cad::BlockTableRecord();
    record->setName(name);
    cad::ObjectId blockId, lineId;
    {
        // The record enters the table first, so that blockId is set for the reference below. The
        // inner scope closes the table before the reference is made.
        cad::ObjectGuard<cad::BlockTable> table(db->blockTableId(), cad::OpenMode::forWrite);
        table->add(blockId, record);
        auto* line = new cad::Line(cad::Point3d(0, 0, 0), cad::Point3d(1, 1, 0));
        record->appendEntity(lineId, line);
        line->close();
        record->close();
    }
    auto* reference = new cad::BlockReference(cad::Point3d(5, 5, 0), blockId);
    reference->setRotation(rotation);
    return reference;
}

cad::Entity* Polyline(double bulge)
{
    auto* pl = new cad::Polyline();
    // The bulge shapes the segment that leaves this vertex, from (0,0) to (10,0).
    pl->addVertexAt(0, cad::Point2d(0, 0), bulge);
    pl->addVertexAt(1, cad::Point2d(10, 0));
    return pl;
}

// Hands back the entity it was given, so that calls can be nested inside add.
cad::Entity* Colored(cad::Entity* entity, int color)
{
    entity->setColorIndex(color);
    return entity;
}

cad::Entity* OnLayer(cad::Database* db, cad::Entity* entity, const std::wstring& layer, int layerColor)
{
    // The layer has to exist in this database before the entity is put on it.
    CLayerUtil::CreateIfNotExist(layer, layerColor, db);
    return TwoDrawingsTest::onLayer(db, entity, layer);
}

cad::Entity* Line(double x1, double y1, double x2, double y2)
{
    return new cad::Line(cad::Point3d(x1, y1, 0), cad::Point3d(x2, y2, 0));
}

// For cases that rely on the option's defaults. The layer and line weight cases show that both of
// those checks are on by default.
void NoChange(CCompareOption&) {}

// googletest finds this by argument-dependent lookup and prints the name in messages instead of
// the struct's raw bytes.
void PrintTo(const EqualityCase& c, std::ostream* os) { *os << c.name; }

class CCompareOptionTest : public TwoDrawingsTest, public ::testing::WithParamInterface<EqualityCase> {};

} // namespace

TEST_P(CCompareOptionTest, DecidesWhetherTwoEntitiesAreTheSame)
{
    const EqualityCase& c = GetParam();
    CCompareOption option;
    c.options(option);
    const Pair ids = c.build(first_.get(), second_.get());
    cad::ObjectGuard<cad::Entity> a(ids.first, cad::OpenMode::forRead);
    cad::ObjectGuard<cad::Entity> b(ids.second, cad::OpenMode::forRead);
    // Stops here if either entity failed to open, since the calls below use both pointers.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(option.IsEqual(a.object(), b.object()), c.equal);
    EXPECT_EQ(option.IsEqual(b.object(), a.object()), c.equal) << "the order of the pair does not matter";
}

// The lambda at the end names each test after its case, so one can be run alone with a filter such
// as *ReversedLineDiffers.
INSTANTIATE_TEST_SUITE_P(
    Rules, CCompareOptionTest,
    ::testing::Values(
        EqualityCase{"ReversedLineDiffers",
                     [](cad::Database* a, cad::Database* b) {
                         // Start is compared with start and end with end. Both are 10 apart here,
                         // although the lines cover the same segment.
                         return Pair{TwoDrawingsTest::add(a, Line(0, 0, 10, 0)), TwoDrawingsTest::add(b, Line(10, 0, 0, 0))};
                     },
                     NoChange, false},
        EqualityCase{"LineMovedLessThanThePrecisionIsEqual",
                     [](cad::Database* a, cad::Database* b) {
                         // Both end points move by 0.4, which is under the precision of 0.5.
                         return Pair{TwoDrawingsTest::add(a, Line(0, 0, 10, 0)),
                                     TwoDrawingsTest::add(b, Line(0.4, 0, 10.4, 0))};
                     },
                     [](CCompareOption& o) { o.m_dPrecision = 0.5; }, true},
        EqualityCase{"RadiiExactlyThePrecisionApartDiffer",
                     [](cad::Database* a, cad::Database* b) {
                         // These values are exact in binary, so 1.25 - 1.0 hits the boundary
                         // itself: for radii, a difference equal to the precision is already too
                         // much.
                         return Pair{TwoDrawingsTest::circle(a, 0, 0, 1.0), TwoDrawingsTest::circle(b, 0, 0, 1.25)};
                     },
                     [](CCompareOption& o) { o.m_dPrecision = 0.25; }, false},
        EqualityCase{"RotationsExactlyThePrecisionApartAreEqual",
                     [](cad::Database* a, cad::Database* b) {
                         // The opposite boundary rule to that for radii: 0.5 - 0.0 equals the
                         // precision and still counts as equal.
                         return Pair{TwoDrawingsTest::add(a, Reference(a, L"A", 0.0)),
                                     TwoDrawingsTest::add(b, Reference(b, L"A", 0.5))};
                     },
                     [](CCompareOption& o) { o.m_dPrecision = 0.5; }, true},
        EqualityCase{"ReferencesOfDifferentBlocksAtOnePlaceAreEqual",
                     [](cad::Database* a, cad::Database* b) {
                         return Pair{TwoDrawingsTest::add(a, Reference(a, L"A", 0.0)),
                                     TwoDrawingsTest::add(b, Reference(b, L"B", 0.0))};
                     },
                     NoChange, true},
        EqualityCase{"TextMovedByOneMicronDiffersEvenAtPrecisionOne",
                     [](cad::Database* a, cad::Database* b) {
                         // The shift is a millionth of the precision and still counts, so text
                         // positions are held to a much tighter tolerance than m_dPrecision.
                         return Pair{TwoDrawingsTest::add(a, Text(a, 0.0, L"A1")),
                                     TwoDrawingsTest::add(b, Text(b, 1e-6, L"A1"))};
                     },
                     [](CCompareOption& o) { o.m_dPrecision = 1.0; }, false},
        EqualityCase{"TextsOfTwoDrawingsDifferingInCaseOnlyAreEqual",
                     [](cad::Database* a, cad::Database* b) {
                         return Pair{TwoDrawingsTest::add(a, Text(a, 0.0, L"Fas-01")),
                                     TwoDrawingsTest::add(b, Text(b, 0.0, L"FAS-01"))};
                     },
                     NoChange, true},
        EqualityCase{"LineAndCircleAreEqualWhenPropertiesAgree",
                     [](cad::Database* a, cad::Database* b) {
                         // IsEqual does not reject a pair for its types, so a caller that cares
                         // has to match the classes first, as the scan in CCompareTest.cpp does
                         // with isA().
                         return Pair{TwoDrawingsTest::line(a, 0, 0, 1, 1), TwoDrawingsTest::circle(b, 50, 50, 3)};
                     },
                     NoChange, true},
        EqualityCase{"ByLayerOnRedLayerEqualsRedWithoutTheLayerCheck",
                     [](cad::Database* a, cad::Database* b) {
                         // The first line takes colour 1 from its layer; the second has 1 set
                         // directly, on a layer of colour 5. The colours are compared as they
                         // show, so both count as 1.
                         return Pair{TwoDrawingsTest::add(a, OnLayer(a, Line(0, 0, 1, 0), L"RED", 1)),
                                     TwoDrawingsTest::add(b, Colored(OnLayer(b, Line(0, 0, 1, 0), L"OTHER", 5), 1))};
                     },
                     [](CCompareOption& o) { o.m_bLayer = false; }, true},
        EqualityCase{"ByLayerOnRedLayerDiffersFromRedWithTheLayerCheck",
                     [](cad::Database* a, cad::Database* b) {
                         // The same pair as above, but now the layer names RED and OTHER decide.
                         return Pair{TwoDrawingsTest::add(a, OnLayer(a, Line(0, 0, 1, 0), L"RED", 1)),
                                     TwoDrawingsTest::add(b, Colored(OnLayer(b, Line(0, 0, 1, 0), L"OTHER", 5), 1))};
                     },
                     NoChange, false},
        EqualityCase{"BulgesTwoTenthMicronApartDifferAtAnyPrecision",
                     [](cad::Database* a, cad::Database* b) {
                         // Like text positions, bulges do not follow m_dPrecision: 2e-7 is too
                         // much even at 1.0.
                         return Pair{TwoDrawingsTest::add(a, Polyline(0.5)), TwoDrawingsTest::add(b, Polyline(0.5 + 2e-7))};
                     },
                     [](CCompareOption& o) { o.m_dPrecision = 1.0; }, false},
        EqualityCase{"LineWeightsDifferOnlyWithTheirCheck",
                     [](cad::Database* a, cad::Database* b) {
                         cad::Entity* heavy = Line(0, 0, 1, 0);
                         // The other line keeps its default weight, so weight is the one property
                         // in which the two differ.
                         heavy->setLineWeight(cad::LineWeight::w050);
                         return Pair{TwoDrawingsTest::line(a, 0, 0, 1, 0), TwoDrawingsTest::add(b, heavy)};
                     },
                     [](CCompareOption& o) { o.m_bLineWeight = false; }, true},
        EqualityCase{"HeavierLineDiffersWithTheLineWeightCheck",
                     [](cad::Database* a, cad::Database* b) {
                         cad::Entity* heavy = Line(0, 0, 1, 0);
                         heavy->setLineWeight(cad::LineWeight::w050);
                         return Pair{TwoDrawingsTest::line(a, 0, 0, 1, 0), TwoDrawingsTest::add(b, heavy)};
                     },
                     NoChange, false}),
    [](const ::testing::TestParamInfo<EqualityCase>& info) { return std::string(info.param.name); });
