// Axis grids from bubbles and lines of an architectural plan.

#include "plan/shell/CExtractAxisGridCmd.h"

#include "common/drawing/BlockTestSupport.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "plan/annot/PlanAnnotTestSupport.h"

#include "entities/device/CAxisNameValue.h"
#include "entities/device/OstrelRdAxisGrid.h"

#include <gtest/gtest.h>

namespace {

using Named = std::vector<std::pair<std::wstring, double>>;

// Checks how axis bubbles and lines become a grid entity, first by calling CollectAxes on a list
// of ids and then by running the whole command on scripted answers. The fixture defines a bubble
// block with a circle of radius 400 and a name attribute, and its helpers put bubbles and lines
// into the drawing. Scripts for the command must be queued before Execute and give the selection,
// an empty line to end it and, where the command gets that far, the grid name. Results are read
// back by scanning the database, and axis lists are reduced to pairs of name and value for
// comparison.
Named named(const std::vector<CAxisNameValue>& axes)
{
    Named result;
    for (const CAxisNameValue& axis : axes)
        result.emplace_back(axis.m_strName, axis.m_dValue);
    return result;
}

class CExtractAxisGridCmdTest : public BlockTest {
protected:
    void SetUp() override
    {
        BlockTest::SetUp();
        RegisterAnnotationClasses();
        // In small letters: the name is matched ignoring case.
        define(L"_axiso", {circle(0, 0, 400), attdef(L"A", L"", 0, 0)});
        // The same circle without an attribute: a bubble that can be selected but offers no name.
        define(L"NOATTR", {circle(0, 0, 400)});
    }
    cad::ObjectId bubble(const std::wstring& name, double x, double y, const std::wstring& block = L"_axiso") const
    {
        const cad::ObjectId id =
            CBlockUtil::InsertBlockRefWithAttribute(CBlockUtil::GetBlkDefId(block, db()), cad::Point3d(x, y, 0), 1.0,
                                                    0.0, nullptr, db());
        // The reference is inserted with the attribute's empty default, so the name has to be
        // written afterwards.
        CBlockUtil::SetBlockRefAttribute(id, L"A", name);
        return id;
    }
    cad::ObjectId axisLine(double x1, double y1, double x2, double y2) const { return add(line(x1, y1, x2, y2)); }
    std::vector<cad::ObjectId> grids() const
    {
        // The guard is false for an entity of another class, which makes the cast the filter. The
        // naming test relies on the order of the scan: the grid made first comes first.
        std::vector<cad::ObjectId> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (cad::ObjectGuard<OstrelRdAxisGrid>(id, cad::OpenMode::forRead))
                found.push_back(id);
        return found;
    }
};

TEST_F(CExtractAxisGridCmdTest, EachBubbleTakesTheFirstLineWithinReachInSelectionOrder)
{
    // Axis 1 with bubbles at both ends; axis 2 vertical; A horizontal; a
    // second "2" elsewhere; B's first line within reach is slanted; C's
    // bubble lacks the attribute; D reaches its line
    // only within 1.5 radii; E's only line lies beyond reach.
    const cad::ObjectIdArray ids{
        bubble(L"1", 0, -800),          bubble(L"1", 0, 10800),
        axisLine(0, -400, 0, 10400),    bubble(L"2", 6000, -800),
        axisLine(6000, -400, 6000, 10400), bubble(L"2", 9000, -800),
        axisLine(9000, -400, 9000, 10400), bubble(L"A", -800, 0),
        axisLine(-400, 0, 6400, 0),     bubble(L"B", -800, 5000),
        axisLine(-400, 5000, 100, 5300), axisLine(-400, 5000, 6400, 5000),
        bubble(L"C", -800, 8000, L"NOATTR"), axisLine(-400, 8000, 6400, 8000),
        bubble(L"D", -800, 9000), axisLine(-200.5, 9000, 6400, 9000),
        bubble(L"E", -800, 10000),       axisLine(-100, 10000, 6400, 10000)};
    const CExtractAxisGridCmd::Axes axes = CExtractAxisGridCmd().CollectAxes(ids);
    // The horizontal list holds the vertical lines, by their x. The second bubble of axis 1 adds
    // nothing, and the later "2" at 9000 is dropped because the name is already taken by 6000.
    EXPECT_EQ(named(axes.horizontal), (Named{{L"1", 0}, {L"2", 6000}}));
    // Reach is 1.5 times 400, which is 600. D's line starts 599.5 from its bubble and counts; E's
    // starts 700 away and does not. B is absent although a horizontal line follows the slanted
    // one: the first line within reach decides, and no other is tried.
    EXPECT_EQ(named(axes.vertical), (Named{{L"A", 0}, {L"D", 9000}}));
    EXPECT_NEAR(axes.radius, 400, 1e-6);
}

TEST_F(CExtractAxisGridCmdTest, MissingDirectionsAreReportedAndNothingIsMade)
{
    struct Case {
        bool vertical;
        const wchar_t* message;
    };
    // The flag tells which lines are drawn, and the message names the direction that is then
    // missing: a vertical line alone gives a horizontal axis but no vertical one.
    for (const Case& c : {Case{true, L"没有找到垂直坐标!"}, Case{false, L"没有找到水平坐标!"}}) {
        // Empties the drawing between the cases; otherwise the second would still find the first
        // one's vertical axis and have both directions.
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            cad::ObjectGuard<cad::Entity>(id, cad::OpenMode::forWrite)->erase();
        // Without this, printed() could match a message left from the previous case.
        cad::CommandLine::instance().clearTranscript();
        if (c.vertical) {
            bubble(L"1", 0, -800);
            axisLine(0, -400, 0, 10400);
        } else {
            bubble(L"A", -800, 0);
            axisLine(-400, 0, 6400, 0);
        }
        // The script holds no grid name, since the command has to give up before asking for it.
        answers(L"all\n\n");
        CExtractAxisGridCmd().Execute();
        EXPECT_TRUE(printed(c.message)) << c.message;
    }
    EXPECT_TRUE(grids().empty());
}

TEST_F(CExtractAxisGridCmdTest, GridIsNamedUniquelyAndSortedOnItsLayer)
{
    // Axis 2 is drawn and selected before axis 1, so the ascending order checked below has to come
    // from sorting.
    bubble(L"2", 6000, -800);
    axisLine(6000, -400, 6000, 10400);
    bubble(L"1", 0, -800);
    axisLine(0, -400, 0, 10400);
    bubble(L"A", -800, 0);
    axisLine(-400, 0, 6400, 0);
    answers(L"all\n\n1F\n");
    CExtractAxisGridCmd().Execute();
    // A second grid: the name taken (in other letters) is asked again, with
    // the duplicate as the default.
    answers(L"all\n\n1f\n2F\n");
    CExtractAxisGridCmd().Execute();
    EXPECT_TRUE(printed(L"指定的轴网名称已经存在, 请重新输入!"));
    // The refused name comes back in the letters typed, 1f, not in those of the existing grid, 1F.
    EXPECT_TRUE(printed(L"<1f>"));
    const auto found = grids();
    ASSERT_EQ(found.size(), 2u);
    cad::ObjectGuard<OstrelRdAxisGrid> grid(found[0], cad::OpenMode::forRead);
    EXPECT_EQ(grid->GetAGName(), L"1F");
    EXPECT_EQ(named(grid->HorizontalAxiss()), (Named{{L"1", 0}, {L"2", 6000}}));
    EXPECT_EQ(grid->layer(), L"坐标轴网");
    EXPECT_EQ(grid->colorIndex(), 2);
    EXPECT_EQ(grid->Hal(), kHorizontalAxisBoth);
    EXPECT_TRUE(grid->ShowInternalGrid());
    EXPECT_EQ(OstrelRdAxisGrid::GetAGName(found[1]), L"2F");
}

TEST_F(CExtractAxisGridCmdTest, CancelledNameMakesNothing)
{
    bubble(L"1", 0, -800);
    axisLine(0, -400, 0, 10400);
    bubble(L"A", -800, 0);
    axisLine(-400, 0, 6400, 0);
    // Both directions are present, so the cancelled name prompt is what keeps the grid from being
    // made.
    answers(L"all\n\n*cancel*\n");
    CExtractAxisGridCmd().Execute();
    EXPECT_TRUE(grids().empty());
}

} // namespace
