/*
 * Runs the batch splitter on small drawings and checks the sheets it writes. A test draws into a
 * database in memory, saves it to a scratch folder, runs the splitter on the saved path, and then
 * reads the sheet files back and looks at the messages on the command line. Sheets are found by
 * polylines on a layer, by title blocks, by position or by plot layouts. What was refused is
 * counted in a process-wide counter, so a test that checks this count resets it before its run.
 */
#include "CompareTestSupport.h"

#include "compare/CBatchSplitter.h"
#include "compare/CLayoutSplitUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"

#include "host/database/BlockTable.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/Text.h"
#include "host/database/entities/Vertex2d.h"
#include "host/database/entities/Viewport.h"
#include "host/editor/CommandLine.h"
#include "host/platform/Path.h"
#include "host/platform/Refusals.h"

#include <fstream>

namespace {

// The four corners are added in order around the rectangle. With closed false the side from the
// last corner back to the first is missing, but the extents stay the same.
cad::Polyline* Frame(double x1, double y1, double x2, double y2, bool closed)
{
    auto* pl = new cad::Polyline();
    pl->addVertexAt(0, cad::Point2d(x1, y1));
    pl->addVertexAt(1, cad::Point2d(x2, y1));
    pl->addVertexAt(2, cad::Point2d(x2, y2));
    pl->addVertexAt(3, cad::Point2d(x1, y2));
    pl->setClosed(closed);
    return pl;
}

cad::ObjectId DefineBlock(cad::Database* db, const std::wstring& name)
{
    auto* record = new cad::BlockTableRecord();
    record->setName(name);
    cad::ObjectId blockId, lineId;
    cad::ObjectGuard<cad::BlockTable> table(db->blockTableId(), cad::OpenMode::forWrite);
    // The record joins the block table before it gets its line, so that both belong to the
    // database when the line is appended. Line and record are closed here and the table by its
    // guard; one left open for writing could not be opened again by the splitter or the save.
    table->add(blockId, record);
    // The diagonal gives the block extents of 100 x 50, so a reference inserted at x = 200 covers
    // 200 to 300 and stays apart from one at 0.
    auto* outline = new cad::Line(cad::Point3d(0, 0, 0), cad::Point3d(100, 50, 0));
    record->appendEntity(lineId, outline);
    outline->close();
    record->close();
    return blockId;
}

// A drawing saved into the scratch folder and split with the settings.
class CBatchSplitterTest : public TwoDrawingsTest {
protected:
    std::wstring save(const std::string& name)
    {
        const std::wstring path = folder_.file(name);
        EXPECT_EQ(first_->saveAs(path), cad::Status::ok);
        return path;
    }
    // Positions and status texts are added to those of earlier calls, so a test that splits more
    // than once sees them all in one list.
    void split(const std::wstring& path, CSplitSettings settings)
    {
        CBatchSplitter splitter(settings, [this](int position, const std::wstring& text) {
            positions_.push_back(position);
            statuses_.push_back(text);
        });
        splitter.Run({path});
    }
    // The model-space entity count of a sheet file; -1 when there is none.
    int sheetEntities(const std::string& name) const
    {
        cad::Database sheet(false, true);
        // A failed read gives -1 and not 0, which keeps a missing sheet apart from an empty one.
        if (sheet.readDwgFile(folder_.file(name)) != cad::Status::ok)
            return -1;
        return static_cast<int>(CDwgDatabaseUtil::GetAllEntityIds(nullptr, &sheet).size());
    }
    static CSplitSettings mode(int splitMode)
    {
        CSplitSettings settings;
        settings.m_nSplitMode = splitMode;
        return settings;
    }

    ScratchFolder folder_{"compare-split"};
    std::vector<int> positions_;
    std::vector<std::wstring> statuses_;
};

} // namespace

