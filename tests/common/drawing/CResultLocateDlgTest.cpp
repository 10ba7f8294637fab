// The result list window as its code fills, sizes and keeps it; walking
// through it from a script is the end-to-end tests' part.

#include "DrawingTestFixture.h"

#include "common/drawing/CResultLocateDlg.h"
#include "common/drawing/CResultLocateUtil.h"
#include "host/database/entities/Circle.h"
#include "host/editor/Display.h"
#include "host/editor/SystemVariables.h"
#include "host/ui/Control.h"
#include "host/ui/Resources.h"
#include "host/ui/UiWork.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Two headers give a grid of three columns, because the window puts its own number column in
// front.
const std::vector<std::wstring> kHeaders{L"实体句柄", L"类型"};

// Builds a row with one cell text per header; the ids and the place are what locating uses later.
ResultRow Row(const std::wstring& text, cad::ObjectIdArray ids, const cad::Point3d& place)
{
    ResultRow row;
    row.m_cellTexts = {text, L"圆"};
    row.m_ids = std::move(ids);
    row.m_ptLocation = place;
    return row;
}

// Reads the centre back from the system variable, so the tests see the view itself and not what
// the window believes it did.
cad::Point3d CurrentViewCenter()
{
    cad::TypedValue center;
    cad::getVar(L"VIEWCTR", center);
    return center.asPoint();
}

} // namespace

class CResultLocateDlgTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        // The window is built from a template in the resource folder, so this must be set before
        // the first one is shown. Without the environment variable the folder is looked for below
        // the working directory.
        cad::Resources::instance().setFolder(std::filesystem::path(source ? source : ".") / "resources");
    }
    void TearDown() override
    {
        CResultLocateUtil::CloseResultLocateDlg();
        // Closing merely queues the deletion of the window. The queue is run here so that the
        // window is gone before the base fixture takes the drawing down.
        cad::runPendingUiWork();
        DrawingTest::TearDown();
    }

    // Needs a window on show. The check is an EXPECT because gtest's ASSERT macros cannot be used
    // in a function that returns a value.
    static CResultLocateDlg& Window()
    {
        EXPECT_NE(CResultLocateDlg::s_pOpenWindow, nullptr);
        return *CResultLocateDlg::s_pOpenWindow;
    }
    // Control 218 is the grid; the tests below also use 219 to locate, 220 for next, 221 for
    // previous and 222 for the record count.
    static cad::Grid& Grid() { return *Window().controlAs<cad::Grid>(218); }
    static cad::UiRect Rect(int id) { return Window().control(id)->rect(); }
};

TEST_F(CResultLocateDlgTest, TheGridShowsNumberedRowsWithHighlightedOnesInRed)
{
    const std::vector<ResultRow> rows{Row(L"1A", {}, {}), Row(L"1B", {}, {}), Row(L"1C", {}, {})};
    // The highlight set holds zero-based row indexes without the header: {1} means the entry 1B,
    // which stands in grid row 2.
    CResultLocateUtil::ShowResultLocateDlg(kHeaders, rows, {1}, 0, 0, false);
    cad::Grid& grid = Grid();
    EXPECT_EQ(Window().caption(), L"结果");
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(Window().onKeepFocus());
    // Three entries and the header row.
    ASSERT_EQ(grid.rowCount(), 4);
    ASSERT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.fixedRowCount(), 1);
    EXPECT_EQ(grid.fixedColumnCount(), 1);
    const std::vector<std::vector<std::wstring>> expected{
        {L"序号", L"实体句柄", L"类型"}, {L"1", L"1A", L"圆"}, {L"2", L"1B", L"圆"}, {L"3", L"1C", L"圆"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid.itemText(r, c), expected[r][c]) << r << "," << c;
    const cad::ColorRef red = cad::rgb(255, 0, 0);
    EXPECT_EQ(grid.itemFgColor(2, 1), red);
    EXPECT_EQ(grid.itemFgColor(2, 2), red);
    EXPECT_NE(grid.itemFgColor(1, 1), red);
    EXPECT_NE(grid.itemFgColor(2, 0), red); // the number stays as it is
    EXPECT_FALSE(grid.isCellEditable(1, 1));
    EXPECT_EQ(Window().itemText(222), L"共有3条记录.");
}

