/*
 * Checks the steps that divide a drawing into sheets: relating two boxes, collecting what lies in
 * a window, clipping to a boundary and merging overlapping extents, followed by the file names
 * made for the sheets. The fixture tests draw into first_ with the inherited helpers, run one
 * CSheetWindowUtil function and compare the entities or windows that result. The box relation and
 * file name tests work on plain values and need no drawing.
 */
#include "CompareTestSupport.h"

#include "compare/CSheetFileName.h"
#include "compare/CSheetWindowUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"

#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"

namespace {

using Util = CSheetWindowUtil;

// The corners run anticlockwise when x1 < x2 and y1 < y2, and closing the polyline supplies the
// fourth side. It is never added to a drawing, so the caller owns it.
std::unique_ptr<cad::Polyline> Square(double x1, double y1, double x2, double y2)
{
    auto pl = std::make_unique<cad::Polyline>();
    pl->addVertexAt(0, cad::Point2d(x1, y1));
    pl->addVertexAt(1, cad::Point2d(x2, y1));
    pl->addVertexAt(2, cad::Point2d(x2, y2));
    pl->addVertexAt(3, cad::Point2d(x1, y2));
    pl->setClosed(true);
    return pl;
}

// The lines of model space as their end points.
std::vector<std::pair<cad::Point3d, cad::Point3d>> Lines(cad::Database* db)
{
    std::vector<std::pair<cad::Point3d, cad::Point3d>> lines;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db)) {
        // The guard is empty for an entity that is not a line, which leaves texts out of the
        // result.
        cad::ObjectGuard<cad::Line> line(id, cad::OpenMode::forRead);
        if (line)
            lines.emplace_back(line->startPoint(), line->endPoint());
    }
    return lines;
}

class CSheetWindowUtilTest : public TwoDrawingsTest {};

} // namespace

TEST(CSheetWindowRelationTest, BoxRelationsWithTheToleranceOnTheSecondBox)
{
    struct Case {
        const char* what;
        CSheetWindow first, second;
        int relation;
    };
    const double t = 1e-7;
    // The relation is that of the first box to the second, and the tolerance works differently at
    // the two ends. A maximum of 2 + 0.5e-7 against 2 exceeds by less than t = 1e-7, so the first
    // box merely overlaps. A minimum of 1 + 0.5e-7 against 1 is too high by less than t, so the
    // first box still contains the second.
    for (const Case& c : {
             Case{"apart", {0, 0, 1, 1}, {2, 2, 3, 3}, Util::kApart},
             Case{"touching counts as overlapping", {0, 0, 1, 1}, {1, 0, 2, 1}, Util::kOverlap},
             Case{"equal boxes overlap", {0, 0, 1, 1}, {0, 0, 1, 1}, Util::kOverlap},
             Case{"inside", {0.5, 0.5, 1, 1}, {0, 0, 2, 2}, Util::kInside},
             Case{"contains", {0, 0, 3, 3}, {1, 1, 2, 2}, Util::kContains},
             Case{"contains only when its maximum exceeds by the tolerance", {0, 0, 2 + 0.5e-7, 3}, {1, 1, 2, 2},
                  Util::kOverlap},
             Case{"a minimum no more than the tolerance above still contains", {1 + 0.5e-7, 1, 3, 3}, {1, 1, 2, 2},
                  Util::kContains},
         }) {
        EXPECT_EQ(Util::GetBoxRelation(c.first, c.second, t), c.relation) << c.what;
    }
}

TEST_F(CSheetWindowUtilTest, AWindowTakesWhatItHoldsOrOverlapsButNotAFrameAroundIt)
{
    cad::Database* db = first_.get();
    const cad::ObjectId inside = line(db, 1, 1, 2, 2);
    const cad::ObjectId centreOutside = line(db, 8, 5, 30, 5);
    const cad::ObjectId centreInside = line(db, 5, 5, 12, 5);
    line(db, -100, -100, 100, 100); // its extents hold the whole window
    line(db, 50, 50, 60, 60);
    const CSheetWindow window(0, 0, 10, 10);
    // With false, overlapping the window is enough. With true, the middle of the extents must lie
    // in it as well: the line from x = 8 to 30 has its middle at 19 and drops out, while the one
    // from 5 to 12 has it at 8.5 and stays. The comparison also fixes the order, which is that of
    // adding.
    EXPECT_EQ(Util::CollectEntitiesInWindow(db, window, false),
              (cad::ObjectIdArray{inside, centreOutside, centreInside}));
    EXPECT_EQ(Util::CollectEntitiesInWindow(db, window, true), (cad::ObjectIdArray{inside, centreInside}));
}

