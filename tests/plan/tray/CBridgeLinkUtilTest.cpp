/*
 * Checks the builders that join tray runs with elbows, tees and crosses, and the plan geometry
 * they work with. The table-driven test puts the runs of a case into the drawing, calls one
 * builder and compares the result, the number of fittings and runs, the messages and the run ends.
 * The tests after it look closer at lengths, at which run meets which port, at the pieces handed
 * back and at runs that get erased. Later ones cover relations, far ends and trimming. Tests that
 * loop over several set-ups erase their objects after each pass, since the counts cover the whole
 * drawing.
 */
#include "plan/tray/CBridgeLinkUtil.h"

#include "TrayLinkTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Picks both the builder a case calls and the class of fitting that is counted afterwards.
enum class LinkOp { elbows, tee, cross };

// One call of a builder with its runs, in list order, and all that must be true afterwards.
struct LinkCase {
    const char* name;
    std::vector<TrayLinkTest::RunSpec> runs;
    LinkOp op;
    bool result;
    int fittings;       // of the operation's kind
    // A run that is split adds one: a tee on two runs gives 3 (the branch and two pieces), a cross
    // on two runs gives 4. A tee on three runs stays at 3, because its through run already comes
    // in two parts.
    int runsAfter;      // tray runs in the drawing afterwards
    // Null leaves the printed output unchecked, so a case that prints something unexpected still
    // passes.
    const wchar_t* printedText = nullptr;
    // Null is stricter here than for the printed text: no message box may appear at all.
    const wchar_t* boxText = nullptr;
};

using P = cad::Point3d;

