// Frame geometry, frame blocks and the frame commands on title blocks made
// by the test.

#include "plan/shell/CDrawingFrameInfo.h"
#include "plan/shell/CDrawingFrameSettingCmd.h"
#include "plan/shell/CDrawingFrameUtil.h"
#include "plan/shell/CInsertDrawingFrameCmd.h"
#include "plan/shell/CInsertDrawingFramesCmd.h"
#include "plan/shell/CModifyDrawingFrameSizeCmd.h"
#include "plan/shell/CSetEntsDrawingFrameCmd.h"

#include "common/drawing/BlockTestSupport.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "plan/annot/PlanAnnotTestSupport.h"

#include "host/database/entities/Polyline.h"
#include "host/platform/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Checks drawing frames from the bare numbers up to the commands. The first tests compute sizes,
// names and placement from CDrawingFrameInfo without a database. The fixture then writes small
// title block files to disk, from which GetOrCreateBlock and the commands build frame blocks.
// Commands read their queued answers and leave block references, which the tests find again
// through references() and examine by block name, insertion point, attributes and borders.
TEST(CDrawingFrameInfoTest, PaperGeometryAtScaleHundred)
{
    struct Case {
        int type;
        double width, innerWidth, innerHeight;
        const wchar_t* blockName;
    };
    // The inner size is the sheet less its margins. For A2, 59400 - 2535 - 1007 = 55858 across and
    // 42000 - 2 * 1007 = 39986 up. The outer width equals the sheet width because a new info has
    // two half widths.
    for (const Case& c : {Case{2, 59400, 55858, 39986, L"A2-Sign2~2"}, Case{3, 42000, 39500, 28700, L"A3-Sign2~2"}}) {
        const CDrawingFrameInfo info(c.type, 100.0);
        EXPECT_NEAR(info.GetScaledWidth(), c.width, 1e-6);
        EXPECT_NEAR(info.GetInnerWidth(), c.innerWidth, 1e-6);
        EXPECT_NEAR(info.GetInnerHeight(), c.innerHeight, 1e-6);
        EXPECT_NEAR(info.GetOuterWidth(), c.width, 1e-6);
        EXPECT_EQ(info.GetBlockName(), c.blockName);
    }
}

TEST(CDrawingFrameInfoTest, WideContentLengthensTheSheetInHalves)
{
    struct Case {
        double boxWidth;
        int halves;
        const wchar_t* blockName;
        double outerWidth;
    };
    // Each half adds 29700. Clearance and reserve take 20000 together, so two halves hold a box of
    // 55858 - 20000 = 35858 and three hold 65558. An exact fit keeps the sheet; one unit more adds
    // a half.
    for (const Case& c : {Case{20000, 2, L"A2-Sign2~2", 59400}, Case{40000, 3, L"A2-Sign3~2", 89100},
                          Case{35858, 2, L"A2-Sign2~2", 59400}, Case{35859, 3, L"A2-Sign3~2", 89100},
                          Case{65558, 3, L"A2-Sign3~2", 89100}, Case{65559, 4, L"A2-Sign4~2", 118800}}) {
        SCOPED_TRACE(c.boxWidth);
        CDrawingFrameInfo info(2, 100.0);
        // FitContentWidth expects the clearance and the title reserve to be included in the width
        // it is given.
        info.FitContentWidth(c.boxWidth + info.GetLeftClearance() + info.GetTitleReserve());
        EXPECT_EQ(info.GetHalfWidthCount(), c.halves);
        EXPECT_EQ(info.GetBlockName(), c.blockName);
        EXPECT_NEAR(info.GetOuterWidth(), c.outerWidth, 1e-6);
        EXPECT_NEAR(info.GetExtendedInnerWidth(), c.outerWidth - 2535 - 1007, 1e-6);
    }
}

