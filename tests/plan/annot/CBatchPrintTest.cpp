// Batch plotting of frames through the host's plot devices, its dialog
// answered by the script.

#include "plan/shell/CBatchPrintCmd.h"
#include "plan/shell/CBatchPrintUtil.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"
#include "common/drawing/BlockTestSupport.h"
#include "plan/annot/PlanAnnotTestSupport.h"

#include "host/base/TypedValue.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/graphics/Bitmap.h"
#include "host/platform/Refusals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

TEST(CBatchPrintUtilTest, MediaMatchWithinAMillimetreUprightFirst)
{
    struct Case {
        double paperWidth, paperHeight, width, height;
        bool matches, turned;
    };
    for (const Case& c : {Case{594, 420, 594, 420, true, false}, Case{420, 594, 594, 420, true, true},
                          Case{594, 420, 594.5, 420, true, false}, Case{594, 420, 595, 420, false, false},
                          Case{594, 420, 593.01, 419.01, true, false}, Case{420, 420, 420.5, 420.5, true, false},
                          Case{594, 420, 891, 420, false, false}}) {
        bool turned = !c.turned;
        EXPECT_EQ(CBatchPrintUtil::MatchesPaperSize(c.paperWidth, c.paperHeight, c.width, c.height, turned),
                  c.matches)
            << c.width << " x " << c.height;
        if (c.matches) {
            EXPECT_EQ(turned, c.turned);
        }
    }
}

// Frames (a border and the two attributes) in a drawing saved in the test's
// folder, so plots land beside it.
class CBatchPrintCmdTest : public BlockTest {
protected:
    void SetUp() override
    {
        BlockTest::SetUp();
        ASSERT_TRUE(LoadAnnotationResources());
        doc_->setFileName(file("Plan.dxf"), true);
    }
    cad::ObjectId frame(const std::wstring& blockName, double width, double height, double x) const
    {
        if (CBlockUtil::GetBlkDefId(blockName, db()).isNull()) {
            auto* border = new cad::Polyline();
            const cad::Point2d corners[] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
            for (unsigned i = 0; i < 4; ++i)
                border->addVertexAt(i, corners[i]);
            border->setClosed(true);
            define(blockName, {border, attdef(L"DRAWINGNUM", L"", 100, 100), attdef(L"DRAWINGNAME", L"", 100, 400)});
        }
        return CBlockUtil::InsertBlockRefWithAttribute(CBlockUtil::GetBlkDefId(blockName, db()),
                                                      cad::Point3d(x, 0, 0), 1.0, 0.0, nullptr, db());
    }
    static std::wstring plotDialog(const std::wstring& device, const std::wstring& scale)
    {
        return L"[dialog 314]\nselect 629 = " + device + L"\nset 639 = " + scale + L"\nclick ok\n[end]\n";
    }
    static int backgroundPlot()
    {
        cad::TypedValue value;
        cad::getVar(L"BACKGROUNDPLOT", value);
        return value.asInt16();
    }
};

TEST_F(CBatchPrintCmdTest, EachFramePlotsToAFileOfItsOwn)
{
    cad::setVar(L"BACKGROUNDPLOT", cad::TypedValue(cad::rtype::int16, 2));
    frame(L"A2F", 59400, 42000, 0);
    frame(L"A3F", 29700, 42000, 70000);
    frame(L"LONG", 89100, 42000, 110000);
    add(line(0, -5000, 1000, -5000));
    answers(L"all\n\n" + plotDialog(L"DWG To PDF.pc3", L"100"));
    CBatchPrintCmd().Execute();
    EXPECT_TRUE(fs::exists(folder_ / "Plan.pdf"));
    EXPECT_TRUE(fs::exists(folder_ / "Plan-2.pdf"));
    EXPECT_FALSE(fs::exists(folder_ / "Plan-3.pdf"));
    EXPECT_TRUE(printed(L"打印设备DWG To PDF.pc3下未找到合适的纸张打印该尺寸(891.0000, 420.0000),请先设置"));
    EXPECT_EQ(backgroundPlot(), 2);
    double scale = 0.0;
    CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(L"BatchPrint", L"Scale", scale);
    EXPECT_EQ(scale, 100.0);
}