TEST_F(CBatchSplitterTest, PolylinesOnTheLayerGiveSheetsNamedByTheirPosition)
{
    cad::Database* db = first_.get();
    // The layer has to exist before the entities are put on it.
    CLayerUtil::CreateIfNotExist(L"FRAME", 1, db);
    // The second frame is left open on purpose: it must give a sheet just like the closed one.
    for (cad::Polyline* frame : {Frame(0, 0, 100, 50, true), Frame(200, 0, 300, 50, false)})
        add(db, onLayer(db, frame, L"FRAME"));
    const cad::ObjectId heavyId = add(db, onLayer(db, new cad::Polyline2d(), L"FRAME"));
    {
        // The inner scope closes the polyline before the drawing is saved.
        cad::ObjectGuard<cad::Polyline2d> open(heavyId, cad::OpenMode::forWrite);
        for (const auto& p : {cad::Point3d(400, 0, 0), cad::Point3d(500, 50, 0)}) {
            auto* vertex = new cad::Vertex2d(p);
            cad::ObjectId vertexId;
            open->appendVertex(vertexId, vertex);
            vertex->close();
        }
    }
    line(db, 10, 10, 20, 20);
    // Two lines fall into the second frame and one into the first, so the sheets hold 1 + 2 = 3
    // and 1 + 1 = 2 entities and cannot be mistaken for each other.
    line(db, 210, 10, 220, 20);
    line(db, 230, 10, 240, 20);
    CSplitSettings settings = mode(CSplitSettings::kPolylinesOnLayer);
    settings.m_strLayerName = L"FRAME";
    const std::wstring path = save("plan.dxf");
    split(path, settings);
    EXPECT_TRUE(printed(L"文件\"" + path + L"\"拆分成2个文件."));
    EXPECT_EQ(sheetEntities("plan-1.dxf"), 2) << "the frame and its line";
    EXPECT_EQ(sheetEntities("plan-2.dxf"), 3);
    EXPECT_EQ(sheetEntities("plan-3.dxf"), -1) << "an old-style polyline gives no sheet";
    EXPECT_EQ(statuses_.front(), L"第1个文件(共1个):打开文件...");
    EXPECT_EQ(statuses_.back(), L"完成.");
    EXPECT_EQ(positions_.back(), 100);
}

TEST_F(CBatchSplitterTest, TitleBlockNamesAreSplitAtCommasWithoutTrimming)
{
    cad::Database* db = first_.get();
    add(db, new cad::BlockReference(cad::Point3d(0, 0, 0), DefineBlock(db, L"TK1")));
    add(db, new cad::BlockReference(cad::Point3d(200, 0, 0), DefineBlock(db, L"TK2")));
    const std::wstring path = save("blocks.dxf");
    struct Case {
        const wchar_t* names;
        int sheets;
    };
    // The names are compared as they stand after the comma: " TK2" keeps its leading space and
    // matches no block, which leaves the one sheet of TK1. A name that matches nothing gives a
    // count of 0, which is still printed.
    for (const Case& c : {Case{L"TK1,TK2", 2}, Case{L"TK1, TK2", 1}, Case{L"NONE", 0}}) {
        // Without this the messages of the earlier cases would still be in the transcript.
        cad::CommandLine::instance().clearTranscript();
        CSplitSettings settings = mode(CSplitSettings::kTitleBlocks);
        settings.m_strBlockName = c.names;
        split(path, settings);
        EXPECT_TRUE(printed(L"拆分成" + std::to_wstring(c.sheets) + L"个文件.")) << cad::toUtf8(c.names);
    }
}

TEST_F(CBatchSplitterTest, DrawingNumberTextsNameTheirSheetsInTheDrawingsFolder)
{
    cad::Database* db = first_.get();
    // Three diagonals of 100 x 50 with gaps of 100 between them, so grouping by position finds
    // three separate sheets.
    line(db, 0, 0, 100, 50);
    line(db, 200, 0, 300, 50);
    line(db, 400, 0, 500, 50);
    add(db, new cad::Text(cad::Point3d(10, 10, 0), L"FAS-01", db->textstyle(), 2.5));
    // The slashes of the number become underscores, giving "FAS_.._.._x": the text remains one
    // file name and does not lead to another folder.
    add(db, new cad::Text(cad::Point3d(410, 10, 0), L"FAS/../../x", db->textstyle(), 2.5));
    add(db, new cad::Text(cad::Point3d(210, 10, 0), L"fas-02", db->textstyle(), 2.5)); // the rule's case counts
    CSplitSettings settings = mode(CSplitSettings::kByPosition);
    settings.m_strNumberRule = L"FAS";
    split(save("PLAN.DXF"), settings);
    // The line and the number text itself.
    EXPECT_EQ(sheetEntities("FAS-01.dxf"), 2);
    EXPECT_EQ(sheetEntities("FAS_.._.._x.dxf"), 2);
    // Sorted by area, the middle sheet is the second: "PLAN.DXF" keeps its
    // capital extension in the title.
    EXPECT_EQ(sheetEntities("PLAN.DXF-2.dxf"), 2);
    EXPECT_TRUE(printed(L"拆分成3个文件."));
}