// Runs 2 wide and 1 thick unless a case says otherwise; the through run
// lies on the x axis from 0 to 10.
const std::vector<LinkCase>& LinkCases()
{
    // Built once and kept, so references into the table stay valid. Corner angles are measured
    // between the two runs at their common point. From (10, 0) to (1.34, 5) the second run goes
    // (-8.66, 5), which is 30 degrees from the first run's way back (-1, 0). To (0.603, 3.42) it
    // goes (-9.397, 3.42), the 20.0 degrees named in the message.
    static const std::vector<LinkCase> cases = {
        {"elbow at a right-angle corner", {{P(0, 0, 0), P(10, 0, 0)}, {P(10, 0, 0), P(10, 10, 0)}}, LinkOp::elbows,
         true, 1, 2},
        {"elbow at an oblique corner", {{P(0, 0, 0), P(10, 0, 0)}, {P(10, 0, 0), P(15, 8, 0)}}, LinkOp::elbows, true, 1,
         2},
        {"elbow at a 30 degree corner, about the sharpest turn it can make",
         {{P(0, 0, 0), P(10, 0, 0)}, {P(10, 0, 0), P(1.34, 5, 0)}}, LinkOp::elbows, true, 1, 2},
        {"no elbow where the turn is sharper than it can make: runs whole, the reason said",
         {{P(0, 0, 0), P(10, 0, 0)}, {P(10, 0, 0), P(0.603, 3.42, 0)}}, LinkOp::elbows, false, 0, 2,
         L"桥架转角过急(两段夹角20.0度), 弯通无法连接, 桥架保持不变."},
        {"no elbow where a run is shorter than its leg", {{P(0, 0, 0), P(10, 0, 0)}, {P(10, 0, 0), P(10, 1, 0)}},
         LinkOp::elbows, false, 0, 2, L"桥架过短, 放不下弯通, 桥架保持不变."},
        {"no elbow between collinear runs, no message", {{P(0, 0, 0), P(10, 0, 0)}, {P(10, 0, 0), P(20, 0, 0)}},
         LinkOp::elbows, false, 0, 2},
        {"no elbow between parallel runs", {{P(0, 0, 0), P(10, 0, 0)}, {P(0, 5, 0), P(10, 5, 0)}}, LinkOp::elbows,
         false, 0, 2},
        {"three runs at one elevation: the box and no elbow",
         {{P(0, 0, 0), P(10, 0, 0)}, {P(10, 0, 0), P(10, 10, 0)}, {P(10, 10, 0), P(0, 10, 0)}}, LinkOp::elbows, false,
         0, 3, nullptr, L"桥架个数不匹配，无法生成弯通"},
        {"elevations 1e-6 apart group together but get no elbow",
         {{P(0, 0, 3), P(10, 0, 3)}, {P(10, 0, 3.000001), P(10, 10, 3.000001)}}, LinkOp::elbows, false, 0, 2},
        {"a sloped run gets no elbow", {{P(0, 0, 0), P(10, 0, 0)}, {P(10, 0, 0), P(10, 10, 0.5)}}, LinkOp::elbows,
         false, 0, 2},
        {"tee: branch (first) ends in the through run's band", {{P(5, 0.5, 0), P(5, 10, 0)}, {P(0, 0, 0), P(10, 0, 0)}},
         LinkOp::tee, true, 1, 3},
        {"tee: branch (second) ends in the through run's band",
         {{P(0, 0, 0), P(10, 0, 0)}, {P(5, 10, 0), P(5, 0.5, 0)}}, LinkOp::tee, true, 1, 3},
        {"tee: three runs, two collinear on both sides of the branch",
         {{P(5, 0.5, 0), P(5, 10, 0)}, {P(0, 0, 0), P(4, 0, 0)}, {P(6, 0, 0), P(10, 0, 0)}}, LinkOp::tee, true, 1, 3},
        {"tee refused for runs crossing each other", {{P(0, 0, 0), P(10, 0, 0)}, {P(5, -5, 0), P(5, 5, 0)}},
         LinkOp::tee, false, 0, 2, L"无法添加三通"},
        {"tee refused for runs that are not perpendicular", {{P(0, 0, 0), P(10, 0, 0)}, {P(5, 1, 0), P(9, 9, 0)}},
         LinkOp::tee, false, 0, 2, L"无法添加三通，两段桥架不互相垂直!"},
        {"tee refused for four runs", {{P(0, 0, 0), P(4, 0, 0)}, {P(6, 0, 0), P(10, 0, 0)}, {P(5, 1, 0), P(5, 9, 0)},
                                       {P(5, -1, 0), P(5, -9, 0)}},
         LinkOp::tee, false, 0, 4},
        {"cross splits two crossing runs into two pieces each", {{P(0, 0, 0), P(10, 0, 0)}, {P(5, -5, 0), P(5, 5, 0)}},
         LinkOp::cross, true, 1, 4},
        {"cross of two runs that do not meet: false, silently", {{P(0, 0, 0), P(10, 0, 0)}, {P(5, 3, 0), P(5, 9, 0)}},
         LinkOp::cross, false, 0, 2},
        {"cross of three runs: two collinear on both sides of a third",
         {{P(5, 10, 0), P(5, 1.5, 0)}, {P(5, -1.5, 0), P(5, -10, 0)}, {P(0, 0, 0), P(10, 0, 0)}}, LinkOp::cross, true,
         1, 4},
        {"cross of three runs, none collinear: nothing, false",
         {{P(0, 0, 0), P(10, 0, 0)}, {P(5, 1, 0), P(5, 9, 0)}, {P(1, 1, 0), P(9, 9, 0)}}, LinkOp::cross, false, 0, 3},
        {"cross of four runs two by two collinear",
         {{P(0, 0, 0), P(4, 0, 0)}, {P(10, 0, 0), P(6, 0, 0)}, {P(5, 1, 0), P(5, 9, 0)}, {P(5, -9, 0), P(5, -1, 0)}},
         LinkOp::cross, true, 1, 4},
        {"cross of four runs, no two collinear: the message, nothing else",
         {{P(0, 0, 0), P(4, 0, 0)}, {P(6, 1, 0), P(10, 3, 0)}, {P(5, 1, 0), P(5, 9, 0)}, {P(4, -9, 0), P(6, -1, 0)}},
         LinkOp::cross, false, 0, 4, L"四个桥架必须两两共线."},
    };
    return cases;
}

