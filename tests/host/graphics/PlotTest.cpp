/*
 * Plots one red square through the plotting classes and inspects both the statuses and the files
 * that come out. Settings are copied from the model layout, adjusted through the validator, put
 * into a PlotInfo and validated; then either an engine is stepped through plot, document, page and
 * graphics, or plotToFile is called. An engine from the factory has to be destroyed before the
 * next one can be created. Each test writes into a temporary folder that is removed afterwards.
 */
#include "DrawnEntity.h"
#include "GraphicsFixture.h"

#include "host/database/Layout.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/PlotDevice.h"
#include "host/graphics/PlotEngine.h"
#include "host/graphics/PlotInfo.h"
#include "host/graphics/PlotInfoValidator.h"
#include "host/graphics/PlotPageInfo.h"
#include "host/graphics/PlotProgressDialog.h"
#include "host/graphics/PlotSettingsValidator.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <filesystem>

using namespace cad;

namespace {

const std::wstring kPdf = L"DWG To PDF.pc3";
const std::wstring kPng = L"PublishToWeb PNG.pc3";

} // namespace

class PlotTest : public GraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("wcs_plot_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // A red filled square (25,25)-(75,75).
        auto* e = new DrawnEntity([](GiWorldDraw* wd) {
            const Point3d pts[4] = {{25, 25, 0}, {75, 25, 0}, {75, 75, 0}, {25, 75, 0}};
            wd->geometry().polygon(4, pts);
        });
        e->setColorIndex(1);
        post(e);
        // The layout is reached through the model space block record, which holds its id. The
        // tests pass this id to PlotInfo.
        modelLayout = BlockTableRecord::cast(db->modelSpaceId().object())->getLayoutId();
    }
    void TearDown() override
    {
        // The folder goes with whatever is in it, so tests need not delete the files they plot.
        std::filesystem::remove_all(dir);
        GraphicsFixture::TearDown();
    }

    // Settings of the model layout plotting the window (0,0)-(100,100).
    std::unique_ptr<PlotSettings> windowSettings(const std::wstring& device, const std::wstring& medium)
    {
        // Works on a copy, so the layout stored in the drawing keeps its own plot settings.
        auto settings = copyOfPlotSettings(*Layout::cast(modelLayout.object()));
        PlotSettingsValidator* v = plotSettingsValidator();
        // The device comes before the medium, because a medium is checked against the media of the
        // device already set. EXPECT is used throughout since gtest's ASSERT macros work only in
        // functions that return void.
        EXPECT_EQ(v->setPlotCfgName(settings.get(), device), Status::ok);
        EXPECT_EQ(v->setCanonicalMediaName(settings.get(), medium), Status::ok);
        // The corners are given upper right first, then lower left, and still describe the window
        // from (0,0) to (100,100).
        EXPECT_EQ(v->setPlotWindowArea(settings.get(), 100, 100, 0, 0), Status::ok);
        EXPECT_EQ(v->setPlotType(settings.get(), PlotSettings::PlotType::window), Status::ok);
        EXPECT_EQ(v->setPlotCentered(settings.get(), true), Status::ok);
        EXPECT_EQ(v->setUseStandardScale(settings.get(), true), Status::ok);
        // Scale to fit makes the result depend on the medium: 100 units fill the shorter side of
        // the paper, and centring shares out what is left on the longer side.
        EXPECT_EQ(v->setStdScaleType(settings.get(), PlotSettingsValidator::kScaleToFit), Status::ok);
        return settings;
    }

    std::filesystem::path dir;
    ObjectId modelLayout;
};

