/*
 * Draws small CATV plans in a test drawing and traces them into nodes keyed by hierarchical codes.
 * The fixture defines symbols whose ports are attributes, and its helpers place them, attach the
 * XData that gives a block or line its role, and join them by exact coordinates. TraceNetwork then
 * follows the lines from each signal source, filling the node map or selecting the element where
 * it has to stop. Further tests cover the port lookup, the XData round trip and the small code and
 * curve helpers that work on such networks.
 */
#include "main/sysdwg/CSystemDiagramUtil.h"
#include "main/sysdwg/CSystemDiagramXDataUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/base/ResBuf.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/SelectionSets.h"

#include <map>
#include <string>
#include <vector>

namespace {

using CatvNodes = std::map<std::wstring, CCatvNode>;

// A CATV plan drawn from a few symbols: a receiver (ports to the right),
// a two-way splitter and a tap (input port 0 at the origin, outputs to the
// right) and a TV outlet, a 6 x 6 square whose left side a feeder ends on.
class CatvTraceTest : public DrawingTest {
protected:
    // The base fixture has to run first, because the block definitions are added to the drawing
    // that db() returns.
    void SetUp() override
    {
        DrawingTest::SetUp();
        symbol(L"CATV光接收机", {{10, 5, 0}, {10, -5, 0}});
        symbol(L"二分配器", {{0, 0, 0}, {10, 5, 0}, {10, -5, 0}});
        symbol(L"二分支器", {{0, 0, 0}, {10, 5, 0}, {10, -5, 0}, {20, 0, 0}});
        auto* square = new cad::Polyline();
        square->addVertexAt(0, {0, -3});
        square->addVertexAt(1, {6, -3});
        square->addVertexAt(2, {6, 3});
        square->addVertexAt(3, {0, 3});
        square->setClosed(true);
        CBlockUtil::AddBlockDef(L"CATV_TV", {square}, db());
        // This flag is static and shared by all tests, so it is reset both here and in TearDown; a
        // test that sets it cannot change the names another test expects.
        CSystemDiagramUtil::SetUsePlanBlockNames(false);
    }
    void TearDown() override
    {
        CSystemDiagramUtil::SetUsePlanBlockNames(false);
        DrawingTest::TearDown();
    }