TEST_F(CBatchSplitterTest, ASheetThatCannotBeSavedIsNamedRefusedAndNotCounted)
{
    cad::Refusals::reset();
    cad::Database* db = first_.get();
    line(db, 0, 0, 100, 50);
    line(db, 200, 0, 300, 50);
    add(db, new cad::Text(cad::Point3d(10, 10, 0), L"FAS-01", db->textstyle(), 2.5));
    // A folder already has the name the sheet would get, so the file cannot be created there.
    std::filesystem::create_directories(folder_.path() / "FAS-01.dxf");
    CSplitSettings settings = mode(CSplitSettings::kByPosition);
    settings.m_strNumberRule = L"FAS";
    split(save("p.dxf"), settings);
    EXPECT_TRUE(printed(L"拆分成1个文件."));
    // The message names the sheet with .dwg, while the file on disk would end in .dxf.
    EXPECT_TRUE(printed(L"FAS-01.dwg\"未写入: "));
    EXPECT_EQ(cad::Refusals::count(), 1);
    // The second sheet has no number text and takes its place in the order, 2, even though the
    // first was not written and the printed count is 1.
    EXPECT_EQ(sheetEntities("p-2.dxf"), 1);
}

// A sheet goes over another file (kept as .bak), never over a drawing of
// the run, split already or still to be: that sheet is refused and counted,
// the others are written.
TEST_F(CBatchSplitterTest, NoSheetReplacesADrawingOfTheRun)
{
    cad::Refusals::reset();
    cad::Database* db = first_.get();
    // Four groups, each with a line and its number. FAS1 names the drawing being split, FAS3 a
    // drawing still to come in the list, FAS4 a file outside the run, and FAS2 is free.
    for (const auto& [x, number] : {std::pair{0.0, L"FAS1"}, {200.0, L"FAS2"}, {400.0, L"FAS3"}, {600.0, L"FAS4"}}) {
        line(db, x, 0, x + 100, 50);
        add(db, new cad::Text(cad::Point3d(x + 10, 10, 0), number, db->textstyle(), 2.5));
    }
    const std::wstring fas1 = save("FAS1.dxf");
    // One line without a number, so that FAS3 is split as well and its own sheet falls back to the
    // title and position, "FAS3-1".
    line(second_.get(), 0, 0, 1, 1);
    const std::wstring fas3 = folder_.file("FAS3.dxf");
    ASSERT_EQ(second_->saveAs(fas3), cad::Status::ok);
    std::ofstream(folder_.path() / "FAS4.dxf") << "an older sheet";
    // Whole file contents are compared before and after the run, since a drawing that was replaced
    // could still be read without error.
    const auto bytes = [](const std::wstring& path) {
        std::ifstream in(cad::fsPath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string given1 = bytes(fas1), given3 = bytes(fas3);
    CSplitSettings settings = mode(CSplitSettings::kByPosition);
    settings.m_strNumberRule = L"FAS";
    CBatchSplitter splitter(settings, [](int, const std::wstring&) {});
    // The drawing named by its .dwg name, as the list may hold it.
    splitter.Run({folder_.file("FAS1.dwg"), fas3});
    // The .dwg name in the list and the .dxf file on disk have to be seen as the same drawing,
    // otherwise sheet FAS1 would be written over it.
    EXPECT_EQ(bytes(fas1), given1);
    EXPECT_EQ(bytes(fas3), given3);
    EXPECT_TRUE(printed(L"FAS1.dwg\"未写入: 它是正在拆分的图形"));
    EXPECT_TRUE(printed(L"FAS3.dwg\"未写入: 它是正在拆分的图形"));
    EXPECT_EQ(cad::Refusals::count(), 2);
    EXPECT_EQ(sheetEntities("FAS2.dxf"), 2);
    EXPECT_EQ(sheetEntities("FAS4.dxf"), 2);
    // The replaced file remains beside the new sheet under the extension .bak.
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "FAS4.bak"));
    // Four sheets less the two refused.
    EXPECT_TRUE(printed(L"拆分成2个文件."));
    EXPECT_EQ(sheetEntities("FAS3-1.dxf"), 1);
}