TEST_F(CResultLocateDlgTest, AnEmptyListShowsTheHeaderAndItsButtonsDoNothing)
{
    CResultLocateUtil::ShowResultLocateDlg(kHeaders, {});
    EXPECT_EQ(Grid().rowCount(), 1);
    EXPECT_EQ(Window().itemText(222), L"共有0条记录.");
    const cad::Point3d center = CurrentViewCenter();
    // The transcript grows with what the interface shows, so an equal length after the three
    // presses proves that nothing was reported.
    const size_t shown = cad::UiDriver::current().transcript().size();
    Window().pressButton(219);
    Window().pressButton(220);
    Window().pressButton(221);
    EXPECT_EQ(CurrentViewCenter(), center);
    EXPECT_TRUE(cad::screenVectors().empty());
    EXPECT_EQ(cad::UiDriver::current().transcript().size(), shown); // no message box either
}

TEST_F(CResultLocateDlgTest, AGivenSizeStretchesTheGridAndKeepsTheButtonsAtTheBottom)
{
    CResultLocateUtil::ShowResultLocateDlg(kHeaders, {});
    // The template's 300 x 163 units at 宋体 9.
    ASSERT_EQ(Window().clientRect().width(), 450);
    ASSERT_EQ(Window().clientRect().height(), 245);
    // Positions in the template's own size, kept as the base from which the resized layout is
    // worked out.
    const cad::UiRect grid = Rect(218), locate = Rect(219), next = Rect(220), previous = Rect(221);
    CResultLocateUtil::CloseResultLocateDlg();

    CResultLocateUtil::ShowResultLocateDlg(kHeaders, {}, {}, 200, 600, false);
    EXPECT_EQ(Window().clientRect().width(), 200);
    EXPECT_EQ(Window().clientRect().height(), 600);
    // The window becomes 250 narrower and 355 taller than the template, so dx is -250 and dy is
    // 355.
    const int dx = 200 - 450, dy = 600 - 245;
    // The grid keeps its upper left corner and takes up the whole change; the locate button moves
    // with the lower right corner, while next and previous follow the bottom edge alone.
    EXPECT_EQ(Rect(218), (cad::UiRect{grid.left, grid.top, grid.right + dx, grid.bottom + dy}));
    EXPECT_EQ(Rect(219), (cad::UiRect{locate.left + dx, locate.top + dy, locate.right + dx, locate.bottom + dy}));
    EXPECT_EQ(Rect(220), (cad::UiRect{next.left, next.top + dy, next.right, next.bottom + dy}));
    EXPECT_EQ(Rect(221), (cad::UiRect{previous.left, previous.top + dy, previous.right, previous.bottom + dy}));
}

TEST_F(CResultLocateDlgTest, ShowingAgainRefreshesTheOpenWindowInsteadOfMakingAnother)
{
    CResultLocateUtil::ShowResultLocateDlg(kHeaders, {Row(L"1A", {}, {})}, {0}, 200, 600, true);
    // The address is kept to prove that the second call reuses this very window.
    CResultLocateDlg* first = &Window();
    CResultLocateUtil::ShowResultLocateDlg(kHeaders, {Row(L"2A", {}, {}), Row(L"2B", {}, {})});
    EXPECT_EQ(&Window(), first);
    EXPECT_EQ(cad::Dialog::openDialogs().size(), 1u);
    EXPECT_EQ(Grid().rowCount(), 3);
    EXPECT_EQ(Grid().itemText(2, 1), L"2B");
    EXPECT_EQ(Window().itemText(222), L"共有2条记录.");
    // The first form leaves the highlight set and the size alone.
    EXPECT_EQ(Grid().itemFgColor(1, 1), cad::rgb(255, 0, 0));
    EXPECT_EQ(Window().clientRect().width(), 200);
}