TEST(CDrawingFrameInfoTest, CustomFramesAreNamedByTheirSizeInMillimetres)
{
    CDrawingFrameInfo info(2, 100.0);
    info.SetScaledWidth(80000);
    info.SetScaledHeight(42000);
    info.SetType(CDrawingFrameInfo::kCustomPaper);
    // Drawing units are divided by the scale for the name: 80000 / 100 gives 800.00.
    EXPECT_EQ(info.GetBlockName(), L"自定义-Sign800.00X420.00");
    EXPECT_EQ(CDrawingFrameInfo(4, 100.0).GetPaperName(), L"A4");
    // A type without a paper name gives an empty string.
    EXPECT_EQ(CDrawingFrameInfo(7, 100.0).GetPaperName(), L"");
}

TEST(CDrawingFrameInfoTest, PlacementCentresTheInnerBorderBetweenClearanceAndReserve)
{
    const CDrawingFrameInfo info(2, 100.0);
    // This width fills the inner border exactly, so both the left and the right distance can be
    // checked against the same box.
    const double boxWidth = info.GetExtendedInnerWidth() - info.GetLeftClearance() - info.GetTitleReserve();
    const cad::Extents3d box(cad::Point3d(1000, 2000, 0), cad::Point3d(1000 + boxWidth, 12000, 0));
    const cad::Point3d origin = info.GetPlacementPoint(box);
    // The reserve lies between the box and the right inner border.
    EXPECT_NEAR(origin.x - box.maxPoint().x, info.GetTitleReserve(), 1e-6);
    EXPECT_NEAR(origin.x - info.GetExtendedInnerWidth(), box.minPoint().x - info.GetLeftClearance(), 1e-6);
    // The origin is the lower right corner of the inner border. The box runs from 2000 to 12000
    // with its middle at 7000, so the origin lies at 7000 - 19993 = -12993.
    EXPECT_NEAR(origin.y, 7000 - info.GetInnerHeight() / 2.0, 1e-6);
}

// Title blocks in the suite's application folder: one with the four
// attributes in each of the two setting folders, told apart by the height
// of a line above the frame. Test processes of the suite run side by side:
// the files are written once, each under a temporary name then renamed, and
// only the setting test changes the setting.
class CDrawingFrameCommandTest : public BlockTest {
protected:
    void SetUp() override
    {
        BlockTest::SetUp();
        ASSERT_TRUE(LoadAnnotationResources());
        // The line heights 50000 and 60000 both rise above the A2 frame, so the top of a block's
        // extents tells which folder its title block came from.
        writeTitleBlock(L"国铁", {"A2-Sign.dxf", "A3-Sign.dxf"}, 50000.0);
        writeTitleBlock(L"地铁", {"A2-Sign.dxf", "A3-Sign.dxf"}, 60000.0);
        writeTitleBlock(L"", {"A2-Page1.dxf", "A2-Page2.dxf"}, 1000.0);
    }
    static void writeTitleBlock(const std::wstring& folder, std::initializer_list<const char*> files,
                                double lineLength)
    {
        const fs::path dir = cad::fsPath(CDrawingFrameUtil::GetDrawingFrameDir() + folder);
        fs::create_directories(dir);
        for (const char* paper : files) {
            // Files from an earlier run are kept as they are. After a change to the content
            // written here, the old files must be deleted for it to take effect.
            if (fs::exists(dir / paper))
                continue;
            cad::Database file;
            addToModelSpace(&file, line(0, 0, 0, lineLength));
            for (const wchar_t* tag : {L"PROJECTNAME", L"FASCIDENAME", L"DRAWINGNAME", L"DRAWINGNUM"})
                addToModelSpace(&file, attdef(tag, L"", -1000, 1000));
            // The process id keeps two processes from writing the same temporary file, and the
            // rename lets a reader see nothing but a complete one.
            const fs::path temporary = dir / (std::to_string(::getpid()) + paper);
            ASSERT_EQ(file.saveAs(cad::fromUtf8(temporary.string())), cad::Status::ok);
            fs::rename(temporary, dir / paper);
        }
    }
    // Callers take back() as the newest reference, so they depend on the ids coming in the order
    // of insertion. Entities of other types give an empty guard and are skipped.
    std::vector<cad::ObjectId> references() const
    {
        std::vector<cad::ObjectId> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (cad::ObjectGuard<cad::BlockReference>(id, cad::OpenMode::forRead))
                found.push_back(id);
        return found;
    }
    static std::wstring blockName(cad::ObjectId referenceId)
    {
        cad::ObjectGuard<cad::BlockReference> reference(referenceId, cad::OpenMode::forRead);
        return CBlockUtil::GetBlkDefName(reference.object());
    }
    // The polylines of a block in their order, as their corner lists.
    static std::vector<std::vector<cad::Point2d>> borders(cad::ObjectId blockId)
    {
        std::vector<std::vector<cad::Point2d>> found;
        cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forRead);
        for (const cad::ObjectId& id : block->entityIds()) {
            cad::ObjectGuard<cad::Polyline> polyline(id, cad::OpenMode::forRead);
            if (!polyline)
                continue;
            std::vector<cad::Point2d> corners;
            for (unsigned i = 0; i < polyline->numVerts(); ++i) {
                cad::Point2d point;
                polyline->getPointAt(i, point);
                corners.push_back(point);
            }
            found.push_back(corners);
        }
        return found;
    }
};