TEST_F(PlotTest, ValidatorChoosesDevicesAndMedia)
{
    PlotSettingsValidator* v = plotSettingsValidator();
    const auto devices = v->plotDeviceList();
    EXPECT_NE(std::find(devices.begin(), devices.end(), kPdf), devices.end());
    EXPECT_NE(std::find(devices.begin(), devices.end(), kPng), devices.end());

    // Built for model space, which is why the layout plot type is refused further down.
    PlotSettings settings(true);
    EXPECT_EQ(v->setPlotCfgName(&settings, L"No Such Plotter"), Status::invalidInput);
    // Device names match without regard to case, but the settings then hold the device's own
    // spelling.
    ASSERT_EQ(v->setPlotCfgName(&settings, L"dwg to pdf.pc3"), Status::ok);
    EXPECT_EQ(settings.getPlotCfgName(), kPdf);
    const auto media = v->canonicalMediaNameList(&settings);
    EXPECT_NE(std::find(media.begin(), media.end(), L"ISO_A4_(210.00_x_297.00_MM)"), media.end());
    EXPECT_NE(std::find(media.begin(), media.end(), L"ISO_A2_(594.00_x_420.00_MM)"), media.end());

    // The medium's name puts the width first, so this A3 is upright: 297 wide and 420 high. The
    // landscape sheet has a name of its own with the numbers exchanged.
    ASSERT_EQ(v->setCanonicalMediaName(&settings, L"ISO_A3_(297.00_x_420.00_MM)"), Status::ok);
    double w = 0, h = 0;
    settings.getPlotPaperSize(w, h);
    EXPECT_DOUBLE_EQ(w, 297.0);
    EXPECT_DOUBLE_EQ(h, 420.0);
    // The refused medium is a valid name for the PNG device. Only the device set at the moment
    // counts.
    EXPECT_EQ(v->setCanonicalMediaName(&settings, L"XGA_(1024.00_x_768.00_Pixels)"), Status::invalidInput)
        << "a medium of another device";
    EXPECT_EQ(v->getLocaleMediaName(&settings, L"ISO_A3_(297.00_x_420.00_MM)"), L"ISO A3 (297.00 x 420.00 MM)");

    ASSERT_EQ(v->setPlotCfgName(&settings, kPng), Status::ok);
    // Changing the device does not reset the medium when the new device offers one of the same
    // name.
    EXPECT_EQ(settings.getCanonicalMediaName(), L"ISO_A3_(297.00_x_420.00_MM)") << "a medium the device has stays";
    // Device and medium can be set in one call, and the paper units follow the medium: pixels here
    // instead of millimetres.
    ASSERT_EQ(v->setPlotCfgName(&settings, kPng, L"XGA_(1024.00_x_768.00_Pixels)"), Status::ok);
    EXPECT_EQ(settings.plotPaperUnits(), PlotSettings::PlotPaperUnits::pixels);

    EXPECT_EQ(v->setPlotType(&settings, PlotSettings::PlotType::layout), Status::invalidInput)
        << "model space has no paper layout";
    EXPECT_EQ(v->setStdScaleType(&settings, 999), Status::invalidInput);
    // A custom scale with zero drawing units would divide by zero, so it is refused.
    EXPECT_EQ(v->setCustomPrintScale(&settings, 1, 0), Status::invalidInput);
    EXPECT_EQ(v->setPlotRotation(nullptr, PlotSettings::PlotRotation::deg90), Status::nullObjectPointer);
    EXPECT_DOUBLE_EQ(PlotSettingsValidator::standardScale(PlotSettingsValidator::k1_100), 0.01);
}