// The parameter is an index into LinkCases, from which both the test body and the test's name take
// the case.
class CBridgeLinkUtilCaseTest : public TrayLinkTest, public ::testing::WithParamInterface<size_t> {};

// Has to agree with the switch in the test below: a new operation without a branch here would be
// counted as a cross.
cad::RxClass* FittingClassOf(LinkOp op)
{
    return op == LinkOp::elbows ? OstrelElbow::desc() : op == LinkOp::tee ? OstrelTee::desc() : OstrelCross::desc();
}

} // namespace

// Runs one case against an empty drawing and checks it from outside: by counts, messages and end
// points, not by how the builder went about it.
TEST_P(CBridgeLinkUtilCaseTest, BuildsExactlyTheFittingsOfTheCase)
{
    const LinkCase& c = LinkCases()[GetParam()];
    const cad::ObjectIdArray ids = AddRuns(c.runs);
    // Taken before the builder runs, for the comparison when nothing may change.
    const std::vector<RunEnds> before = AllRuns();
    cad::ObjectIdArray pieces;
    bool result = false;
    switch (c.op) {
    // Elbows only shorten runs, so there is no list of pieces to hand back as with the other two.
    case LinkOp::elbows: result = CBridgeLinkUtil::AddElbows(ids, L"0", -1.0); break;
    case LinkOp::tee: result = CBridgeLinkUtil::AddTee(ids, pieces, L"0", -1.0); break;
    case LinkOp::cross: result = CBridgeLinkUtil::AddCross(ids, pieces, L"0", -1.0); break;
    }
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(CountOf(FittingClassOf(c.op)), c.fittings) << c.name;
    EXPECT_EQ(CountOf(OstrelBridge::desc()), c.runsAfter) << c.name;
    if (c.printedText) {
        EXPECT_TRUE(printed(c.printedText)) << c.name;
    }
    // Compared as a whole list, so a second box fails the case as well.
    const std::vector<std::wstring> boxes = ShownMessageBoxes();
    if (c.boxText)
        EXPECT_EQ(boxes, std::vector<std::wstring>{c.boxText}) << c.name;
    else
        EXPECT_TRUE(boxes.empty()) << c.name;
    // A builder that builds nothing leaves every run as it was.
    if (!c.result && c.fittings == 0) {
        const std::vector<RunEnds> after = AllRuns();
        // Fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(after.size(), before.size()) << c.name;
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_TRUE(after[i].start.isEqualTo(before[i].start) && after[i].end.isEqualTo(before[i].end)) << c.name;
    }
    // Every run that touches a fitting ends on one of its ports.
    for (const cad::ObjectId& fittingId : Of(FittingClassOf(c.op))) {
        // Counts every pair of a run and a port it touches. The total must equal the number of
        // ports: a tee with its branch and two through pieces gives 3. A port left open lowers the
        // total, and a run end that misses its port does so too.
        const cad::Point3dArray ports = Ports(fittingId);
        int joined = 0;
        for (const RunEnds& run : AllRuns())
            for (const cad::Point3d& port : ports)
                if (SamePlanPoint(run.start, port) || SamePlanPoint(run.end, port))
                    ++joined;
        EXPECT_EQ(joined, static_cast<int>(ports.size())) << c.name;
    }
}

// The range spans the whole table, so a case added to LinkCases runs without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, CBridgeLinkUtilCaseTest, ::testing::Range<size_t>(0, LinkCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and wants them unique, so two case names must differ in more
                             // than punctuation.
                             std::string name = LinkCases()[info.param].name;
                             // The cast matters: std::isalnum is undefined for a negative char.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

using CBridgeLinkUtilTest = TrayLinkTest;