// An A3 frame at 1:100 (42000 x 29700, landscape as the frames are drawn)
// lies upright on the landscape A3 sheet and fills it at the dialog's scale:
// a line near its foot shows 50 mm above the paper's lower edge. Turned onto
// the portrait sheet the line would run up the page; at the layout's own
// scale (1:1) the page would show 420 x 297 units about the frame's centre,
// where nothing is drawn.
TEST_F(CBatchPrintCmdTest, ALandscapeFrameLiesUprightAndFillsItsSheetAtTheDialogsScale)
{
    frame(L"A3F", 42000, 29700, 0);
    add(line(2000, 5000, 40000, 5000));
    answers(L"all\n\n" + plotDialog(L"PublishToWeb PNG.pc3", L"100"));
    CBatchPrintCmd().Execute();
    std::ifstream png(folder_ / "Plan.png", std::ios::binary);
    const cad::Bitmap page =
        cad::Bitmap::decodePng(std::string(std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>()));
    ASSERT_EQ(page.width(), 2480) << "420 mm at 150 dpi";
    ASSERT_EQ(page.height(), 1754) << "297 mm at 150 dpi";
    const int lineRow = page.height() - static_cast<int>(50.0 / 25.4 * 150.0);
    int inked = 0;
    for (int y = lineRow - 3; y <= lineRow + 3; ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += page.pixel(x, y) != 0xFFFFFFu ? 1 : 0;
    EXPECT_GT(inked, 2000) << "the line runs 380 mm across the sheet";

    answers(L"all\n\n" + plotDialog(L"DWG To PDF.pc3", L"100"));
    CBatchPrintCmd().Execute();
    EXPECT_TRUE(fs::exists(folder_ / "Plan.pdf"));
    EXPECT_FALSE(printed(L"Nothing plotted"));
}

// The first medium of the device that fits either way is taken: the
// landscape sheets come first, so the landscape frames of a drawing set lie
// upright on them, and a portrait sheet's frame is turned onto one.
TEST_F(CBatchPrintCmdTest, EachIsoSizeIsOfferedLandscapeFirst)
{
    struct Case {
        double width, height;
        const wchar_t* medium;
        bool turned;
    };
    for (const std::wstring device : {L"DWG To PDF.pc3", L"PublishToWeb PNG.pc3"})
        for (const Case& c : {Case{841, 594, L"ISO_A1_(841.00_x_594.00_MM)", false},
                              Case{594, 420, L"ISO_A2_(594.00_x_420.00_MM)", false},
                              Case{420, 297, L"ISO_A3_(420.00_x_297.00_MM)", false},
                              Case{1189, 841, L"ISO_A0_(1189.00_x_841.00_MM)", false},
                              Case{297, 420, L"ISO_A3_(420.00_x_297.00_MM)", true}}) {
            std::wstring medium;
            bool turned = !c.turned;
            ASSERT_TRUE(CBatchPrintUtil::FindPaperMedia(device, c.width, c.height, medium, turned))
                << c.width << " x " << c.height;
            EXPECT_EQ(medium, c.medium) << c.width << " x " << c.height;
            EXPECT_EQ(turned, c.turned) << c.width << " x " << c.height;
        }
}

// A frame on a layer that is off, with nothing else in it, shows nothing:
// the plot fails on the command line and no file claims otherwise.
TEST_F(CBatchPrintCmdTest, AFrameThatShowsNothingIsNotReportedAsWritten)
{
    const cad::ObjectId id = frame(L"A2F", 59400, 42000, 0);
    {
        cad::ObjectGuard<cad::Entity> reference(id, cad::OpenMode::forRead);
        cad::ObjectGuard<cad::LayerTableRecord> layer(reference->layerId(), cad::OpenMode::forWrite);
        layer->setIsOff(true);
    }
    answers(L"all\n\n" + plotDialog(L"DWG To PDF.pc3", L"100"));
    CBatchPrintCmd().Execute();
    EXPECT_TRUE(printed(L"Nothing plotted"));
    EXPECT_FALSE(printed(L"Plot written"));
    EXPECT_FALSE(fs::exists(folder_ / "Plan.pdf"));
}

// A scale below the limit shows the box and keeps the dialog open for
// another: corrected, the frame plots; cancelled, nothing plots. Neither the
// box nor the person's Cancel is a refusal.
TEST_F(CBatchPrintCmdTest, ScaleMustBePositiveAndTheDialogWaitsForAnother)
{
    struct Case {
        const wchar_t* lines;
        long boxes;
        bool plotted;
    };
    const Case cases[] = {
        {L"set 639 = 0.00005\nclick ok\nset 639 = 0\nclick ok\nclick cancel\n", 2, false},
        {L"set 639 = 0\nclick ok\nset 639 = 100\nclick ok\n", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        TearDown();
        SetUp();
        frame(L"A2F", 59400, 42000, 0);
        answers(L"all\n\n[dialog 314]\nselect 629 = DWG To PDF.pc3\n" + std::wstring(c.lines) + L"[end]\n");
        cad::Refusals::reset();
        CBatchPrintCmd().Execute();
        EXPECT_EQ(cad::Refusals::count(), 0);
        cad::Refusals::reset();
        const std::vector<std::wstring> shown = messageBoxes();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), L"\n出图比例需大于0!"), c.boxes);
        EXPECT_EQ(fs::exists(folder_ / "Plan.pdf"), c.plotted);
    }
}

TEST_F(CBatchPrintCmdTest, NoFrameInTheSelectionSaysSo)
{
    define(L"PLAIN", {circle(0, 0, 100)});
    CBlockUtil::InsertBlockRefWithAttribute(CBlockUtil::GetBlkDefId(L"PLAIN", db()), cad::Point3d(), 1.0, 0.0,
                                            nullptr, db());
    answers(L"all\n\n");
    CBatchPrintCmd().Execute();
    EXPECT_TRUE(printed(L"没有选择图框实体!"));
}

} // namespace