TEST_F(PlotTest, WindowToPdfReportsProgress)
{
    auto settings = windowSettings(kPdf, L"ISO_A3_(420.00_x_297.00_MM)");
    // The callback collects the kind of each report in order, and keeps the path that comes with
    // the file report. Both locals have to outlive the dialog that calls back into them, so they
    // are declared before it.
    std::vector<PlotProgressReport::Kind> kinds;
    std::wstring written;
    std::unique_ptr<PlotProgressDialog> progress(createPlotProgressDialog(
        nullptr, false, 1,
        [&](const PlotProgressReport& r) {
            kinds.push_back(r.kind);
            if (r.kind == PlotProgressReport::Kind::fileWritten)
                written = r.text;
        },
        true));
    progress->setPlotMsgString(PlotProgressDialog::MessageId::dialogTitle, L"Plot API Progress");

    PlotEngine* engine = nullptr;
    ASSERT_EQ(PlotFactory::createPublishEngine(engine), Status::ok);
    PlotEngine* second = nullptr;
    // The factory gives out one engine at a time, and a second request fails while the first
    // engine exists.
    EXPECT_NE(PlotFactory::createPublishEngine(second), Status::ok) << "the engine is busy";

    PlotInfo info;
    info.setLayout(modelLayout);
    info.setOverrideSettings(settings.get());
    PlotInfoValidator validator;
    validator.setMediaMatchingPolicy(2);
    // Validation has to succeed before the info goes to the engine. It checks the device and
    // medium and fills in the validated settings.
    ASSERT_EQ(validator.validate(info), Status::ok);

    // The document's name is that of a drawing. The engine takes folder and stem from it and puts
    // the device's extension in place of .dxf, which gives Plan.pdf.
    const std::wstring document = (dir / "Plan.dxf").wstring();
    progress->setPlotProgressRange(0, 100);
    progress->onBeginPlot();
    progress->setIsVisible(true);
    // The dialog is handed to the engine here, which lets the engine add its own reports to those
    // this test causes by calling the dialog directly.
    ASSERT_EQ(engine->beginPlot(progress.get()), Status::ok);
    ASSERT_EQ(engine->beginDocument(info, document), Status::ok);
    progress->onBeginSheet();
    progress->setSheetProgressRange(0, 100);
    progress->setSheetProgressPos(0);
    PlotPageInfo page;
    ASSERT_EQ(engine->beginPage(page, info, true), Status::ok);
    // The refused call must leave the page open, since the regular sequence goes on from the same
    // state right after it.
    EXPECT_EQ(engine->endPage(), Status::invalidInput) << "graphics not generated yet";
    ASSERT_EQ(engine->beginGenerateGraphics(), Status::ok);
    ASSERT_EQ(engine->endGenerateGraphics(), Status::ok);
    ASSERT_EQ(engine->endPage(), Status::ok);
    progress->setSheetProgressPos(100);
    progress->onEndSheet();
    progress->setPlotProgressPos(100);
    // The PDF is written in this call, so the file report falls between the plot position set
    // above and the end of the plot.
    ASSERT_EQ(engine->endDocument(), Status::ok);
    ASSERT_EQ(engine->endPlot(), Status::ok);
    progress->onEndPlot();
    engine->destroy();

    using K = PlotProgressReport::Kind;
    // The PDF is written when its document ends.
    const std::vector<K> expected{K::message,       K::plotRange,     K::beginPlot, K::visible,
                                  K::beginSheet,    K::sheetRange,    K::sheetPosition,
                                  K::sheetPosition, K::endSheet,      K::plotPosition, K::fileWritten,
                                  K::endPlot};
    // Eleven of these twelve reports come from the test's own calls on the dialog. The engine adds
    // just fileWritten, so an extra or misplaced report from it would show up here.
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(page.entityCount(), 1u);
    EXPECT_EQ(written, (dir / "Plan.pdf").wstring());
    const std::string pdf = readFile(dir / "Plan.pdf");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with the PDF signature.
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    // 420 mm / 25.4 x 72 = 1190.55 points.
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 1190.55"), std::string::npos) << "A3 landscape in points";
    // The search starts eight bytes before the end, so a file cut short fails even if an earlier
    // part of it holds the marker.
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);

    ASSERT_EQ(PlotFactory::createPublishEngine(engine), Status::ok) << "free again once destroyed";
    // Frees the engine again, because the factory would refuse the next one while this is in use.
    engine->destroy();
}

