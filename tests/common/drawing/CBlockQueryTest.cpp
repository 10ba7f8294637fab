/*
 * Checks the queries of CBlockUtil against small drawings built in code: link points, outline
 * intersections, nearest points, listing, sorting, grouping by distance and extents. Tests on the
 * fixture define blocks, place references to them, and compare the answers with coordinates worked
 * out by hand. Many output arguments hold a marker before the call, which shows whether the call
 * replaces, extends or leaves alone what it was given. Where a query takes a reference by pointer,
 * an ObjectGuard keeps that reference open for as long as the pointer is in use.
 */
#include "BlockTestSupport.h"

#include "host/database/entities/Hatch.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/Text.h"

#include <algorithm>

namespace {

// The ids stay null, so the sorts can go by the points alone.
std::vector<CEntityAndPoint> Items(const std::vector<cad::Point2d>& points)
{
    std::vector<CEntityAndPoint> items;
    for (const cad::Point2d& p : points)
        items.emplace_back(cad::ObjectId(), cad::Point3d(p, 0.0));
    return items;
}

// Drops ids and elevations, so that a whole order compares with one list of 2D points.
std::vector<cad::Point2d> Points(const std::vector<CEntityAndPoint>& items)
{
    std::vector<cad::Point2d> points;
    for (const CEntityAndPoint& item : items)
        points.push_back(item.m_pt.convert2d());
    return points;
}

} // namespace

class CBlockQueryTest : public BlockTest {
protected:
    // Rotation is 0 and no scale is given, so with the base point at the origin a block coordinate
    // lands at itself plus (x, y).
    cad::ObjectId insert(cad::ObjectId block, double x, double y) const
    {
        return CBlockUtil::InsertBlockRef(block, cad::Point3d(x, y, 0), 0.0);
    }
    // A circle of radius 10 about the base point.
    cad::ObjectId ring() const { return define(L"RING", {circle(0, 0, 10)}); }
};

TEST_F(CBlockQueryTest, LinkPointIsTheInsertionPointWhenItLiesOnTheDrawing)
{
    // A line starts at the base point, so the link point is the insertion point (5, 5) itself.
    const cad::ObjectId corner = define(L"CORNER", {line(0, 0, 20, 0), line(20, 0, 20, 10)});
    // Nothing here touches the base point. The extents run from (100, 0) to (120, 10), their
    // middle is (110, 5), and the insertion at (5, 5) moves it to (115, 10).
    const cad::ObjectId away = define(L"AWAY", {line(100, 0, 120, 0), line(120, 0, 120, 10)});
    // A gap of 0.00005 still counts as touching the base point, while the 0.001 of the next block
    // does not: there the middle of 0.001 and 20 is 10.0005, which the insertion moves to 15.0005.
    const cad::ObjectId nearly = define(L"NEARLY", {line(0.00005, 0, 20, 0)});
    const cad::ObjectId outside = define(L"OUTSIDE", {line(0.001, 0, 20, 0)});
    struct Case {
        cad::ObjectId block;
        cad::Point3d link;
    };
    for (const Case& c : {Case{corner, {5, 5, 0}}, Case{away, {115, 10, 0}}, Case{nearly, {5, 5, 0}},
                          Case{outside, {15.0005, 5, 0}}}) {
        const cad::ObjectId id = insert(c.block, 5, 5);
        EXPECT_TRUE(CBlockUtil::GetBlkRefLinkPoint(id).isEqualTo(c.link, cad::Tol(1e-9, 1e-9)))
            << CBlockUtil::GetBlkDefName(c.block);
    }
    // The id of a definition is not a reference, and the answer is then the origin.
    EXPECT_TRUE(CBlockUtil::GetBlkRefLinkPoint(corner).isEqualTo(cad::Point3d()));
}