TEST_F(CDrawingFrameCommandTest, FrameBlockHoldsTheTitleBlockAndBothBordersAndIsMadeOnce)
{
    CDrawingFrameInfo info(2, 100.0);
    info.SetHalfWidthCount(3);
    const cad::ObjectId blockId = info.GetOrCreateBlock();
    ASSERT_FALSE(blockId.isNull());
    EXPECT_EQ(CBlockUtil::GetBlkDefName(blockId), L"A2-Sign3~2");
    const auto found = borders(blockId);
    ASSERT_EQ(found.size(), 2u);
    // The origin is the inner lower right corner, so the outer border starts 1007 right of it and
    // 1007 below. Three halves make 89100, which puts the outer left edge at 1007 - 89100 = -88093
    // and the inner one 2535 further right, at -85558.
    const std::vector<cad::Point2d> outer{{1007, -1007}, {1007, 42000 - 1007}, {1007 - 89100, 42000 - 1007},
                                          {1007 - 89100, -1007}};
    const std::vector<cad::Point2d> inner{{0, 0}, {0, 39986}, {1007 - 89100 + 2535, 39986}, {1007 - 89100 + 2535, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(found[0][i].x, outer[i].x, 1e-6);
        EXPECT_NEAR(found[0][i].y, outer[i].y, 1e-6);
        EXPECT_NEAR(found[1][i].x, inner[i].x, 1e-6);
        EXPECT_NEAR(found[1][i].y, inner[i].y, 1e-6);
    }
    // The second call must find the block by its name. Building into it again would double the
    // borders counted in the next line.
    EXPECT_EQ(info.GetOrCreateBlock(), blockId);
    EXPECT_EQ(borders(blockId).size(), 2u);
}

TEST_F(CDrawingFrameCommandTest, InsertedFrameCarriesPlaceholdersAtThePickedCorner)
{
    answers(L"3\n5000,6000\n");
    CInsertDrawingFrameCmd().Execute();
    const auto frames = references();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(blockName(frames[0]), L"A3-Sign2~2");
    EXPECT_EQ(CBlockUtil::GetInsertPoint(frames[0]), cad::Point3d(5000, 6000, 0));
    // The comparison covers the order of the attributes too, which is the order in which
    // writeTitleBlock adds the tags.
    const std::vector<std::pair<std::wstring, std::wstring>> expected{{L"PROJECTNAME", L"项目名称"},
                                                                      {L"FASCIDENAME", L"分册名称"},
                                                                      {L"DRAWINGNAME", L"图纸名称"},
                                                                      {L"DRAWINGNUM", L"图纸编号"}};
    EXPECT_EQ(attributes(frames[0]), expected);
}

TEST_F(CDrawingFrameCommandTest, MissingTitleBlockGivesNoBlock)
{
    CDrawingFrameInfo info(2, 100.0);
    info.SetTitleBlockFile(file("missing.dwg"));
    EXPECT_TRUE(info.GetOrCreateBlock().isNull());
    EXPECT_FALSE(messageBoxes().empty());
    // A failed load must not leave a block under this name, since a later call would find it and
    // take it for a finished frame.
    EXPECT_TRUE(CBlockUtil::GetBlkDefId(L"A2-Sign2~2", db()).isNull());
}

TEST_F(CDrawingFrameCommandTest, EntitiesWiderThanASheetGetALengthenedFrame)
{
    add(line(0, 0, 40000, 10000));
    // The empty line ends the selection, and 2 is the paper type.
    answers(L"all\n\n2\n");
    CSetEntsDrawingFrameCmd().Execute();
    const auto frames = references();
    ASSERT_EQ(frames.size(), 1u);
    // The line is 40000 wide and needs 60000 with clearance and reserve. That is more than the
    // 55858 of two halves but fits the 85558 of three.
    EXPECT_EQ(blockName(frames[0]), L"A2-Sign3~2");
    CDrawingFrameInfo info(2, 100.0);
    info.SetHalfWidthCount(3);
    EXPECT_EQ(CBlockUtil::GetInsertPoint(frames[0]),
              info.GetPlacementPoint(cad::Extents3d(cad::Point3d(0, 0, 0), cad::Point3d(40000, 10000, 0))));
}

TEST_F(CDrawingFrameCommandTest, ModifiedSizeMakesACustomBlockOnceAndKeepsTheNames)
{
    // The first run creates the custom block and the second meets it already in the database. Both
    // must give the same result.
    for (int run = 0; run < 2; ++run) {
        answers(L"2\n0,0\n");
        CInsertDrawingFrameCmd().Execute();
        const cad::ObjectId old = references().back();
        answers(pick(old) + L"\n80000\n42000\n");
        CModifyDrawingFrameSizeCmd().Execute();
        const auto frames = references();
        // Each run adds one frame to the count, so the modified reference replaces the old one
        // instead of joining it.
        ASSERT_EQ(frames.size(), static_cast<std::size_t>(run + 1));
        EXPECT_NE(frames.back(), old);
        EXPECT_EQ(blockName(frames.back()), L"自定义-Sign800.00X420.00");
        std::wstring project;
        std::wstring number;
        CBlockUtil::GetAttributeValue(frames.back(), L"PROJECTNAME", project);
        CBlockUtil::GetAttributeValue(frames.back(), L"DRAWINGNUM", number);
        EXPECT_EQ(project, L"项目名称");
        // The project name is carried over to the new reference, but the drawing number comes out
        // empty.
        EXPECT_EQ(number, L"");
    }
    std::vector<std::wstring> names;
    CBlockUtil::GetBlkDefList(names, db());
    // Two references now share one definition.
    EXPECT_EQ(std::count(names.begin(), names.end(), L"自定义-Sign800.00X420.00"), 1);

    // A custom frame is refused, and so is a negative size.
    answers(pick(references().at(0)) + L"\n");
    CModifyDrawingFrameSizeCmd().Execute();
    EXPECT_TRUE(printed(L"块定义名称不是以\"A2\"\"A3\"开头"));
}

// The sizes typed are drawing units, 100 a paper millimetre, the old sheet's
// offered; zero is taken. The block is named in millimetres, the outer
// border drawn in drawing units.
TEST_F(CDrawingFrameCommandTest, NewSizesAreDrawingUnits)
{
    struct Case {
        const wchar_t* typed;
        const wchar_t* blockName;
        double outerWidth, outerHeight;
    };
    // Empty answers accept the offered sheet size, and the result is still a custom block, named
    // after 594 by 420. At zero size both borders must still be drawn, as the count below
    // requires.
    for (const Case& c : {Case{L"84100\n59400\n", L"自定义-Sign841.00X594.00", 84100, 59400},
                          Case{L"\n\n", L"自定义-Sign594.00X420.00", 59400, 42000},
                          Case{L"0\n0\n", L"自定义-Sign0.00X0.00", 0, 0}}) {
        SCOPED_TRACE(c.blockName);
        answers(L"2\n0,0\n");
        CInsertDrawingFrameCmd().Execute();
        answers(pick(references().back()) + L"\n" + c.typed);
        CModifyDrawingFrameSizeCmd().Execute();
        const cad::ObjectId frame = references().back();
        EXPECT_EQ(blockName(frame), c.blockName);
        // The outer border first: (R, -B), (R, H - B), (R - Wo, H - B), (R - Wo, -B).
        const auto found = borders(CBlockUtil::GetBlkDefId(c.blockName, db()));
        ASSERT_EQ(found.size(), 2u);
        EXPECT_NEAR(found[0][0].x - found[0][2].x, c.outerWidth, 1e-6);
        EXPECT_NEAR(found[0][1].y - found[0][0].y, c.outerHeight, 1e-6);
    }
    // The offered values in angle brackets are the old sheet's size in drawing units.
    EXPECT_TRUE(printed(L"输入新图框的宽度(mm)<59400>:"));
    EXPECT_TRUE(printed(L"输入新图框的高度(mm)<42000>:"));
}

TEST_F(CDrawingFrameCommandTest, NegativeSizesAreRefused)
{
    answers(L"2\n0,0\n");
    CInsertDrawingFrameCmd().Execute();
    const cad::ObjectId frame = references().at(0);
    // The first run stops at the negative width and asks for no height, so the next line is
    // already the second run's pick. There the empty answer accepts the offered width and -1 is
    // given as the height.
    answers(pick(frame) + L"\n-1\n" + pick(frame) + L"\n\n-1\n");
    CModifyDrawingFrameSizeCmd().Execute();
    CModifyDrawingFrameSizeCmd().Execute();
    EXPECT_TRUE(printed(L"宽度不能小于0"));
    EXPECT_TRUE(printed(L"高度不能小于0"));
    // The original reference must survive with the same id, so a refusal has to come before
    // anything is erased or inserted.
    EXPECT_EQ(references(), std::vector<cad::ObjectId>{frame});
}

TEST_F(CDrawingFrameCommandTest, SettingSwitchesTheTitleBlockOfNewFrameBlocksOnly)
{
    // One queue serves two commands: N goes to the setting, the paper type and the point to the
    // insertion.
    answers(L"N\n2\n0,0\n");
    CDrawingFrameSettingCmd().Execute();
    EXPECT_FALSE(CDrawingFrameUtil::UsesGuoTie());
    CInsertDrawingFrameCmd().Execute();
    cad::Extents3d metro;
    CBlockUtil::GetBlkDefExtent(CBlockUtil::GetBlkDefId(L"A2-Sign2~2", db()), metro);
    // The frame itself ends at 42000 - 1007 = 40993, so the top of the extents is the fixture's
    // marker line for 地铁.
    EXPECT_NEAR(metro.maxPoint().y, 60000.0, 1e-6);

    answers(L"Y\n2\n0,0\n");
    CDrawingFrameSettingCmd().Execute();
    EXPECT_TRUE(CDrawingFrameUtil::UsesGuoTie());
    EXPECT_NE(CDrawingFrameUtil::GetTitleBlockDir().find(L"国铁"), std::wstring::npos);
    CInsertDrawingFrameCmd().Execute();
    cad::Extents3d after;
    CBlockUtil::GetBlkDefExtent(CBlockUtil::GetBlkDefId(L"A2-Sign2~2", db()), after);
    // The setting now points to 国铁, whose marker is 50000 high, yet the top stays at 60000. The
    // block named A2-Sign2~2 already exists in this drawing and is reused without reading the
    // file.
    EXPECT_NEAR(after.maxPoint().y, 60000.0, 1e-6);

    answers(L"*cancel*\n");
    CDrawingFrameSettingCmd().Execute();
    EXPECT_TRUE(CDrawingFrameUtil::UsesGuoTie());
}

TEST_F(CDrawingFrameCommandTest, DrawingSetNumbersItsSheetsAfterTheTwoCovers)
{
    struct Case {
        int added; // rows added to the ten default names
        std::size_t sheets;
        const wchar_t* lastNumber;
    };
    // The first two sheets are covers without a place in the numbering, so ten names end at 08 and
    // twelve at 10.
    for (const Case& c : {Case{0, 10, L"FAS08"}, Case{2, 12, L"FAS10"}}) {
        // Both cases share one database, so the sheets of the previous pass are erased to let the
        // count start from zero. references() returns its own list, which erasing does not
        // disturb.
        for (const cad::ObjectId& id : references())
            CEntityUtil::Erase(id);
        std::wstring script = L"[dialog 200]\nset 203 = FAS\n";
        // Grid rows count from 1. With ten default names the first added row is 11, and it needs a
        // name because empty ones are refused.
        for (int i = 0; i < c.added; ++i)
            script += L"click 372\ngrid 247 edit " + std::to_wstring(11 + i) + L",1 = 附图" + std::to_wstring(i) + L"\n";
        answers(script + L"click ok\n[end]\n0,0\n");
        CInsertDrawingFramesCmd().Execute();
        const auto sheets = references();
        ASSERT_EQ(sheets.size(), c.sheets);
        EXPECT_EQ(blockName(sheets[0]), L"A2-Page1");
        EXPECT_EQ(blockName(sheets[1]), L"A2-Page2");
        // The picked point is the outer lower left corner of the first sheet, while a block's
        // origin is its inner lower right: 59400 - 1007 = 58393 across and 1007 up.
        EXPECT_EQ(CBlockUtil::GetInsertPoint(sheets[0]), cad::Point3d(59400 - 1007, 1007, 0));
        // Sheets are 59430 apart, a sheet width plus a gap of 30, so the third stands at 58393 +
        // 118860 = 177253.
        EXPECT_EQ(CBlockUtil::GetInsertPoint(sheets[2]), cad::Point3d(59400 - 1007 + 2 * 59430, 1007, 0));
        std::wstring number;
        std::wstring name;
        CBlockUtil::GetAttributeValue(sheets[2], L"DRAWINGNUM", number);
        CBlockUtil::GetAttributeValue(sheets[2], L"DRAWINGNAME", name);
        EXPECT_EQ(number, L"FAS01");
        EXPECT_EQ(name, L"图纸目录");
        CBlockUtil::GetAttributeValue(sheets.back(), L"DRAWINGNUM", number);
        EXPECT_EQ(number, c.lastNumber);
    }
}

TEST_F(CDrawingFrameCommandTest, DrawingSetOfTwoNamesIsTheCoversAlone)
{
    std::wstring script = L"[dialog 200]\n";
    // Row 3 is deleted each time because the rows below move up into its place. Eight deletions
    // take the ten names down to two.
    for (int i = 0; i < 8; ++i)
        script += L"grid 247 select 3,1\nclick 373\n";
    answers(script + L"click ok\n[end]\n0,0\n");
    CInsertDrawingFramesCmd().Execute();
    EXPECT_EQ(references().size(), 2u);
}

TEST_F(CDrawingFrameCommandTest, DrawingSetRefusesAnEmptyName)
{
    // The refused OK leaves the dialog open, so the script needs a cancel to close it. No
    // insertion point follows, as none is asked for after a cancel.
    answers(L"[dialog 200]\ngrid 247 edit 1,1 = \nclick ok\nclick cancel\n[end]\n");
    CInsertDrawingFramesCmd().Execute();
    EXPECT_EQ(messageBoxes(), std::vector<std::wstring>{L"第1行的内容为空."});
    EXPECT_TRUE(references().empty());
}

} // namespace