TEST_F(PlotTest, WindowToPngFitsTheMedium)
{
    auto settings = windowSettings(kPng, L"XGA_(1024.00_x_768.00_Pixels)");
    PlotInfo info;
    info.setLayout(modelLayout);
    info.setOverrideSettings(settings.get());
    ASSERT_EQ(PlotInfoValidator().validate(info), Status::ok);
    std::vector<PlotProgressReport::Kind> kinds;
    // This dialog is made directly and not through the factory function. The test only asks that
    // plotToFile reports something to it, not in which order.
    PlotProgressDialog progress(false, 1, [&](const PlotProgressReport& r) { kinds.push_back(r.kind); }, true);
    const auto file = dir / "window.png";
    ASSERT_EQ(plotToFile(info, file.wstring(), &progress), Status::ok);
    EXPECT_FALSE(kinds.empty());
    const Bitmap image = Bitmap::decodePng(readFile(file));
    ASSERT_EQ(image.width(), 1024);
    // The scale is the smaller of 1024 / 100 and 768 / 100, so 7.68 pixels per unit, and the
    // square of 50 units becomes 384 pixels wide.
    ASSERT_EQ(image.height(), 768);
    // 100 units fit 768 pixels: the square is 384 pixels wide, centred.
    EXPECT_NEAR(static_cast<double>(image.count(0xFF0000)), 384.0 * 384.0, 384.0 * 4);
    EXPECT_EQ(image.pixel(512, 384), 0xFF0000u);
    // The square's left edge is at 512 - 192 = 320, so x = 312 lies just outside it on blank
    // paper.
    EXPECT_EQ(image.pixel(512 - 200, 384), 0xFFFFFFu);
}

TEST_F(PlotTest, InfoValidatorChecksDevicesAndMatchesMedia)
{
    auto settings = windowSettings(kPdf, L"ISO_A4_(210.00_x_297.00_MM)");
    // Set on the settings directly, since the validator accepts only media the device has. It
    // stands for settings that name a sheet this device does not know.
    settings->setCanonicalMediaName(L"Custom_(212_x_300_MM)");
    PlotInfo info;
    info.setLayout(modelLayout);
    info.setOverrideSettings(settings.get());
    PlotInfoValidator validator;
    // Without a matching policy the medium must exist under its exact name.
    EXPECT_EQ(validator.validate(info), Status::invalidPlotInfo);
    validator.setMediaMatchingPolicy(PlotInfoValidator::kMatchEnabled);
    ASSERT_EQ(validator.validate(info), Status::ok);
    // 212 x 300 mm is matched to A4, 210 x 297 mm. The replacement is found in the validated
    // settings, which are what to read after validation.
    EXPECT_EQ(info.validatedSettings()->getCanonicalMediaName(), L"ISO_A4_(210.00_x_297.00_MM)");

    settings->setPlotCfgName(L"Unknown.pc3");
    info.setOverrideSettings(settings.get());
    // Matching helps with media only. An unknown device fails although the policy is still on.
    EXPECT_EQ(validator.validate(info), Status::invalidPlotInfo);
    PlotInfo none;
    // An info that names neither a layout nor settings has nothing to plot.
    EXPECT_EQ(validator.validate(none), Status::invalidPlotInfo);
    PlotPageInfo page;
    PlotEngine engine;
    // A new engine has had no beginPlot or beginDocument, and it answers a page with a status
    // instead of going on.
    EXPECT_EQ(engine.beginPage(page, info, true), Status::invalidInput) << "out of order";
}