TEST_F(CSheetWindowUtilTest, ALineCrossingTheBoundaryTwiceKeepsItsMiddlePiece)
{
    cad::Database* db = first_.get();
    line(db, -5, 5, 15, 5);  // crosses twice
    line(db, 2, 2, 8, 2);    // inside
    line(db, 20, 20, 30, 20); // outside
    const auto text = add(db, new cad::Text(cad::Point3d(9, 9, 0), L"PARTLY OUTSIDE", db->textstyle(), 2.5));
    add(db, new cad::Text(cad::Point3d(50, 50, 0), L"FAR", db->textstyle(), 2.5));
    const auto boundary = Square(0, 0, 10, 10);
    Util::ClipEntitiesToBoundary(boundary.get(), db);
    const auto lines = Lines(db);
    // Stops the test if the count is off, because lines[1] is read below. The crossing line was
    // added first, yet its remaining piece is expected after the untouched line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].first.isEqualTo(cad::Point3d(2, 2, 0)));
    const auto& piece = lines[1];
    // Taking the smaller and larger x leaves the direction of the piece open; the line from -5 to
    // 15 must be cut to 0 to 10.
    EXPECT_NEAR(std::min(piece.first.x, piece.second.x), 0.0, 1e-9);
    EXPECT_NEAR(std::max(piece.first.x, piece.second.x), 10.0, 1e-9);
    const cad::ObjectIdArray left = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db);
    EXPECT_NE(std::find(left.begin(), left.end(), text), left.end()) << "a text overlapping the boundary stays whole";
    // The inner line, the cut piece and the overlapping text remain; the outer line and the far
    // text are gone.
    EXPECT_EQ(left.size(), 3u);
}

TEST_F(CSheetWindowUtilTest, AChainOfOverlapsGroupsIntoOneSheetWhateverTheOrder)
{
    cad::Database* db = first_.get();
    // The largest first: A and C do not touch, B joins them, found on a
    // second pass.
    line(db, 0, 0, 10, 10);   // A
    line(db, 19, 0, 29, 9);   // C (area 90)
    line(db, 9, 0, 20, 1);    // B (area 11)
    line(db, 100, 100, 110, 110);
    std::vector<CSheetWindow> sheets;
    // A covers x 0 to 10 and C starts at 19, so C cannot join A at first. B, from 9 to 20, widens
    // the group to 0 to 20, which now reaches C. The merged sheet therefore ends at x = 29 and
    // keeps A's height of 10.
    Util::FindSheetsByPosition(db, sheets, 1e-7);
    ASSERT_EQ(sheets.size(), 2u);
    // The order in which sheets are returned is not part of the check, so they are sorted from
    // left to right.
    std::sort(sheets.begin(), sheets.end(), [](const auto& a, const auto& b) { return a.m_minX < b.m_minX; });
    EXPECT_DOUBLE_EQ(sheets[0].m_minX, 0);
    EXPECT_DOUBLE_EQ(sheets[0].m_maxX, 29);
    EXPECT_DOUBLE_EQ(sheets[0].m_maxY, 10);
    EXPECT_DOUBLE_EQ(sheets[1].m_minX, 100);
}

TEST(CSheetFileNameTest, NamesFromDrawingTextsStayInTheFolder)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* path;
    };
    // Separators, reserved characters and the tab each become an underscore, and blanks and dots
    // are trimmed from both ends, so "..\..\etc\x" ends up as "_.._etc_x" inside the folder.
    // Nothing is left of "...", so the fallback name plan-2 is used.
    for (const Case& c : {Case{L"FAS-01", L"D:\\w\\FAS-01.dwg"}, Case{L"..\\..\\etc\\x", L"D:\\w\\_.._etc_x.dwg"},
                          Case{L"a/b:c*d?e\"f<g>h|i", L"D:\\w\\a_b_c_d_e_f_g_h_i.dwg"},
                          Case{L"  .name.  ", L"D:\\w\\name.dwg"}, Case{L"...", L"D:\\w\\plan-2.dwg"},
                          Case{L"tab\there", L"D:\\w\\tab_here.dwg"}}) {
        EXPECT_EQ(CSheetFileName::InFolder(L"D:\\w\\", c.text, L"plan-2"), c.path) << cad::toUtf8(c.text);
    }
}

TEST(CSheetFileNameTest, TitlesAndProposedNames)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* title;
        const wchar_t* proposed;
    };
    // The title loses a lower-case ending but keeps ".DXF", whereas the proposed name drops that
    // too. The proposed name also loses the drive, and for a bare "plan.dwg" it keeps the ending
    // and gives "plan.dwg-1".
    for (const Case& c : {Case{L"D:\\Work\\plan.dwg", L"D:\\Work\\", L"plan", L"\\Work\\plan-1"},
                          Case{L"/tmp/w/plan.dxf", L"/tmp/w/", L"plan", L"/tmp/w/plan-1"},
                          Case{L"/tmp/w/PLAN.DXF", L"/tmp/w/", L"PLAN.DXF", L"/tmp/w/PLAN-1"},
                          Case{L"plan.dwg", L"", L"plan", L"plan.dwg-1"}}) {
        std::wstring folder, title;
        CSheetFileName::SplitSourcePath(c.path, folder, title);
        EXPECT_EQ(folder, c.folder) << cad::toUtf8(c.path);
        EXPECT_EQ(title, c.title) << cad::toUtf8(c.path);
        EXPECT_EQ(CSheetFileName::ProposedName(c.path, L"-1"), c.proposed) << cad::toUtf8(c.path);
    }
}