// Elbow lengths are twice the greater width cut to a whole number when the
// table (no database here) has no row.
TEST_F(CBridgeLinkUtilTest, ElbowSitsAtTheCornerWithTheFallbackLength)
{
    struct Sizes {
        double widthA, widthB, length;
    };
    // Twice 0.75 is 1.5, which is cut to 1; rounding would have given 2. In the second pair the
    // wider run decides, whichever place it has in the list.
    for (const Sizes& s : {Sizes{2, 2, 4}, Sizes{1.5, 2, 4}, Sizes{0.75, 0.7, 1}}) {
        // The first run ends at the corner and the second starts there, so exactly one end of each
        // has to move.
        const cad::ObjectId a = AddRun({P(0, 0, 3), P(10, 0, 3), s.widthA});
        const cad::ObjectId b = AddRun({P(10, 0, 3), P(10, 10, 3), s.widthB});
        ASSERT_TRUE(CBridgeLinkUtil::AddElbows({a, b}, L"0", -1.0));
        const cad::ObjectIdArray elbows = Of(OstrelElbow::desc());
        ASSERT_EQ(elbows.size(), 1u);
        // Opened for writing because the same guard erases the elbow further down.
        cad::ObjectGuard<OstrelElbow> elbow(elbows[0], cad::OpenMode::forWrite);
        EXPECT_DOUBLE_EQ(elbow->GetLength(), s.length);
        EXPECT_DOUBLE_EQ(elbow->GetWidth(), std::max(s.widthA, s.widthB));
        // The sweep is the turn between the runs, a quarter circle for this corner.
        EXPECT_NEAR(elbow->GetSweepAngle(), std::numbers::pi / 2, 1e-9);
        // The centre stays on the corner where the runs met, at their elevation of 3, although
        // neither run reaches that point any more.
        EXPECT_TRUE(elbow->GetCenterPoint().isEqualTo(P(10, 0, 3)));
        // Each run keeps its far end and ends at its port.
        EXPECT_TRUE(Ends(a).start.isEqualTo(P(0, 0, 3)));
        EXPECT_TRUE(Ends(b).end.isEqualTo(P(10, 10, 3)));
        // In this layout the first run meets port 1 and the second port 0; port numbers do not
        // follow the order of the list.
        EXPECT_TRUE(SamePlanPoint(Ends(a).end, elbow->GetVert(1)));
        EXPECT_TRUE(SamePlanPoint(Ends(b).start, elbow->GetVert(0)));
        // The next pair of widths expects exactly one elbow in the drawing and reuses the same
        // corner.
        elbow->erase();
        for (const cad::ObjectId& id : {a, b}) {
            cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forWrite);
            run->erase();
        }
    }
}