TEST_F(PlotTest, JobsNotToAFileKeepAFileEachAndNameIt)
{
    auto settings = windowSettings(kPdf, L"ISO_A3_(420.00_x_297.00_MM)");
    PlotInfo info;
    info.setLayout(modelLayout);
    info.setOverrideSettings(settings.get());
    PlotInfoValidator validator;
    ASSERT_EQ(validator.validate(info), Status::ok);
    std::wstring printed;
    // The sink writes into the local string, so it has to be taken out again before that string is
    // gone. Later output would otherwise go to a dead object.
    setCommandLineSink([&](const std::wstring& text) { printed += text; });
    const std::wstring document = (dir / "Batch.dxf").wstring();
    std::vector<std::wstring> written;
    // Three jobs plot the same document name to show that a later job does not replace the file of
    // an earlier one.
    for (int job = 0; job < 3; ++job) {
        PlotEngine* engine = nullptr;
        ASSERT_EQ(PlotFactory::createPublishEngine(engine), Status::ok);
        PlotPageInfo page;
        // No progress dialog is passed: the engine runs without one.
        ASSERT_EQ(engine->beginPlot(), Status::ok);
        ASSERT_EQ(engine->beginDocument(info, document), Status::ok);
        ASSERT_EQ(engine->beginPage(page, info, true), Status::ok);
        ASSERT_EQ(engine->beginGenerateGraphics(), Status::ok);
        ASSERT_EQ(engine->endGenerateGraphics(), Status::ok);
        ASSERT_EQ(engine->endPage(), Status::ok);
        ASSERT_EQ(engine->endDocument(), Status::ok);
        ASSERT_EQ(engine->endPlot(), Status::ok);
        // The list belongs to the engine, so it is copied before destroy.
        written.insert(written.end(), engine->writtenFiles().begin(), engine->writtenFiles().end());
        // Must happen in each pass, or the factory would refuse the next job's engine.
        engine->destroy();
    }
    setCommandLineSink(nullptr);
    // The first job gets the plain name, and numbering starts at 2 for the next.
    const std::vector<std::wstring> expected{(dir / "Batch.pdf").wstring(), (dir / "Batch-2.pdf").wstring(),
                                             (dir / "Batch-3.pdf").wstring()};
    EXPECT_EQ(written, expected);
    for (const std::wstring& path : expected) {
        EXPECT_TRUE(std::filesystem::exists(path));
        // The user did not choose these names, so each path has to appear on the command line.
        EXPECT_NE(printed.find(path), std::wstring::npos);
    }
}

// A plot whose paper shows none of the drawing is a failure, said on the
// command line, and no blank file: a window beside the square, or the
// square on a layer that is off.
TEST_F(PlotTest, APlotThatShowsNothingWritesNoFile)
{
    struct BlankCase {
        const wchar_t* device;
        const wchar_t* medium;
        // One pair of numbers serves both axes: 200 and 300 mean the window (200,200)-(300,300),
        // well clear of the square, which ends at 75.
        double windowMin, windowMax;
        bool layerOff;
    };
    const BlankCase cases[] = {
        {L"PublishToWeb PNG.pc3", L"XGA_(1024.00_x_768.00_Pixels)", 200, 300, false},
        {L"DWG To PDF.pc3", L"ISO_A3_(420.00_x_297.00_MM)", 200, 300, false},
        {L"DWG To PDF.pc3", L"ISO_A3_(420.00_x_297.00_MM)", 0, 100, true},
    };
    for (const BlankCase& c : cases) {
        {
            // The state is set in each pass, on as well as off, so a case does not depend on the
            // one before it. The block closes the layer record before plotting starts.
            ObjectGuard<LayerTableRecord> layer(db->clayer(), OpenMode::forWrite);
            layer->setIsOff(c.layerOff);
        }
        auto settings = windowSettings(c.device, c.medium);
        // Replaces the helper's 0 to 100 window. The third case sets the same window again, so
        // there the layer alone empties the page.
        plotSettingsValidator()->setPlotWindowArea(settings.get(), c.windowMin, c.windowMin, c.windowMax,
                                                   c.windowMax);
        PlotInfo info;
        info.setLayout(modelLayout);
        info.setOverrideSettings(settings.get());
        // Validation still succeeds: it looks at device and medium, not at what the window
        // contains. The empty result is found when plotting.
        ASSERT_EQ(PlotInfoValidator().validate(info), Status::ok);
        std::wstring printed;
        setCommandLineSink([&](const std::wstring& text) { printed += text; });
        // The file's extension has to suit the device, so it is chosen from what the device itself
        // reports.
        const auto file = dir / (PlotDevice::find(c.device)->extension() == L".png" ? "blank.png" : "blank.pdf");
        EXPECT_EQ(plotToFile(info, file.wstring()), Status::invalidExtents) << file;
        setCommandLineSink(nullptr);
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
        EXPECT_NE(printed.find(L"Nothing plotted"), std::wstring::npos) << file;
        // The failure must not be followed by the message of success, so both texts are checked.
        EXPECT_EQ(printed.find(L"Plot written"), std::wstring::npos) << file;
    }
}