TEST_F(CBlockQueryTest, WiresEndAtTheSymbolOutline)
{
    const cad::ObjectId id = insert(ring(), 50, 50);
    cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
    cad::Point3d end(-1, -1, -1);
    // The circle meets y = 50 at x = 40 and x = 60; seen from x = 80 the nearer one is 60.
    ASSERT_TRUE(CBlockUtil::GetClosestIntPoint(reference.object(), cad::Point3d(80, 50, 0), end));
    EXPECT_TRUE(end.isEqualTo(cad::Point3d(60, 50, 0)));
    end = cad::Point3d(-1, -1, -1);
    // The stretch from (52, 50) to the insertion point stays inside the circle, so there is no
    // crossing to report and the marker in end must survive.
    EXPECT_FALSE(CBlockUtil::GetClosestIntPoint(reference.object(), cad::Point3d(52, 50, 0), end));
    EXPECT_TRUE(end.isEqualTo(cad::Point3d(-1, -1, -1)));

    // A line that stops short is lengthened to the outline; one that passes
    // through ends where it first meets it.
    cad::Point3d shortEnd(30, 50, 0), longEnd(100, 50, 0);
    // The end is an in-out argument, and the pointer and id forms must agree: 30 grows to 40, and
    // 100 shrinks to 40 rather than to the far side at 60.
    CBlockUtil::AdjustLineEndPointByBlkRef(reference.object(), cad::Point3d(0, 50, 0), shortEnd);
    CBlockUtil::AdjustLineEndPointByBlkRef(id, cad::Point3d(0, 50, 0), longEnd);
    EXPECT_TRUE(shortEnd.isEqualTo(cad::Point3d(40, 50, 0)));
    EXPECT_TRUE(longEnd.isEqualTo(cad::Point3d(40, 50, 0)));
    cad::Point3d missing(0, 0, 0);
    // Start and end coincide, which gives no direction to lengthen along, so the end stays put.
    CBlockUtil::AdjustLineEndPointByBlkRef(reference.object(), cad::Point3d(0, 0, 0), missing);
    EXPECT_TRUE(missing.isEqualTo(cad::Point3d(0, 0, 0)));
}

TEST_F(CBlockQueryTest, IntersectionsTakeTheDrawnSymbolOnly)
{
    auto* note = new cad::MText();
    note->setLocation(cad::Point3d(-5, 30, 0));
    note->setContents(L"NOTE");
    note->setTextHeight(5);
    const cad::ObjectId block = define(L"TAGGED", {line(0, 0, 0, 20), note, attdef(L"NO", L"WIDE TEXT", -20, 40, 5)});
    const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(block, cad::Point3d(10, 0, 0), 1.0, 0.0);
    cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
    // Returns how many points the call added. The marker point is subtracted again, so a call that
    // emptied the list first would give a count that is too low or wraps round.
    auto count = [&](double y, bool withMText, bool extend) {
        const cad::Line probe(cad::Point3d(0, y, 0), cad::Point3d(5, y, 0));
        cad::Point3dArray points{cad::Point3d(1, 1, 1)}; // the list is appended to
        CBlockUtil::IntersectWith(reference.object(), &probe, points, withMText, true, extend);
        return points.size() - 1;
    };
    // The insertion moves the symbol's line to x = 10, beyond the probe's end at x = 5, so it is
    // met only when the probe may be extended.
    EXPECT_EQ(count(10, false, false), 0u);
    EXPECT_EQ(count(10, false, true), 1u);
    // At y = 27 the probe passes above the line, which stops at y = 20; a hit can only come from
    // the note and needs withMText.
    EXPECT_EQ(count(27, false, true), 0u);
    EXPECT_GE(count(27, true, true), 1u);
    EXPECT_EQ(count(42, true, true), 0u); // neither the attribute nor its definition
}