// With two runs the through run gives both sides of the tee: the branch
// ends at port 1, the through run is split at ports 0 and 2, and the pieces
// of the first run of the list come back.
TEST_F(CBridgeLinkUtilTest, TeeSplitsTheThroughRunWhicheverRunComesFirst)
{
    // Both orders must give the same tee; only the pieces handed back depend on which run comes
    // first.
    for (const bool branchFirst : {true, false}) {
        const cad::ObjectId through = AddRun({P(0, 0, 0), P(10, 0, 0)});
        // The branch ends 0.5 from the through run's axis. That run is 2 wide, so its band reaches
        // 1 to each side and the end lies inside.
        const cad::ObjectId branch = AddRun({P(5, 10, 0), P(5, 0.5, 0)});
        const cad::ObjectIdArray ids = branchFirst ? cad::ObjectIdArray{branch, through} : cad::ObjectIdArray{through, branch};
        cad::ObjectIdArray pieces;
        ASSERT_TRUE(CBridgeLinkUtil::AddTee(ids, pieces, L"0", -1.0));
        const cad::ObjectIdArray tees = Of(OstrelTee::desc());
        ASSERT_EQ(tees.size(), 1u);
        cad::ObjectGuard<OstrelTee> tee(tees[0], cad::OpenMode::forWrite);
        EXPECT_DOUBLE_EQ(tee->GetLength(), 6.0);
        EXPECT_DOUBLE_EQ(tee->GetLength1(), 4.0);
        // The centre is on the through run's axis, below the branch, and not at the branch's own
        // end of (5, 0.5).
        EXPECT_TRUE(tee->GetCenterPoint().isEqualTo(P(5, 0, 0)));
        // Only the end near the through run moves; the far end is checked next.
        EXPECT_TRUE(SamePlanPoint(Ends(branch).end, tee->GetVert(1)));
        EXPECT_TRUE(Ends(branch).start.isEqualTo(P(5, 10, 0)));
        const cad::ObjectIdArray runs = Of(OstrelBridge::desc());
        ASSERT_EQ(runs.size(), 3u);
        // Relies on the order of the list: the two runs added above come first, the one made by
        // the split last.
        const cad::ObjectId copy = runs[2];
        const RunEnds kept = Ends(through);
        const RunEnds made = Ends(copy);
        // Which side of the tee the original run keeps is left open; the test accepts either and
        // asks only that both pieces sit on a through port.
        const bool keptOnPort0 = SamePlanPoint(kept.end, tee->GetVert(0)) || SamePlanPoint(kept.start, tee->GetVert(0));
        EXPECT_TRUE(keptOnPort0 || SamePlanPoint(kept.end, tee->GetVert(2)));
        EXPECT_TRUE(SamePlanPoint(made.start, tee->GetVert(2)) || SamePlanPoint(made.start, tee->GetVert(0)));
        // The through run lies on the x axis, so x alone gives the lengths: 10 less the tee's 6
        // leaves 4 for both pieces together.
        EXPECT_NEAR(std::abs(kept.end.x - kept.start.x) + std::abs(made.end.x - made.start.x), 10.0 - 6.0, 1e-9)
            << "the two pieces leave the tee's length free";
        // An unsplit branch is handed back as its own only piece; a split through run comes back
        // as the original followed by the copy.
        EXPECT_EQ(pieces, branchFirst ? cad::ObjectIdArray{branch} : (cad::ObjectIdArray{through, copy}));
        tee->erase();
        // The list holds the new piece as well, so the second pass starts without runs.
        for (const cad::ObjectId& id : runs) {
            cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forWrite);
            run->erase();
        }
    }
}

// Pieces shorter than one drawing unit (scale 1) are not kept.
TEST_F(CBridgeLinkUtilTest, CrossDropsPiecesShorterThanTheMinimum)
{
    // Measures how far a port lies from the centre on a cross that is not in the drawing, so the
    // next run can be sized without writing that distance down.
    const double reach = OstrelCross(P(0, 0, 0), 4.0, 2.0, 1.0, 0.0).GetVert(0).distanceTo(P(0, 0, 0));
    const cad::ObjectId first = AddRun({P(0, 0, 0), P(10, 0, 0)});
    // The runs cross at (5, 0). Above it this run goes only 0.5 past the port, too short to keep,
    // while below it runs down to y = -5.
    const cad::ObjectId second = AddRun({P(5, -5, 0), P(5, reach + 0.5, 0)});
    cad::ObjectIdArray pieces;
    ASSERT_TRUE(CBridgeLinkUtil::AddCross({first, second}, pieces, L"0", -1.0));
    // Two crossing runs make four pieces, and one of them is dropped.
    EXPECT_EQ(CountOf(OstrelBridge::desc()), 3);
    // The original run goes with its short piece; the piece that is left is a new object. An ID
    // passed to AddCross may therefore be erased even when the call succeeds.
    EXPECT_TRUE(second.isErased());
    // Only pieces of the first run in the list are handed back, both of them here.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], first);
    for (const RunEnds& run : AllRuns())
        EXPECT_GE(run.start.distanceTo(run.end), 1.0);
}