TEST_F(CResultLocateDlgTest, CancelClosesTheWindowAndFreesItOnceTheInterfaceIsIdle)
{
    CResultLocateUtil::ShowResultLocateDlg(kHeaders, {Row(L"1A", {}, {})});
    Window().onCancel();
    EXPECT_EQ(CResultLocateDlg::s_pOpenWindow, nullptr);
    EXPECT_TRUE(cad::Dialog::openDialogs().empty());
    // The count is the number of queued jobs that ran. The window cannot be deleted inside its own
    // handler, so it waits for this point.
    EXPECT_EQ(cad::runPendingUiWork(), 1); // the deletion
    CResultLocateUtil::ShowResultLocateDlg(kHeaders, {});
    EXPECT_NE(CResultLocateDlg::s_pOpenWindow, nullptr);
}

TEST_F(CResultLocateDlgTest, LocatingGoesToTheEntitiesOrThePlaceAndLeavesAMark)
{
    const cad::ObjectId circle = add(new cad::Circle(cad::Point3d(40, 30, 0), cad::Vector3d::kZAxis, 2));
    const cad::ObjectId erased = add(new cad::Circle(cad::Point3d(90, 90, 0), cad::Vector3d::kZAxis, 2));
    {
        // The inner block closes the circle again before the drawing is unlocked.
        cad::ObjectGuard<cad::Entity> gone(erased, cad::OpenMode::forWrite);
        gone->erase();
    }
    unlock(); // between commands, as a modeless window works
    CResultLocateUtil::ShowResultLocateDlg(
        kHeaders, {Row(L"圆", {circle}, {40, 30, 0}), Row(L"位置", {}, {7, 8, 0}), Row(L"已删除", {erased}, {90, 90, 0})});
    // Grid row 1 is the first entry, since row 0 holds the headers.
    Grid().setSelectedRange(1, 1, 1, 1);
    Window().OnLocate();
    EXPECT_EQ(CurrentViewCenter(), cad::Point3d(40, 30, 0));
    {
        cad::ObjectGuard<cad::Entity> shown(circle, cad::OpenMode::forRead);
        EXPECT_TRUE(shown->isHighlighted());
    }
    const auto mark = cad::screenVectors();
    ASSERT_EQ(mark.size(), 2u); // a cross at the place, arms 1/20 of the view height
    cad::TypedValue height;
    cad::getVar(L"VIEWSIZE", height);
    // An arm reaches 0.05 of the view height to either side of the place, so a full line is 0.1 of
    // it: 10 units in a view 100 high.
    EXPECT_NEAR(mark[0].from.distanceTo(mark[0].to), 2 * 0.05 * height.asReal(), 1e-9);
    EXPECT_EQ(mark[0].color, 1);

    // This entry has no ids, so the view can follow nothing but the stored place.
    Grid().setSelectedRange(2, 1, 2, 1);
    Window().OnLocate();
    EXPECT_EQ(CurrentViewCenter(), cad::Point3d(7, 8, 0));
    EXPECT_EQ(cad::screenVectors().size(), 2u); // the earlier mark went with the redraw

    // Erased entities cannot be shown: the view stays, the mark is drawn.
    Grid().setSelectedRange(3, 1, 3, 1);
    Window().OnLocate();
    EXPECT_EQ(CurrentViewCenter(), cad::Point3d(7, 8, 0));
    const auto marks = cad::screenVectors();
    ASSERT_EQ(marks.size(), 2u);
    // The midpoint of a cross line is its place: x is 90 as the entry says, although the view
    // still stands at (7, 8).
    EXPECT_NEAR((marks[0].from.x + marks[0].to.x) / 2, 90, 1e-9);
}
