/*
 * Checks the helpers that select, open, erase, compare and sort OstrelBridge runs. The selection
 * and id tests work on entities in the drawing, where a run is opened by its id and has to be
 * closed again; the comparison tests use loose runs that go in as plain pointers. Scripted answers
 * stand in for user input and must be queued before the call that reads them. SetUp adds two runs
 * and a line anew for each test, so a test may erase a run without disturbing the next one.
 */
#include "appcommon/CBridgeUtility.h"

#include "entities/tray/BridgeTestSupport.h"

#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Runs and a line in a drawing, and runs in none for the operations that
// only read them.
class CBridgeUtilityTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        first_ = add(NewRun({0, 0, 0}, {1000, 0, 0}));
        second_ = add(NewRun({0, 500, 0}, {1000, 500, 0}));
        line_ = add(new cad::Line({0, 1000, 0}, {1000, 1000, 0}));
    }

    // The unique_ptr stays the owner, as the run is not handed to the drawing. It therefore has no
    // id to open or close, and it is freed when the test ends.
    static std::unique_ptr<OstrelBridge> LooseRun(const cad::Point3d& start, const cad::Point3d& end,
                                                  double width = 300.0)
    {
        std::unique_ptr<OstrelBridge> run(NewRun(start, end));
        run->SetWidth(width);
        return run;
    }
    // The list borrows its pointers: the vector of owners must outlive it and must not drop a run
    // meanwhile.
    static std::vector<OstrelBridge*> Pointers(const std::vector<std::unique_ptr<OstrelBridge>>& runs)
    {
        std::vector<OstrelBridge*> list;
        for (const auto& run : runs)
            list.push_back(run.get());
        return list;
    }

    cad::ObjectId first_, second_, line_;
};

TEST_F(CBridgeUtilityTest, SelectingAndOpeningRunsOnly)
{
    // Two rounds of picking, ended by an empty answer. The line is picked along with the first run
    // to show that it is filtered out.
    answers(pick(first_) + L" " + pick(line_) + L"\n" + pick(second_) + L"\n\n");
    cad::ObjectIdArray ids{line_};
    EXPECT_TRUE(CBridgeUtility::SelectBridgeIds(ids, L"选择桥架\n"));
    EXPECT_TRUE(printed(L"选择桥架"));
    // Picked runs are appended to what the array already held, in the order of picking. line_ is
    // there from the start and appears once, so the picked line added nothing.
    EXPECT_EQ(ids, (cad::ObjectIdArray{line_, first_, second_}));

    // Nothing selected: false, the ids as they were.
    answers(L"\n");
    EXPECT_FALSE(CBridgeUtility::SelectBridgeIds(ids, L"选择桥架\n"));
    EXPECT_EQ(ids.size(), 3u);

    // The line, and an id that does not open, are passed over and left closed.
    std::vector<OstrelBridge*> runs;
    EXPECT_TRUE(CBridgeUtility::OpenBridges({line_, cad::ObjectId(), first_}, runs, cad::OpenMode::forRead));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->objectId(), first_);
    EXPECT_TRUE(isClosed(line_));
    CBridgeUtility::CloseBridges(runs);
    EXPECT_TRUE(isClosed(first_));
    runs.clear();
    // With no run among the ids the result is false, even though the line itself exists.
    EXPECT_FALSE(CBridgeUtility::OpenBridges({line_}, runs, cad::OpenMode::forRead));

    answers(pick(second_) + L" " + pick(line_) + L"\n\n");
    ASSERT_TRUE(CBridgeUtility::SelectBridgesForWrite(runs, L"选择桥架\n"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0]->isWriteEnabled());
    CBridgeUtility::EraseAndCloseBridges(runs);
    EXPECT_TRUE(second_.isErased());
    // The open for write would be refused if the helper had left the run open, so the ok status
    // proves the close. The last argument lets an erased object be opened.
    cad::ObjectGuard<cad::DbObject> erased(second_, cad::OpenMode::forWrite, true);
    EXPECT_EQ(erased.openStatus(), cad::Status::ok); // closed
    erased.close();

    answers(pick(line_) + L"\n\n");
    // The list still holds the pointer to the run erased above. Clearing it makes the empty check
    // below speak for this call alone.
    runs.clear();
    EXPECT_FALSE(CBridgeUtility::SelectBridgesForWrite(runs, L"选择桥架\n"));
    EXPECT_TRUE(runs.empty());
}

