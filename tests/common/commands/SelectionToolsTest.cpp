// The selection and inspection commands on small drawings: what each leaves
// as the pick-first set and prints.

#include "CommandTestSupport.h"

#include "common/commands/CFilterSelectCmd.h"
#include "common/commands/CGetModelSpaceEntCountCmd.h"
#include "common/commands/CGroupEntsCmd.h"
#include "common/commands/CJointSelectCmd.h"
#include "common/commands/CLocateEntByHandleCmd.h"
#include "common/commands/COverlapCmd.h"
#include "common/commands/CPrintPointCoordinateCmd.h"
#include "common/commands/CUnGroupEntsCmd.h"
#include "host/database/Dictionary.h"
#include "host/database/Group.h"

using cad::Point3d;

class SelectionToolsTest : public CommandTest {};

TEST_F(SelectionToolsTest, JointSelectFollowsBranchesWithinTheToleranceOverVisibleCurves)
{
    addLayer(L"Hidden", true);
    // The sides run in mixed directions: the first two both end at (10, 0), so joining has to
    // compare either end of a curve with either end of the next.
    const cad::ObjectIdArray square = {addLine({0, 0, 0}, {10, 0, 0}), addLine({10, 10, 0}, {10, 0, 0}),
                                       addLine({10, 10, 0}, {0, 10, 0}), addLine({0, 10, 0}, {0, 0, 0})};
    const cad::ObjectId branch = addLine({10, 0, 0}, {20, 0, 0});
    // The branch ends at x = 20 and this line starts at 20.001. A gap of 0.001 is bridged with a
    // tolerance of 0.01 but not with the one an empty answer selects.
    const cad::ObjectId afterGap = addLine({20.001, 0, 0}, {30, 0, 0});
    addLine({0, 10, 0}, {-10, 10, 0}, L"Hidden");
    addLine({-10, 10, 0}, {-20, 10, 0}); // reached only over the hidden line
    cad::ObjectIdArray joined = square;
    joined.push_back(branch);
    cad::ObjectIdArray overGap = joined;
    overGap.push_back(afterGap);

    struct Case {
        std::wstring answers;
        cad::ObjectIdArray selected;
    };
    // The first answer is the tolerance, the second the starting curve, the third ends the
    // picking. The start is the top side, which does not touch the branch: the walk gets there
    // over the right side, then goes on to the line after the gap if the tolerance allows.
    const Case cases[] = {{L"\n" + pick(square[2]) + L"\n", joined},
                          {L"0.01\n" + pick(square[2]) + L"\n", overGap}};
    for (const Case& c : cases) {
        answers(c.answers);
        CJointSelectCmd().Execute();
        // Ids are compared sorted, so the order in which the walk found the curves does not
        // matter.
        EXPECT_EQ(pickFirst(), sorted(c.selected)) << testing::PrintToString(c.answers);
    }
}

TEST_F(SelectionToolsTest, OverlapFindsCoveredCurvesWithAndWithoutZ)
{
    const cad::ObjectId longLine = addLine({0, 0, 0}, {100, 0, 0});
    // This line covers x 10 to 20 of the long line's 0 to 100, so it counts as covered without
    // being equal to it.
    const cad::ObjectId shortLine = addLine({10, 0, 0}, {20, 0, 0});
    // Of two equal lines only one counts as covered; the other must remain as the one that covers
    // it.
    addLine({0, 50, 0}, {10, 50, 0});
    addLine({0, 50, 0}, {10, 50, 0});
    // These two differ only in Z, 0 against 5, so one covers the other only when Z is ignored.
    const cad::ObjectId low = addLine({0, 80, 0}, {10, 80, 0});
    addLine({0, 80, 5}, {10, 80, 5});
    static_cast<void>(longLine);
    static_cast<void>(low);

    struct Case {
        const wchar_t* answers;
        std::size_t covered;
        const wchar_t* printed;
    };
    // The third answer decides on Z, and an empty one works as Y. With Z compared, the short line
    // and one of the twins make 2; with n, one line of the pair at Z 0 and 5 is added and makes 3.
    // In the last row the selection itself is empty and no curve is looked at.
    const Case cases[] = {
        {L"all\n\n\n", 2, L"找到2条被覆盖的曲线\n"},
        {L"all\n\nY\n", 2, L"找到2条被覆盖的曲线\n"},
        {L"all\n\nn\n", 3, L"找到3条被覆盖的曲线\n"},
        {L"\n", 0, L"未选择任何实体\n"},
    };
    for (const Case& c : cases) {
        // The cases share one drawing and one command line. Without clearing, the second case
        // would find the message of the first, and the last, which expects no selection, could
        // still see the three curves of the case before it.
        cad::CommandLine::instance().clearTranscript();
        cad::ssSetFirst(nullptr);
        answers(c.answers);
        COverlapCmd().Execute();
        EXPECT_EQ(pickFirst().size(), c.covered) << testing::PrintToString(std::wstring(c.answers));
        EXPECT_TRUE(printed(c.printed)) << testing::PrintToString(transcript());
    }
    // The counts do not say which curves were chosen, so another run checks that the short line is
    // among them and not just the long one that covers it.
    answers(L"all\n\n\n");
    COverlapCmd().Execute();
    const cad::ObjectIdArray covered = pickFirst();
    EXPECT_NE(std::find(covered.begin(), covered.end(), shortLine), covered.end());
}