// The two collinear runs are turned to start at the third run's line before
// their near ends move to the ports.
TEST_F(CBridgeLinkUtilTest, CrossOfThreeTurnsTheCollinearRunsAway)
{
    // This run is drawn towards the cross and the next one away from it, so just one of the two
    // has to be turned.
    const cad::ObjectId up = AddRun({P(5, 10, 0), P(5, 1.5, 0)});
    const cad::ObjectId down = AddRun({P(5, -1.5, 0), P(5, -10, 0)});
    const cad::ObjectId through = AddRun({P(0, 0, 0), P(10, 0, 0)});
    cad::ObjectIdArray pieces;
    ASSERT_TRUE(CBridgeLinkUtil::AddCross({up, down, through}, pieces, L"0", -1.0));
    // (5, 10) was the start of this run and is now its end: the run was reversed. The other keeps
    // its direction.
    EXPECT_TRUE(Ends(up).end.isEqualTo(P(5, 10, 0)));
    EXPECT_TRUE(Ends(down).end.isEqualTo(P(5, -10, 0)));
    const cad::Point3dArray ports = Ports(Of(OstrelCross::desc()).at(0));
    // Accepts a match with any port, since which one a run meets is not the point here.
    const auto onAPort = [&ports](const cad::Point3d& pt) {
        return std::any_of(ports.begin(), ports.end(), [&pt](const cad::Point3d& p) { return SamePlanPoint(p, pt); });
    };
    EXPECT_TRUE(onAPort(Ends(up).start));
    EXPECT_TRUE(onAPort(Ends(down).start));
}

TEST_F(CBridgeLinkUtilTest, RelationsAndBandPositions)
{
    // Makes runs that are not in a drawing; the helpers tested here need only their points and
    // width. A width of 2 puts the band's edges 1 to each side of the axis.
    const auto run = [](const P& s, const P& e) {
        auto b = std::make_unique<OstrelBridge>();
        b->SetStartPoint(s, true);
        b->SetEndPoint(e, true);
        b->SetWidth(2.0);
        return b;
    };
    const auto through = run(P(0, 0, 0), P(10, 0, 0));
    struct RelationCase {
        P start, end;
        int relation;
        int band; // of the other run against the through run's band
    };
    // The band has no ends: a collinear run from x = 12 is in it although the through run stops at
    // 10. An end at y = 1 lies on the edge and still counts as inside, one at y = 2 does not. A
    // run with its ends beyond opposite edges goes through. Height matters only for the relation:
    // at z = 1 the run is not level, yet still goes through the band.
    const RelationCase cases[] = {
        {P(12, 0, 0), P(20, 0, 0), CBridgeLinkUtil::kCollinear, CBridgeLinkUtil::kInBand},
        {P(20, 0, 0), P(12, 0, 0), CBridgeLinkUtil::kCollinear, CBridgeLinkUtil::kInBand},
        {P(0, 5, 0), P(10, 5, 0), CBridgeLinkUtil::kParallel, CBridgeLinkUtil::kOutsideBand},
        {P(5, -5, 0), P(5, 5, 0), CBridgeLinkUtil::kPerpendicular, CBridgeLinkUtil::kThroughBand},
        {P(5, 0.5, 0), P(5, 5, 0), CBridgeLinkUtil::kPerpendicular, CBridgeLinkUtil::kInBand},
        {P(5, 1, 0), P(5, 5, 0), CBridgeLinkUtil::kPerpendicular, CBridgeLinkUtil::kInBand},
        {P(5, 2, 0), P(5, 5, 0), CBridgeLinkUtil::kPerpendicular, CBridgeLinkUtil::kOutsideBand},
        {P(0, 2, 0), P(5, 7, 0), CBridgeLinkUtil::kOblique, CBridgeLinkUtil::kOutsideBand},
        {P(5, -5, 1), P(5, 5, 1), CBridgeLinkUtil::kNotLevel, CBridgeLinkUtil::kThroughBand},
        {P(5, -5, 0), P(5, 5, 0.1), CBridgeLinkUtil::kNotLevel, CBridgeLinkUtil::kThroughBand},
    };
    for (const RelationCase& c : cases) {
        const auto other = run(c.start, c.end);
        EXPECT_EQ(CBridgeLinkUtil::GetRelation(through.get(), other.get()), c.relation);
        // The order of the arguments matters: the band is that of the first run.
        EXPECT_EQ(CBridgeLinkUtil::GetBandPosition(through.get(), other.get()), c.band);
    }
}