TEST_F(CBridgeUtilityTest, ValidIds)
{
    EXPECT_TRUE(CBridgeUtility::AreIdsValid({}));
    EXPECT_TRUE(CBridgeUtility::AreIdsValid({first_, line_}));
    EXPECT_FALSE(CBridgeUtility::AreIdsValid({first_, cad::ObjectId()}));
    std::vector<OstrelBridge*> runs;
    CBridgeUtility::OpenBridges({first_}, runs, cad::OpenMode::forWrite);
    // Erasing alone leaves the run open, so the pointer can still be used and CloseBridges has to
    // follow.
    CBridgeUtility::EraseBridges(runs);
    EXPECT_TRUE(runs[0]->isWriteEnabled()); // still open
    CBridgeUtility::CloseBridges(runs);
    // An erased id makes the whole list invalid, just as the null id above does, wherever it
    // stands in the list.
    EXPECT_FALSE(CBridgeUtility::AreIdsValid({line_, first_}));
}

TEST_F(CBridgeUtilityTest, WidestNarrowestLowestHighest)
{
    std::vector<std::unique_ptr<OstrelBridge>> runs;
    // Height is judged by the lower end of a run: 2000, 2500, 1000 and 1000 here. So list[1] is
    // the highest, although list[2] climbs to 4000 and list[3] starts at 3500.
    runs.push_back(LooseRun({0, 0, 3000}, {1000, 0, 2000}, 200));
    runs.push_back(LooseRun({0, 0, 2500}, {1000, 0, 2500}, 200));
    runs.push_back(LooseRun({0, 0, 1000}, {1000, 0, 4000}, 100));
    runs.push_back(LooseRun({0, 0, 3500}, {1000, 0, 1000}, 200));
    const std::vector<OstrelBridge*> list = Pointers(runs);
    EXPECT_EQ(CBridgeUtility::GetWidestBridge(list), list[0]); // equal widths: the first
    EXPECT_EQ(CBridgeUtility::GetNarrowestBridge(list), list[2]);
    EXPECT_EQ(CBridgeUtility::GetLowestBridge(list), list[2]); // bottom 1000, the first of two
    EXPECT_EQ(CBridgeUtility::GetHighestBridge(list), list[1]); // bottom 2500
    EXPECT_EQ(CBridgeUtility::GetNarrowestBridge({list[0], list[1]}), list[0]);

    // Widths of 0 do not count; bottoms at 0 or below give the first run.
    std::vector<std::unique_ptr<OstrelBridge>> flat;
    // By bottom alone the second run would win, 0 against -100; getting the first one back shows
    // the fallback.
    flat.push_back(LooseRun({0, 0, -100}, {1000, 0, 0}, 0));
    flat.push_back(LooseRun({0, 0, 0}, {1000, 0, 0}, 0));
    EXPECT_EQ(CBridgeUtility::GetWidestBridge(Pointers(flat)), nullptr);
    EXPECT_EQ(CBridgeUtility::GetHighestBridge(Pointers(flat)), flat[0].get());

    for (OstrelBridge* (*choose)(std::vector<OstrelBridge*>) :
         {&CBridgeUtility::GetWidestBridge, &CBridgeUtility::GetNarrowestBridge, &CBridgeUtility::GetHighestBridge})
        EXPECT_EQ(choose({}), nullptr);
    EXPECT_EQ(CBridgeUtility::GetLowestBridge({}), nullptr);
}