TEST_F(SelectionToolsTest, LocateEntByHandleSelectsAndListsTheEntityOrSaysItIsMissing)
{
    const cad::ObjectId line = addLine({0, 0, 0}, {10, 0, 0});
    answers(line.handle().toString() + L"\n");
    CLocateEntByHandleCmd().Execute();
    EXPECT_EQ(pickFirst(), cad::ObjectIdArray{line});
    EXPECT_TRUE(printed(L"\n图元类型:LINE"));

    // The line found above is still selected; clearing it makes the empty set below the result of
    // the failed lookup.
    cad::ssSetFirst(nullptr);
    answers(L"FFFFF\n");
    CLocateEntByHandleCmd().Execute();
    EXPECT_TRUE(printed(L"\n当前图形中未找到输入句柄对应的实体."));
    EXPECT_TRUE(pickFirst().empty());
}

TEST_F(SelectionToolsTest, GroupEntsMakesOneGroupAndUnGroupEntsErasesItLeavingTheEntities)
{
    const cad::ObjectIdArray lines = {addLine({0, 0, 0}, {1, 0, 0}), addLine({0, 1, 0}, {1, 1, 0}),
                                      addLine({0, 2, 0}, {1, 2, 0})};
    const cad::ObjectId outside = addLine({0, 9, 0}, {1, 9, 0});
    answers(pick(lines[0]) + L" " + pick(lines[1]) + L" " + pick(lines[2]) + L"\n\n");
    CGroupEntsCmd().Execute();
    EXPECT_TRUE(printed(L"\n成功将3个实体成组."));
    // The dictionary is read anew at each call because the commands below change it. The entries
    // are returned by value and outlive the guard, which closes the dictionary before the next
    // command runs.
    const auto groups = [this] {
        cad::ObjectGuard<cad::Dictionary> dict(db()->groupDictionaryId(), cad::OpenMode::forRead);
        return dict->entries();
    };
    ASSERT_EQ(groups().size(), 1u);
    {
        // The inner scope closes the group again before the ungroup command has to open and erase
        // it.
        cad::ObjectGuard<cad::Group> group(groups()[0].second, cad::OpenMode::forRead);
        EXPECT_EQ(sorted(group->allEntityIds()), sorted(lines));
    }

    // An entity that belongs to no group leaves the existing group alone.
    answers(pick(outside) + L"\n\n");
    CUnGroupEntsCmd().Execute();
    EXPECT_EQ(groups().size(), 1u);
    // One picked member is enough to erase the whole group, while its three lines stay in the
    // drawing.
    answers(pick(lines[1]) + L"\n\n");
    CUnGroupEntsCmd().Execute();
    EXPECT_TRUE(groups().empty());
    for (const cad::ObjectId& id : lines)
        EXPECT_FALSE(isErased(id));
}

TEST_F(SelectionToolsTest, CountsAndCoordinatesArePrintedInTheirFormats)
{
    addLine({0, 0, 0}, {1, 0, 0});
    addLine({0, 1, 0}, {1, 1, 0});
    CGetModelSpaceEntCountCmd().Execute();
    EXPECT_TRUE(printed(L"当前图形模型空间实体数量:2"));

    // Points are asked for until an empty answer. The second is typed without a Z, which is
    // printed as 0.000000.
    answers(L"1.5,2,3\n-4,0.25\n\n");
    CPrintPointCoordinateCmd().Execute();
    EXPECT_TRUE(printed(L"1.500000, 2.000000, 3.000000"));
    EXPECT_TRUE(printed(L"-4.000000, 0.250000, 0.000000"));
}

TEST_F(SelectionToolsTest, FiterSelectKeepsTheSamplesColourByLayerIncluded)
{
    const cad::ObjectId sample = addLine({0, 0, 0}, {1, 0, 0});
    const cad::ObjectId sameColour = addLine({0, 1, 0}, {1, 1, 0});
    {
        // The scope closes the red line before the command reads it. The other two lines keep the
        // colour they were made with, by layer, and that has to match as a colour of its own.
        cad::ObjectGuard<cad::Entity> red(addLine({0, 2, 0}, {1, 2, 0}), cad::OpenMode::forWrite);
        red->setColorIndex(1);
    }
    answers(pick(sample) + L"\nC\nall\n\n");
    CFilterSelectCmd().Execute();
    EXPECT_EQ(pickFirst(), sorted({sample, sameColour}));
}