TEST_F(CBatchSplitterTest, AFileThatCannotBeReadIsReportedAndTheRunGoesOn)
{
    line(first_.get(), 0, 0, 1, 1);
    const std::wstring good = save("good.dxf");
    const std::wstring bad = folder_.file("bad.dxf");
    // The value of group 10 is not a number, so reading the file fails.
    std::ofstream(cad::toUtf8(bad)) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n";
    CBatchSplitter splitter(mode(CSplitSettings::kByPosition), [](int, const std::wstring&) {});
    cad::Refusals::reset();
    // The unreadable file comes first; the sheet of the good one then shows that the run went on
    // after it.
    splitter.Run({bad, good});
    EXPECT_TRUE(printed(L"文件\"" + bad + L"\"打开失败."));
    EXPECT_EQ(cad::Refusals::count(), 1);
    EXPECT_TRUE(printed(L"\n文件\"" + good + L"\"拆分成1个文件."));
}

TEST_F(CBatchSplitterTest, AViewportShowsModelSpaceCutAtItsFrameAndScaledToPaper)
{
    cad::Database* db = first_.get();
    line(db, 1000, 1000, 5000, 1000);                   // crosses the viewport's right edge
    circle(db, 1000, 1000, 100);                        // 1 unit on paper
    line(db, 20000, 20000, 20010, 20010);               // outside
    cad::ObjectGuard<cad::BlockTableRecord> paper(db->paperSpaceId(), cad::OpenMode::forWrite);
    // The first viewport is the paper's own view, 297 x 210 at a scale of 210 / 210 = 1. The
    // second shows model space at 40 / 4000 = 0.01 around (1000,1000), placed at (100,100) on the
    // paper.
    for (int i = 0; i < 2; ++i) {
        auto* viewport = new cad::Viewport();
        viewport->setCenterPoint(i == 0 ? cad::Point3d(148.5, 105, 0) : cad::Point3d(100, 100, 0));
        viewport->setWidth(i == 0 ? 297 : 50);
        viewport->setHeight(i == 0 ? 210 : 40);
        viewport->setViewCenter(i == 0 ? cad::Point2d(148.5, 105) : cad::Point2d(1000, 1000));
        viewport->setViewHeight(i == 0 ? 210 : 4000);
        cad::ObjectId id;
        paper->appendEntity(id, viewport);
        viewport->close();
    }
    auto* note = new cad::Text(cad::Point3d(10, 10, 0), L"NOTE", db->textstyle(), 2.5);
    cad::ObjectId noteId;
    paper->appendEntity(noteId, note);
    note->close();
    // The paper space is closed before saving, like each entity appended to it.
    paper.close();

    const std::wstring path = save("layouts.dxf");
    EXPECT_EQ(CLayoutSplitUtil::GetLayoutList(db).size(), 1u);
    split(path, mode(CSplitSettings::kPlotLayouts));
    EXPECT_TRUE(printed(L"拆分成1个文件."));
    cad::Database sheet(false, true);
    ASSERT_EQ(sheet.readDwgFile(folder_.file("layouts-Layout1.dxf")), cad::Status::ok);
    int lines = 0, circles = 0, frames = 0, texts = 0;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, &sheet)) {
        cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forRead);
        if (const auto* l = cad::Line::cast(ent.object())) {
            ++lines;
            EXPECT_TRUE(l->startPoint().isEqualTo(cad::Point3d(100, 100, 0)));
            // Unclipped, the line would end at 100 + (5000 - 1000) * 0.01 = 140; the frame's right
            // edge is at 100 + 50 / 2 = 125.
            EXPECT_NEAR(l->endPoint().x, 125, 1e-6);
        } else if (const auto* c = cad::Circle::cast(ent.object())) {
            ++circles;
            // The radius is scaled as well: 100 * 0.01 = 1.
            EXPECT_NEAR(c->radius(), 1.0, 1e-9);
            EXPECT_TRUE(c->center().isEqualTo(cad::Point3d(100, 100, 0)));
        } else if (cad::Polyline::cast(ent.object())) {
            ++frames;
        } else if (cad::Text::cast(ent.object())) {
            ++texts;
        }
    }
    // The line at 20000 maps to 100 + 19000 * 0.01 = 290, far outside the frame, and must leave
    // nothing behind.
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(circles, 1);
    // Only the second viewport gets a frame on the sheet; the paper's own view adds none.
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(texts, 1);
}