    // Each port becomes an attribute definition tagged P0, P1 and so on, so the position in the
    // array is the port number. Changing the order of the ports changes the codes a trace gives.
    void symbol(const wchar_t* name, const cad::Point3dArray& ports)
    {
        std::vector<cad::Entity*> parts{new cad::Circle({5, 0, 0}, cad::Vector3d::kZAxis, 2.0)};
        for (std::size_t i = 0; i < ports.size(); ++i)
            parts.push_back(new cad::AttributeDefinition(ports[i], L"", L"P" + std::to_wstring(i), L""));
        CBlockUtil::AddBlockDef(name, parts, db());
    }
    cad::ObjectId place(const wchar_t* name, const cad::Point3d& at)
    {
        auto* ref = new cad::BlockReference(at, CBlockUtil::GetBlkDefId(name, db()));
        CBlockUtil::AppendAllAttribute(ref);
        return add(ref);
    }
    // The level in the XData is what makes the block a signal source; the same symbol placed
    // without it is skipped as a candidate.
    cad::ObjectId source(const cad::Point3d& at, double level)
    {
        const cad::ObjectId id = place(L"CATV光接收机", at);
        cad::ObjectGuard<cad::DbObject> block(id, cad::OpenMode::forWrite);
        EXPECT_TRUE(CSystemDiagramXDataUtil::SetSignalSource(block.object(), level));
        return id;
    }
    // The three values differ from each other, so a test reading them back notices when two fields
    // are swapped.
    cad::ObjectId splitter(const cad::Point3d& at)
    {
        const cad::ObjectId id = place(L"二分配器", at);
        cad::ObjectGuard<cad::DbObject> block(id, cad::OpenMode::forWrite);
        EXPECT_TRUE(CSystemDiagramXDataUtil::SetSplitter(block.object(), 2, 7, 3.5));
        return id;
    }
    cad::ObjectId tap(const cad::Point3d& at)
    {
        const cad::ObjectId id = place(L"二分支器", at);
        cad::ObjectGuard<cad::DbObject> block(id, cad::OpenMode::forWrite);
        EXPECT_TRUE(CSystemDiagramXDataUtil::SetDivBox(block.object(), 2, 12, 1.5, 0.8));
        return id;
    }
    // A plain line without XData. It can continue a feeder, in which case its drawn length is
    // added to the feeder's.
    cad::ObjectId line(const cad::Point3d& from, const cad::Point3d& to) { return add(new cad::Line(from, to)); }
    // A line carrying feeder XData whose length value is its own length.
    cad::ObjectId feeder(const cad::Point3d& from, const cad::Point3d& to)
    {
        const cad::ObjectId id = line(from, to);
        EXPECT_TRUE(CSystemDiagramXDataUtil::SetFeeder(id, L"SYWV-75-5", 0.2, 1, from.distanceTo(to)));
        return id;
    }
public:
    // Broken networks of a second source at (0, -100).
    cad::ObjectId splitterFedAtItsInputOnly();
    // Public because the tests are classes derived from this fixture, and C++ does not let a
    // derived class form a pointer such as &CatvTraceTest::feederToNowhere to a protected member.
    cad::ObjectId feederToNowhere();
    cad::ObjectId tapWithoutPortOne();
    cad::ObjectId tapWithoutFeeders();

protected:
    // A failed trace reports its stopping point through the editor's current selection, which is
    // read back here.
    static cad::ObjectIdArray pickFirst()
    {
        cad::SelectionSet selection;
        cad::ssGetFirst(selection);
        return selection.ids();
    }
    // The map sorts codes as text, so a parent comes directly before its subtree: 0101, 010101,
    // 0102.
    static std::vector<std::wstring> codes(const CatvNodes& nodes)
    {
        std::vector<std::wstring> all;
        for (const auto& [code, node] : nodes)
            all.push_back(code);
        return all;
    }
};

TEST_F(CatvTraceTest, TracesSourceSplitterTapAndOutletsIntoHierarchicalCodes)
{
    // The receiver at the origin has its port 0 at (10, 5), where the trunk starts. Every later
    // coordinate is an insertion point plus a port offset, so moving one symbol means moving the
    // lines that touch it.
    const cad::ObjectId receiver = source({0, 0, 0}, 98.5);
    const cad::ObjectId trunk = feeder({10, 5, 0}, {30, 5, 0});
    line({30, 5, 0}, {40, 5, 0});
    const cad::ObjectId lastPiece = line({40, 5, 0}, {50, 5, 0});
    // The input lies at the insertion point (50, 5), where the last line ends; the outputs are at
    // (60, 10) and (60, 0).
    const cad::ObjectId split = splitter({50, 5, 0});
    feeder({60, 10, 0}, {80, 10, 0});
    // The outlet has no ports. Its square spans y 7 to 13 at x 80, so the feeder ends in the
    // middle of its left side.
    const cad::ObjectId tvAtSplitter = place(L"CATV_TV", {80, 10, 0});
    feeder({60, 0, 0}, {80, 0, 0});
    // The outputs are (90, 5), (90, -5) and (100, 0). Nothing is connected to the third, and the
    // trace must still succeed.
    const cad::ObjectId branch = tap({80, 0, 0});
    // The tap's port 2 feeder comes first in the drawing; port 1 still leads.
    const cad::ObjectId second = feeder({90, -5, 0}, {110, -5, 0});
    place(L"CATV_TV", {110, -5, 0});
    const cad::ObjectId first = feeder({90, 5, 0}, {110, 5, 0});
    place(L"CATV_TV", {110, 5, 0});

    CatvNodes nodes;
    // The trunk line and the splitter are candidates as well, but only the receiver starts a tree,
    // so there is one root code, 01, although it is second in the list.
    ASSERT_TRUE(CSystemDiagramUtil::TraceNetwork({trunk, receiver, split}, nodes));
    // Each level adds two digits. Below source 01 the splitter is 0101, its outputs lead to the
    // outlet 010101 and the tap 010102, and the tap's outlets are 01010201 and 01010202.
    EXPECT_EQ(codes(nodes), (std::vector<std::wstring>{L"01", L"0101", L"010101", L"010102", L"01010201",
                                                       L"01010202"}));

    const CCatvNode& root = nodes[L"01"];
    EXPECT_EQ(root.m_nKind, CCatvNode::kSignalSource);
    // The receiver maps to a diagram block with a name of its own, while the splitter and the
    // outlet get the plan block's name with SD_ in front.
    EXPECT_EQ(root.m_strBlockName, L"SD_CATV_OpticReceiver_1");
    EXPECT_EQ(root.m_entityId, receiver);
    EXPECT_DOUBLE_EQ(root.m_dValue, 98.5);
    EXPECT_EQ(root.m_nSecondInt, 2);

    const CCatvNode& toSplitter = nodes[L"0101"];
    EXPECT_EQ(toSplitter.m_nKind, CCatvNode::kSplitter);
    EXPECT_EQ(toSplitter.m_strBlockName, L"SD_二分配器");
    EXPECT_EQ(toSplitter.m_entityId, split);
    EXPECT_EQ(toSplitter.m_nFirstInt, 2);
    EXPECT_EQ(toSplitter.m_nSecondInt, 7);
    EXPECT_DOUBLE_EQ(toSplitter.m_dSecondReal, 3.5);
    EXPECT_DOUBLE_EQ(toSplitter.m_dFeederReal, 0.2);
    // The first 20 is the length stored in the feeder's XData, and each 10 is the drawn length of
    // a plain line that continues it.
    EXPECT_DOUBLE_EQ(toSplitter.m_dLength, 20.0 + 10.0 + 10.0) << "its own length and both continuing curves";
    // The node keeps the curve that touches its own block, not the trunk on which the run began.
    EXPECT_EQ(toSplitter.m_curveId, lastPiece);

    EXPECT_EQ(nodes[L"010101"].m_nKind, CCatvNode::kTvOutlet);
    EXPECT_EQ(nodes[L"010101"].m_strBlockName, L"SD_CATV_TV");
    EXPECT_EQ(nodes[L"010101"].m_entityId, tvAtSplitter);
    const CCatvNode& toTap = nodes[L"010102"];
    EXPECT_EQ(toTap.m_nKind, CCatvNode::kTap);
    EXPECT_EQ(toTap.m_entityId, branch);
    EXPECT_EQ(toTap.m_nSecondInt, 12);
    EXPECT_DOUBLE_EQ(toTap.m_dFirstReal, 1.5);
    EXPECT_DOUBLE_EQ(toTap.m_dSecondReal, 0.8);
    // Port 1 at (90, 5) gives suffix 01 and port 2 at (90, -5) gives 02, even though the feeder at
    // port 2 was drawn earlier.
    EXPECT_EQ(nodes[L"01010201"].m_curveId, first);
    EXPECT_EQ(nodes[L"01010202"].m_curveId, second);
    EXPECT_EQ(nodes[L"01010202"].m_nKind, CCatvNode::kTvOutlet);
}

TEST_F(CatvTraceTest, NamesNodesAfterThePlanBlocksWhileTheFlagIsSet)
{
    const cad::ObjectId receiver = source({0, 0, 0}, 1.0);
    feeder({10, 5, 0}, {30, 5, 0});
    splitter({30, 5, 0});
    feeder({40, 10, 0}, {60, 10, 0});
    place(L"CATV_TV", {60, 10, 0});
    // Set after the plan is drawn, since it affects only the names given to nodes: the SD_ prefix
    // is left off.
    CSystemDiagramUtil::SetUsePlanBlockNames(true);

    CatvNodes nodes;
    ASSERT_TRUE(CSystemDiagramUtil::TraceNetwork({receiver}, nodes));
    EXPECT_EQ(nodes[L"0101"].m_strBlockName, L"二分配器");
    EXPECT_EQ(nodes[L"010101"].m_strBlockName, L"CATV_TV");
}

TEST_F(CatvTraceTest, ABrokenNetworkSelectsWhereItStopsAndKeepsTheSourcesTracedBefore)
{
    struct Case {
        const char* name;
        // Draws the second source's broken network below y -100 and
        // answers the element that must be selected.
        cad::ObjectId (CatvTraceTest::*draw)();
    };
    const Case cases[] = {
        {"a splitter whose only other feeder touches its input port", &CatvTraceTest::splitterFedAtItsInputOnly},
        {"a feeder that leads nowhere", &CatvTraceTest::feederToNowhere},
        {"a tap left only through its port 2", &CatvTraceTest::tapWithoutPortOne},
        {"a tap without any leaving feeder", &CatvTraceTest::tapWithoutFeeders},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty drawing, or the previous case's lines would still touch the new
        // ones. The calls stay balanced, since the test framework makes the first SetUp and the
        // last TearDown itself.
        TearDown();
        SetUp();
        // Listed first among the candidates, so it is fully traced before the broken source is
        // reached.
        const cad::ObjectId good = source({0, 0, 0}, 1.0);
        feeder({10, 5, 0}, {30, 5, 0});
        place(L"CATV_TV", {30, 5, 0});
        const cad::ObjectId broken = source({0, -100, 0}, 2.0);
        const cad::ObjectId shown = (this->*c.draw)();

        CatvNodes nodes;
        EXPECT_FALSE(CSystemDiagramUtil::TraceNetwork({good, broken}, nodes));
        // The nodes of the good source stay, and no code starting with 02 is left from the one
        // that failed.
        EXPECT_EQ(codes(nodes), (std::vector<std::wstring>{L"01", L"0101"}));
        EXPECT_EQ(pickFirst(), cad::ObjectIdArray{shown});
    }
}

cad::ObjectId CatvTraceTest::splitterFedAtItsInputOnly()
{
    feeder({10, -95, 0}, {30, -95, 0});
    const cad::ObjectId split = splitter({30, -95, 0});
    // This feeder leaves from the input port (30, -95). The outputs at (40, -90) and (40, -100)
    // stay free, so the splitter leads nowhere and is the element selected.
    feeder({30, -95, 0}, {30, -140, 0});
    return split;
}

cad::ObjectId CatvTraceTest::feederToNowhere()
{
    // The far end (30, -95) touches no block and no further line, so the feeder itself is
    // selected.
    return feeder({10, -95, 0}, {30, -95, 0});
}

cad::ObjectId CatvTraceTest::tapWithoutPortOne()
{
    feeder({10, -95, 0}, {30, -95, 0});
    const cad::ObjectId branch = tap({30, -95, 0});
    // Starts at port 2 of the tap, (40, -100), while port 1 at (40, -90) has no feeder. A proper
    // outlet at the far end leaves the empty port 1 as the only reason to stop.
    feeder({40, -100, 0}, {60, -100, 0});
    place(L"CATV_TV", {60, -100, 0});
    return branch;
}

cad::ObjectId CatvTraceTest::tapWithoutFeeders()
{
    feeder({10, -95, 0}, {30, -95, 0});
    // The incoming feeder is sound, so the trace reaches the tap and selects it for having no way
    // out.
    return tap({30, -95, 0});
}

TEST_F(CatvTraceTest, SkipsCandidatesThatAreNoSignalSource)
{
    // It has the receiver's symbol but no source XData, which shows that the block name alone does
    // not make a source.
    const cad::ObjectId plain = place(L"CATV光接收机", {0, 0, 0});
    const cad::ObjectId wire = line({0, 0, 0}, {5, 5, 0});
    // The stale entry shows that the map is cleared even when no source is found. Having nothing
    // to trace, null id included, still counts as success.
    CatvNodes nodes{{L"stale", CCatvNode()}};
    EXPECT_TRUE(CSystemDiagramUtil::TraceNetwork({plain, wire, cad::ObjectId()}, nodes));
    EXPECT_TRUE(nodes.empty());
}

TEST_F(CatvTraceTest, GivesThePortsOfEachKindOfDiagramBlock)
{
    const cad::ObjectId id = place(L"二分支器", {100, 0, 0});
    cad::ObjectGuard<cad::BlockReference> ref(id, cad::OpenMode::forRead);
    const cad::Point3d p0{100, 0, 0}, p1{110, 5, 0}, p2{110, -5, 0}, p3{120, 0, 0};
    struct Case {
        const wchar_t* name;
        cad::Point3d input;
        cad::Point3dArray first, second;
    };
    // One placed tap is queried under four names, so the name and not the block decides the
    // grouping. The receiver takes P0 and P1 as its two outputs. The outlet is matched without
    // regard to case, and its input lies 5 to the left of the given point: 100 becomes 95. The
    // two-way tap has P1 and P2 as first ports and P3 as second, while the 4-way name counts all
    // three as first.
    const Case cases[] = {
        {L"SD_CATV_OpticReceiver_1", cad::Point3d::kOrigin, {p0}, {p1}},
        {L"sd_catv_tv", {95, 7, 0}, {}, {}},
        {L"SD_二分支器", p0, {p1, p2}, {p3}},
        {L"SD_4分支器", p0, {p1, p2, p3}, {}},
    };
    for (const Case& c : cases) {
        // Only the first three characters are used because they are ASCII in each name and survive
        // the conversion to char.
        SCOPED_TRACE(std::string(c.name, c.name + 3));
        // The outputs start with wrong values, so a case that expects empty arrays or the origin
        // fails if they are left untouched.
        cad::Point3d input{1, 1, 1};
        cad::Point3dArray first{p3}, second{p3};
        CSystemDiagramUtil::GetBlockPorts(ref.object(), c.name, {100, 7, 0}, input, first, second);
        EXPECT_EQ(input, c.input);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST_F(CatvTraceTest, XDataReadsBackAndRefusesDamagedBlocksAndOtherClasses)
{
    const cad::ObjectId block = place(L"二分支器", {0, 0, 0});
    const cad::ObjectId wire = line({0, 0, 0}, {5, 0, 0});
    {
        // The inner scope closes the block before it is opened for writing again below.
        cad::ObjectGuard<cad::DbObject> object(block, cad::OpenMode::forWrite);
        ASSERT_TRUE(CSystemDiagramXDataUtil::SetDivBox(object.object(), 4, 16, 2.5, 0.6));
    }
    ASSERT_TRUE(CSystemDiagramXDataUtil::SetFeeder(wire, L"SYWV", 0.3, 9, 25.0));
    // Feeder and label data sit on the same line, and the checks below find both, so writing the
    // one must not replace the other.
    ASSERT_TRUE(CSystemDiagramXDataUtil::SetLabel(wire));

    cad::ObjectGuard<cad::DbObject> ref(block, cad::OpenMode::forWrite);
    int first = 0, second = 0;
    double real1 = 0, real2 = 0;
    ASSERT_TRUE(CSystemDiagramXDataUtil::GetDivBox(ref.object(), first, second, real1, real2));
    // The integers are turned into doubles so that all four values can be compared at once.
    EXPECT_EQ(std::vector<double>({1.0 * first, 1.0 * second, real1, real2}), std::vector<double>({4, 16, 2.5, 0.6}));
    // Entry 0 of the list is the application name, so the version is entry 1, ahead of the values
    // themselves.
    EXPECT_EQ(ref->xData(CSystemDiagramXDataUtil::DivBoxApp())[1], cad::TypedValue(1071, 1)) << "the version";
    EXPECT_FALSE(CSystemDiagramXDataUtil::IsSplitter(ref.object()));
    EXPECT_FALSE(CSystemDiagramXDataUtil::HasLabel(ref.object()));

    cad::ObjectGuard<cad::DbObject> curve(wire, cad::OpenMode::forWrite);
    std::wstring text;
    int count = 0;
    ASSERT_TRUE(CSystemDiagramXDataUtil::GetFeeder(curve.object(), text, real1, count, real2));
    EXPECT_EQ(text, L"SYWV");
    EXPECT_EQ(count, 9);
    EXPECT_DOUBLE_EQ(real2, 25.0);
    EXPECT_TRUE(CSystemDiagramXDataUtil::HasLabel(curve.object()));
    // Feeder XData on a curve is no tap, whatever it holds.
    EXPECT_FALSE(CSystemDiagramXDataUtil::GetDivBox(curve.object(), first, second, real1, real2));

    // A received drawing may hold a block cut short or with a value of
    // another type: it reads as no XData.
    const std::vector<std::vector<cad::TypedValue>> damaged = {
        {cad::TypedValue(1071, 1), cad::TypedValue(1000, L"SYWV"), cad::TypedValue(1040, 0.3)},
        {cad::TypedValue(1071, 1), cad::TypedValue(1000, L"SYWV"), cad::TypedValue(1040, 0.3),
         cad::TypedValue(1000, L"9"), cad::TypedValue(1040, 25.0)},
        {cad::TypedValue(1071, 1)},
    };
    // The first list stops after the third value, the second holds the count as the text 9 instead
    // of an integer, and the third has nothing but the version.
    for (const auto& values : damaged) {
        cad::ResBuf list;
        // XData is grouped by application name under code 1001, so the name has to come before its
        // values.
        list.append(cad::TypedValue(1001, CSystemDiagramXDataUtil::FeederApp()));
        for (const cad::TypedValue& value : values)
            list.append(value);
        // The drawing accepts the damaged list, so rejecting it is up to the reading code.
        ASSERT_EQ(curve->setXData(list), cad::Status::ok);
        EXPECT_FALSE(CSystemDiagramXDataUtil::IsFeeder(curve.object()));
    }
}

TEST_F(CatvTraceTest, ChildCodesNearerEndsAndSharedEnds)
{
    const CatvNodes nodes{{L"01", {}}, {L"0101", {}}, {L"010101", {}}, {L"0102", {}}, {L"02", {}}, {L"0201", {}}};
    // Only direct children count, meaning the parent's code plus exactly two digits. 010101 is a
    // grandchild and 0201 belongs to another source.
    EXPECT_EQ(CSystemDiagramUtil::GetChildCodes(nodes, L"01"), (std::vector<std::wstring>{L"0101", L"0102"}));
    EXPECT_TRUE(CSystemDiagramUtil::GetChildCodes(nodes, L"0102").empty());

    const cad::Line a({0, 0, 0}, {10, 0, 0});
    // The point (2, 3) is about 3.6 from the start and 8.5 from the end. The point (5, 3) below is
    // equally far from both.
    EXPECT_EQ(CSystemDiagramUtil::GetNearerEnd(&a, {2, 3, 0}), cad::Point3d(0, 0, 0));
    EXPECT_EQ(CSystemDiagramUtil::GetNearerEnd(&a, {5, 3, 0}), cad::Point3d(10, 0, 0)) << "the end point on a tie";
    // One line starts exactly at the end of a, (10, 0). The other starts 0.001 further on, which
    // is already too far to count as a shared end.
    const cad::Line touching({10, 0, 0}, {10, 8, 0}), apart({10.001, 0, 0}, {20, 0, 0});
    EXPECT_TRUE(CSystemDiagramUtil::CurvesShareEnd(&a, &touching));
    EXPECT_FALSE(CSystemDiagramUtil::CurvesShareEnd(&a, &apart));
}

} // namespace