TEST_F(CBlockQueryTest, ClosestPointLooksAtCurvesOnly)
{
    auto* fill = new cad::Hatch();
    fill->setPattern(cad::HatchPatternType::preDefined, L"SOLID");
    fill->appendLoop(cad::Hatch::kDefault, cad::Point2dArray{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                     cad::DoubleArray(4, 0.0));
    const cad::ObjectId flat = define(L"FLAT", {fill, new cad::Text(cad::Point3d(0, 0, 0), L"T")});
    cad::ObjectGuard<cad::BlockReference> filled(insert(flat, 0, 0), cad::OpenMode::forRead);
    cad::Point3d closest(-1, -1, -1);
    double distance = 0;
    // Neither a hatch nor a text offers a curve. The call fails and leaves closest alone, yet it
    // does set distance to 1e40.
    EXPECT_FALSE(CBlockUtil::GetClosestPoint(filled.object(), cad::Point3d(20, 5, 0), closest, distance));
    EXPECT_EQ(distance, 1e40);
    EXPECT_TRUE(closest.isEqualTo(cad::Point3d(-1, -1, -1)));

    cad::ObjectGuard<cad::BlockReference> circled(insert(ring(), 100, 0), cad::OpenMode::forRead);
    // The elevation 5 of the query point plays no part: the distance is 30 - 10 = 20, where a
    // spatial one would be about 20.6.
    ASSERT_TRUE(CBlockUtil::GetClosestPoint(circled.object(), cad::Point3d(100, 30, 5), closest, distance));
    EXPECT_TRUE(closest.isEqualTo(cad::Point3d(100, 10, 0)));
    EXPECT_DOUBLE_EQ(distance, 20.0);
}

TEST_F(CBlockQueryTest, OnlyReferencesLyingDirectlyInModelSpaceAreListed)
{
    const cad::ObjectId block = ring();
    const cad::ObjectId a = insert(block, 0, 0), b = insert(block, 5, 0);
    // This reference lies inside another definition, so it must not be listed.
    define(L"NEST", {new cad::BlockReference(cad::Point3d(), block)});
    {
        cad::ObjectGuard<cad::BlockTableRecord> paper(db()->paperSpaceId(), cad::OpenMode::forWrite);
        auto* onPaper = new cad::BlockReference(cad::Point3d(), block);
        ASSERT_EQ(paper->appendEntity(onPaper), cad::Status::ok);
        // Closed once it is appended, so that the query below can open it.
        onPaper->close();
    }
    // The null id is a marker that must be gone afterwards, as the list is replaced and not
    // appended to.
    cad::ObjectIdArray ids{cad::ObjectId()};
    CBlockUtil::GetBlkRefIdsInModelSpace(block, ids, db());
    // The order of the listed ids is not promised, so both sides are sorted before they are
    // compared.
    std::sort(ids.begin(), ids.end());
    cad::ObjectIdArray expected{a, b};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
    // An id that is no block definition still clears the list of its two earlier entries.
    CBlockUtil::GetBlkRefIdsInModelSpace(db()->layerTableId(), ids, db());
    EXPECT_TRUE(ids.empty());
}

TEST(CBlockSortTest, EightOrdersOfRowsAndColumns)
{
    const std::vector<cad::Point2d> square{{5, 5}, {0, 0}, {5, 0}, {0, 5}};
    // With rows set, y decides first and x orders the points within a row; without it, x decides
    // first. So {true, true, false} starts with the upper row, left to right: (0, 5), (5, 5), then
    // (0, 0), (5, 0).
    struct Case {
        bool rows, xAsc, yAsc;
        std::vector<cad::Point2d> order;
    };
    const std::vector<Case> cases = {
        {true, true, true, {{0, 0}, {5, 0}, {0, 5}, {5, 5}}},
        {true, true, false, {{0, 5}, {5, 5}, {0, 0}, {5, 0}}},
        {true, false, true, {{5, 0}, {0, 0}, {5, 5}, {0, 5}}},
        {true, false, false, {{5, 5}, {0, 5}, {5, 0}, {0, 0}}},
        {false, true, true, {{0, 0}, {0, 5}, {5, 0}, {5, 5}}},
        {false, false, true, {{5, 0}, {5, 5}, {0, 0}, {0, 5}}},
        {false, true, false, {{0, 5}, {0, 0}, {5, 5}, {5, 0}}},
        {false, false, false, {{5, 5}, {5, 0}, {0, 5}, {0, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<CEntityAndPoint> items = Items(square);
        CBlockUtil::Sort(items, c.rows, c.xAsc, c.yAsc);
        EXPECT_EQ(Points(items), c.order) << c.rows << c.xAsc << c.yAsc;
    }

    // Points whose y differ by less than 1e-7 share a row.
    std::vector<CEntityAndPoint> items = Items({{2, 0}, {1, 1e-8}, {0, 5}});
    // By exact y the point (2, 0) would come first; as one row, x = 1 goes before x = 2.
    CBlockUtil::Sort(items, true, true, true);
    EXPECT_EQ(Points(items), (std::vector<cad::Point2d>{{1, 1e-8}, {2, 0}, {0, 5}}));

    // Near-equal keys chained across the tolerance still sort safely.
    std::vector<CEntityAndPoint> chain;
    // Neighbours differ by 0.6e-7 in y and share a row, but those two steps apart differ by 1.2e-7
    // and do not. Such equality is not transitive, and a comparison built on it directly would
    // break the strict weak ordering std::sort requires. The remainder modulo 11 shuffles x.
    for (int i = 0; i < 200; ++i)
        chain.emplace_back(cad::ObjectId(), cad::Point3d((i * 37) % 11, i * 0.6e-7, 0));
    CBlockUtil::Sort(chain, true, true, true);
    EXPECT_EQ(chain.size(), 200u);
}

TEST_F(CBlockQueryTest, IdsOfReferencesAndCirclesAreOrderedByTheirPoints)
{
    const cad::ObjectId block = ring();
    const cad::ObjectId lineId = add(line(0, 0, 1, 1));
    const cad::ObjectId circleId = add(circle(10, 0, 1));
    const cad::ObjectId referenceId = insert(block, 0, 0);
    // The line and the layer table have no place in the order and are dropped; the circle counts
    // by its centre (10, 0).
    cad::ObjectIdArray ids{lineId, circleId, referenceId, db()->layerTableId()};
    CBlockUtil::Sort(ids, true, true, true);
    EXPECT_EQ(ids, (cad::ObjectIdArray{referenceId, circleId}));

    // Along a line the points are ordered by where they meet it; points
    // beyond its ends count as its start.
    const cad::Line path(cad::Point3d(0, 0, 0), cad::Point3d(10, 0, 0));
    std::vector<CEntityAndPoint> items = Items({{7, 1}, {-3, 0}, {2, -1}, {12, 0}});
    // The positions along the path are 7, 0, 2 and 0. The two points at 0 come out in the order
    // they went in.
    CBlockUtil::Sort(&path, items);
    EXPECT_EQ(Points(items), (std::vector<cad::Point2d>{{-3, 0}, {12, 0}, {2, -1}, {7, 1}}));

    const cad::ObjectId far = insert(block, 8, 3);
    cad::ObjectIdArray along{far, lineId, circleId, referenceId};
    // The positions are 0 for the reference, 8 for far and 10 for the circle, whose centre on the
    // path's end is not beyond it. The line is dropped again.
    CBlockUtil::Sort(&path, along);
    EXPECT_EQ(along, (cad::ObjectIdArray{referenceId, far, circleId}));
}

TEST_F(CBlockQueryTest, CrowdedReferencesFormGroups)
{
    const cad::ObjectId block = ring();
    const cad::ObjectId a = insert(block, 0, 0), b = insert(block, 0.5, 0), c = insert(block, 5, 5);
    std::vector<COverlapBlock> groups{COverlapBlock()};
    // a and b are 0.5 apart, while c is about 7 away and joins no group. The group takes its
    // position from a, and the marker group is replaced.
    CBlockUtil::OverlapBlock({a, b, c}, 1.0, groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_TRUE(groups[0].m_ptPosition.isEqualTo(cad::Point3d(0, 0, 0)));
    cad::ObjectIdArray members = groups[0].m_ids;
    std::sort(members.begin(), members.end());
    cad::ObjectIdArray expected{a, b};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(members, expected);
    EXPECT_DOUBLE_EQ(groups[0].m_dMinDistance, 0.5);

    // No distance is below 0, so there are no groups, and the earlier one is cleared.
    CBlockUtil::OverlapBlock({a, b, c}, 0.0, groups);
    EXPECT_TRUE(groups.empty());

    // A symbol drawn away from its base point: the insertion points decide.
    const cad::ObjectId offset = define(L"OFFSET", {circle(100, 100, 1)});
    // The local named line hides the fixture's method, hence this->line.
    const cad::ObjectId p = insert(offset, 0, 0), q = insert(offset, 0.5, 0), line = add(this->line(0, 0, 1, 0));
    // The line is ignored and the repeated p counts once; otherwise the smallest distance would be
    // 0.
    CBlockUtil::OverlapBlock({line, p, q, p}, 1.0, groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].m_ids.size(), 2u);
    EXPECT_DOUBLE_EQ(groups[0].m_dMinDistance, 0.5);

    // A member opens no group but may come again in a later one.
    const cad::ObjectId r = insert(block, 300, 0), s = insert(block, 300.75, 0), t = insert(block, 301.5, 0);
    // s lies 0.75 from both r and t, which are 1.5 apart. r opens a group and takes s, so s opens
    // none; t is still free, opens the second group and takes s again.
    CBlockUtil::OverlapBlock({r, s, t}, 1.0, groups);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_TRUE(groups[1].m_ptPosition.isEqualTo(cad::Point3d(301.5, 0, 0)));
    for (const COverlapBlock& group : groups)
        EXPECT_NE(std::find(group.m_ids.begin(), group.m_ids.end(), s), group.m_ids.end());

    // Closer than the distance, strictly.
    const cad::ObjectId d = insert(block, 100, 0), e = insert(block, 109.99, 0), f = insert(block, 200, 0),
                        g = insert(block, 210, 0);
    // d and e are 9.99 apart and form a group; f and g are exactly 10 apart and do not.
    CBlockUtil::OverlapBlock({d, e, f, g}, 10.0, groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_NEAR(groups[0].m_dMinDistance, 9.99, 1e-9);
}

TEST_F(CBlockQueryTest, ExtentsOfAReferenceReplaceWhatTheyHeld)
{
    const cad::ObjectId id = insert(ring(), 50, 50);
    // Starts far from the symbol, so a result merged with the old box would keep -1000 as its
    // minimum.
    cad::Extents3d extents(cad::Point3d(-1000, -1000, 0), cad::Point3d(-900, -900, 0));
    CBlockUtil::GetBlkRefExtent(id, extents);
    EXPECT_TRUE(extents.minPoint().isEqualTo(cad::Point3d(40, 40, 0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(cad::Point3d(60, 60, 0)));
    CBlockUtil::GetBlkRefExtent(db()->layerTableId(), extents); // no reference: unchanged
    EXPECT_TRUE(extents.maxPoint().isEqualTo(cad::Point3d(60, 60, 0)));
}