TEST_F(CBridgeUtilityTest, ParallelLevelAndOrder)
{
    const auto a = LooseRun({0, 0, 0}, {1000, 0, 0});
    // Runs the opposite way to a, which still counts as parallel.
    const auto reversed = LooseRun({3000, 500, 0}, {0, 500, 0});
    const auto across = LooseRun({0, 0, 0}, {0, 1000, 0});
    EXPECT_TRUE(CBridgeUtility::IsParallel(a.get(), reversed.get(), 1e-5));
    EXPECT_FALSE(CBridgeUtility::IsParallel(a.get(), across.get(), 1e-5));
    EXPECT_TRUE(CBridgeUtility::AreAllParallel({a.get(), reversed.get()}));
    EXPECT_FALSE(CBridgeUtility::AreAllParallel({a.get(), reversed.get(), across.get()}));
    EXPECT_TRUE(CBridgeUtility::AreAllParallel({across.get()}));
    EXPECT_TRUE(CBridgeUtility::AreAllParallel({}));

    // The two rises, 0.5e-7 and 2e-7, lie on either side of the tolerance for level.
    const auto nearlyLevel = LooseRun({0, 0, 100}, {1000, 0, 100 + 0.5e-7});
    const auto sloped = LooseRun({0, 0, 100}, {1000, 0, 100 + 2e-7});
    EXPECT_TRUE(CBridgeUtility::IsHorizontal(nearlyLevel.get()));
    EXPECT_FALSE(CBridgeUtility::IsHorizontal(sloped.get()));
    EXPECT_TRUE(CBridgeUtility::AreAllHorizontal({}));
    EXPECT_TRUE(CBridgeUtility::AreAllHorizontal({a.get(), nearlyLevel.get()}));
    EXPECT_FALSE(CBridgeUtility::AreAllHorizontal({a.get(), sloped.get()}));

    const auto high = LooseRun({0, 0, 3000}, {10, 0, 5000});
    // Elevations 0, 3000 and up, and 100: whichever end of a run is measured, the descending order
    // is the same.
    std::vector<OstrelBridge*> order{a.get(), high.get(), nearlyLevel.get()};
    CBridgeUtility::SortByElevationDescending(order);
    EXPECT_EQ(order, (std::vector<OstrelBridge*>{high.get(), nearlyLevel.get(), a.get()}));
}

TEST_F(CBridgeUtilityTest, NearestEndPoints)
{
    const auto a = LooseRun({0, 0, 0}, {1000, 0, 0});
    const auto b = LooseRun({1500, 0, 0}, {3000, 0, 0});
    // The result holds one point from each run, in argument order. The gap from 1000 to 1500 is
    // 500; the other three pairings are 1500, 2000 and 3000 apart.
    const cad::Point3dArray ends = CBridgeUtility::GetNearestEndPoints(a.get(), b.get());
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_TRUE(ends[0].isEqualTo({1000, 0, 0}));
    EXPECT_TRUE(ends[1].isEqualTo({1500, 0, 0}));

    // Start/end and end/start both 500 apart: the earlier pair.
    const auto c = LooseRun({0, 0, 0}, {0, 1000, 0});
    // Start to start is about 1118 apart, so the tie is between the two crosswise pairs, and the
    // one with c's start wins.
    const auto d = LooseRun({500, 1000, 0}, {500, 0, 0});
    const cad::Point3dArray tie = CBridgeUtility::GetNearestEndPoints(c.get(), d.get());
    EXPECT_TRUE(tie[0].isEqualTo({0, 0, 0}));
    EXPECT_TRUE(tie[1].isEqualTo({500, 0, 0}));
}

TEST_F(CBridgeUtilityTest, ScaleAndTrayCodes)
{
    double x = 1000, y = 250, z = -50;
    // A scale of 0 leaves the values alone instead of dividing. The results for 100 below also
    // confirm that y and z were untouched.
    CBridgeUtility::DivideByScale(0, x, y, z);
    EXPECT_DOUBLE_EQ(x, 1000);
    CBridgeUtility::DivideByScale(100, x, y, z);
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_DOUBLE_EQ(y, 2.5);
    EXPECT_DOUBLE_EQ(z, -0.5);

    struct Case {
        const wchar_t* type;
        const wchar_t* size;
        const wchar_t* code;
    };
    // The code takes the second number of the size first, divided by 10, then the first divided by
    // 100: 200*100 gives 10 and 2. If either quotient is not whole, both get one decimal: 200*105
    // gives 10.5 and 2.0. A missing number counts as 0. The type must match exactly; with a
    // trailing space it gets T instead of C.
    for (const Case& c : {Case{L"槽式桥架", L"200*100", L"C-01-10-2"}, Case{L"盘式桥架", L"250*150", L"P-01-15.0-2.5"},
                          Case{L"梯式桥架", L"300*100", L"T-01-10-3"}, Case{L"槽式桥架 ", L"400*200", L"T-01-20-4"},
                          Case{L"槽式桥架", L"200*105", L"C-01-10.5-2.0"}, Case{L"槽式桥架", L"200", L"C-01-0-2"},
                          Case{L"槽式桥架", L"", L"C-01-0-0"}})
        EXPECT_EQ(CBridgeUtility::GetBridgeCode(c.type, c.size), c.code) << c.type << L" " << c.size;
}