TEST_F(CBridgeLinkUtilTest, VectorToTheFartherEndInPlan)
{
    // The run lies at z = 3 while most of the points do not, so a distance taken in space would
    // show up in the results.
    const auto run = std::make_unique<OstrelBridge>();
    run->SetStartPoint(P(0, 0, 3), true);
    run->SetEndPoint(P(10, 0, 3), true);
    struct FarCase {
        P point;
        cad::Vector2d vector;
        bool atStart;
    };
    // The vector leads from the point to the far end: (2, 5) is nearer to the start, so it goes to
    // (10, 0), which gives (8, -5).
    const FarCase cases[] = {
        {P(2, 5, 0), cad::Vector2d(8, -5), false},
        {P(9, 0, 3), cad::Vector2d(-9, 0), true},
        {P(5, 7, 0), cad::Vector2d(-5, -7), true}, // a tie: the start
        {P(6, 0, 500), cad::Vector2d(-6, 0), true}, // the point's height does not count
    };
    for (const FarCase& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves the flag unset
        // fails.
        bool atStart = !c.atStart;
        const cad::Vector2d v = CBridgeLinkUtil::GetVectorToFarEnd(run.get(), c.point, atStart);
        EXPECT_TRUE(v.isEqualTo(c.vector)) << c.point.x << "," << c.point.y << ": " << v.x << "," << v.y;
        EXPECT_EQ(atStart, c.atStart) << c.point.x << "," << c.point.y;
    }
}

// A run from (0,0) to (10,0) at z 3 trimmed or stretched to a point, at its
// end or its start; a point behind the kept end, or on it, erases it.
TEST_F(CBridgeLinkUtilTest, TrimmingMovesOneEndInPlanOrErasesTheRun)
{
    struct TrimCase {
        const char* name;
        P point;
        bool atEnd;
        bool kept;
        P start, end; // afterwards, when kept
    };
    // The sign along the run decides. Seen from the kept start, x = 6 and x = 14 lie ahead,
    // whereas x = -3 lies behind and x = 0 leaves no length. When the start moves, the end at x =
    // 10 is kept and x = 12 lies beyond it.
    const TrimCase cases[] = {
        {"end trimmed back", P(6, 0, 0), true, true, P(0, 0, 3), P(6, 0, 3)},
        {"end stretched to a point beside the line, its height kept", P(14, 1, 9), true, true, P(0, 0, 3),
         P(14, 1, 3)},
        {"end moved behind the start", P(-3, 0, 0), true, false, P(), P()},
        {"end moved onto the start", P(0, 0, 0), true, false, P(), P()},
        {"start trimmed", P(4, 0, 0), false, true, P(4, 0, 3), P(10, 0, 3)},
        {"start moved beyond the end", P(12, 0, 0), false, false, P(), P()},
    };
    for (const TrimCase& c : cases) {
        const cad::ObjectId id = AddRun({P(0, 0, 3), P(10, 0, 3)});
        {
            // The inner block closes the run before its state is read and it is opened again
            // below.
            cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forWrite);
            EXPECT_EQ(CBridgeLinkUtil::TrimToPoint(run.object(), c.point, c.atEnd), c.kept) << c.name;
        }
        EXPECT_EQ(id.isErased(), !c.kept) << c.name;
        // An erased run has no end points left to compare.
        if (!c.kept)
            continue;
        // Both ends keep z = 3, also where the target point has another height.
        EXPECT_TRUE(Ends(id).start.isEqualTo(c.start)) << c.name;
        EXPECT_TRUE(Ends(id).end.isEqualTo(c.end)) << c.name;
        cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forWrite);
        run->erase();
    }
}
