// The metro integrated display drawing over templates of the test's own:
// every module template marks marker n at (200 n, 1000 + 100 n), so a line
// end tells which marker of which module it reached.
#include "main/railsys/CScreenTemplates.h"
#include "main/railsys/CStationDrawingFrame.h"
#include "main/railsys/CZHXSSubwayLayout.h"
#include "main/railsys/CZHXSSubwaySystemDrawingCmd.h"

#include "main/MainSettingsFile.h"
#include "main/railsys/RailwayDrawingTestSupport.h"
#include "main/topology/LinkDialogTestSupport.h"

#include "main/sysdwg/CGcslCatalogRun.h"
#include "main/sysdwg/CZhsbXDataUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CMorvekUtil.h"
#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CRecordingPen.h"
#include "common/drawing/CXDataUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/Path.h"
#include "host/ui/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kPisTestScreen = 2511;
constexpr double kPisTestModuleWidth = 3000;
// The main template is 4000 wide and 6000 high with its top at the point:
// one unmerged row stands at y = 3000 + 5367 / 2 - 5367 for the rows of
// one loop, its first module at x = 4000 + 5728.
constexpr double kPisTestFirstModuleX = 9728;

cad::Point3d PisMarkerAt(int marker, const cad::Point3d& module)
{
    return {module.x + 200.0 * marker, module.y + 1000.0 + 100.0 * marker, 0};
}

struct PisDrawnLine {
    cad::Point3d start, end;
    int colour;
};

class ZhxsDrawingTest : public RailwayDrawingTest {
protected:
    void SetUp() override
    {
        RailwayDrawingTest::SetUp();
        const std::filesystem::path folder = LinkDialogSupport::SourcePath("resources/OstrelWeakCurrent_x64");
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFiles(
            L"OstrelWeakCurrent_x64", {folder / "OstrelWeakCurrent_x64.rc.json", folder / "OstrelWeakCurrent_x64.pis.rc.json",
                                       folder / "OstrelWeakCurrent_x64.links.rc.json"}));
        WriteMainSettings(L"");
        templates_ = cad::fsPath(CAppDirectoryUtility::GetBlockDirectory() + L"PIS");
        std::filesystem::create_directories(templates_);
        WriteMainTemplate();
        for (int kind = 1; kind <= 4; ++kind)
            WriteModuleTemplate(kind);
        player_ = place(CZHXSSubwayLayout::kPlayerType, L"BF-1", false, {-5000, 0, 0});
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(templates_, error);
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        WriteMainSettings(L"");
        RailwayDrawingTest::TearDown();
    }

    void WriteMainTemplate()
    {
        cad::Database main(true, false);
        addToModelSpace(&main, CPolylineUtil::NewPolyline(cad::Point2dArray{{0, -6000}, {4000, -6000}, {4000, 0}, {0, 0}},
                                                          true));
        mark(&main, 1, {3900, -1000, 0});
        mark(&main, 101, {3900, -100, 0});
        ASSERT_EQ(main.saveAs(cad::fromFsPath(templates_ / "PIS.dxf")), cad::Status::ok);
    }
    void WriteModuleTemplate(int kind)
    {
        cad::Database module(true, false);
        addToModelSpace(&module, CPolylineUtil::NewPolyline(
                                     cad::Point2dArray{{0, 0}, {kPisTestModuleWidth, 0}, {kPisTestModuleWidth, 4000}, {0, 4000}}, true));
        for (int marker = 1; marker <= 11; ++marker)
            mark(&module, marker, PisMarkerAt(marker, {}));
        const cad::ObjectId symbol = CBlockUtil::AddBlockDef(
            L"屏", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 100),
                    new cad::AttributeDefinition({0, 0, 0}, L"屏", L"设备", L"编号")},
            &module);
        for (int marker : kind == 3 ? std::vector<int>{101, 102} : std::vector<int>{101}) {
            const cad::ObjectId reference =
                CBlockUtil::InsertBlockRefWithAttribute(symbol, {500.0 * (marker - 100), 3500, 0}, 1, 0, nullptr, &module);
            ASSERT_TRUE(CZhsbXDataUtil::SetValue(reference, std::to_wstring(marker)));
        }
        ASSERT_EQ(module.saveAs(cad::fromFsPath(templates_ / ("PIS-" + std::to_string(kind) + ".dxf"))),
                  cad::Status::ok);
    }
    static void mark(cad::Database* database, int marker, const cad::Point3d& at)
    {
        CXDataUtil::RegApp(database, CZhsbXDataUtil::GetAppName());
        const cad::ObjectId id = addToModelSpace(database, new cad::Circle(at, cad::Vector3d::kZAxis, 30));
        ASSERT_TRUE(CZhsbXDataUtil::SetValue(id, std::to_wstring(marker)));
    }

    // Screens S-1 ... on the player's loop, their routes as long as given.
    std::vector<Placed> screens(const std::wstring& loop, const std::vector<double>& lengths)
    {
        std::vector<Placed> placed;
        for (double length : lengths) {
            const int n = ++screenCount_;
            placed.push_back(place(kPisTestScreen, L"S-" + std::to_wstring(n), true, {1000.0 * n, 0, 0}));
            link(placed.back(), player_, loop, static_cast<int>(placed.size()), L"RVV,3*1.5,1", length);
        }
        return placed;
    }

    // The rows drawn into the pen with cable i as "T,Ci,1" and the pairs
    // given; answers the screens that begin a pair at the end of their loop.
    std::vector<std::wstring> draw(const CMergedScreens& pairs = {})
    {
        const CStationModel model(devices());
        const CZHXSSubwayLayout layout(model, catalog_);
        const std::vector<CDevice> players{deviceOf(player_)};
        const CScreenLoops loopsFound = layout.CollectScreenLoops(players);
        CZHXSSubwayLayout::Setting setting{
            CStationDrawingFrame::WorkingStyle(CZHXSSubwayLayout::kLayer, CZHXSSubwayLayout::kTextHeight), {}, pairs,
            {}};
        for (int cable = 1; cable <= 8; ++cable)
            setting.cableTexts.push_back(L"T,C" + std::to_wstring(cable) + L",1");
        CZHXSSubwayLayout::CollectMergedLoops(loopsFound, pairs, setting.mergedFlags);
        // The copies the pen keeps read the templates.
        templatesRead_ = std::make_unique<CScreenTemplates>(cad::fromFsPath(templates_) + L"/");
        EXPECT_EQ(templatesRead_->Load(CZHXSSubwayLayout::GetTemplateKinds(players, loopsFound, setting)), L"");
        return layout.Draw(players, loopsFound, {0, 0, 0}, setting, *templatesRead_, topology_, report_, pen_);
    }
    // The whole run, the player at the top of the sub-system and the
    // topology in the file beside the drawing.
    void run(const std::wstring& answers)
    {
        link(player_, {}, L"", 0);
        ASSERT_TRUE(topology_.SaveToFile(cad::fromFsPath(folder_ / "plan.tpg")));
        doc_->setFileName(cad::fromFsPath(folder_ / "plan.dxf"), true);
        this->answers(answers);
        CZHXSSubwaySystemDrawingCmd().Execute();
    }

    std::vector<PisDrawnLine> lines() const
    {
        std::vector<PisDrawnLine> found;
        for (const cad::Line* line : pen_.OfType<cad::Line>())
            found.push_back({line->startPoint(), line->endPoint(), line->colorIndex()});
        return found;
    }
    // The drawn polylines (the templates' copies apart): vertices and colour.
    std::vector<std::pair<cad::Point3dArray, int>> drawnPolylines() const
    {
        std::vector<std::pair<cad::Point3dArray, int>> found;
        for (const cad::Polyline* polyline : pen_.OfType<cad::Polyline>()) {
            cad::Point3dArray vertices;
            CPolylineUtil::GetVerts(polyline, vertices);
            found.emplace_back(vertices, polyline->colorIndex());
        }
        return found;
    }
    // The copies of the templates the pen keeps, dropped entities left out.
    template <class T>
    std::vector<const T*> copied() const
    {
        std::vector<const T*> found;
        for (const CRecordingPen::Copied& copied : pen_.Copies())
            for (const cad::Entity* entity : copied.copy->Entities())
                if (const T* kept = T::cast(entity); kept && !copied.copy->IsDropped(entity))
                    found.push_back(kept);
        return found;
    }
    // The screen numbers of the copied symbols.
    std::vector<std::wstring> screenTexts() const
    {
        std::vector<std::wstring> texts;
        for (const cad::BlockReference* reference : copied<cad::BlockReference>())
            if (std::wstring text; CBlockUtil::GetAttributeValue(reference, L"设备", text))
                texts.push_back(text);
        return texts;
    }
    // The same read from the drawing a run posted to.
    std::vector<std::wstring> postedScreenTexts() const
    {
        std::vector<std::wstring> texts;
        for (const cad::ObjectId& id : entitiesOf<cad::BlockReference>()) {
            std::wstring text;
            if (CBlockUtil::GetAttributeValue(id, L"设备", text))
                texts.push_back(text);
        }
        return texts;
    }
    std::multiset<std::wstring> labels() const
    {
        const std::vector<std::wstring> texts = labelTexts(pen_);
        return {texts.begin(), texts.end()};
    }
    static bool Near(const cad::Point3d& a, const cad::Point3d& b) { return a.distanceTo(b) < 1e-6; }

    std::filesystem::path templates_;
    std::unique_ptr<CScreenTemplates> templatesRead_;
    CRecordingPen pen_;
    CGcslCatalogRun catalog_;
    Placed player_;
    std::vector<std::wstring> report_;
    int screenCount_ = 0;
};

struct RowModulesCase {
    const char* name;
    std::size_t screens;
    bool merged;
    std::vector<std::size_t> pairStarts;
    std::vector<CZHXSSubwayLayout::RowModule> modules;
};

// The rows of screens: three screens apart; four with screens 2 and 3 merged;
// a pair that begins with the last screen is that screen alone.
const RowModulesCase kRowModulesCases[] = {
    {"UnmergedRowOneModuleAScreen", 3, false, {}, {{0, 1}, {1, 1}, {2, 1}}},
    {"MergedPairInTheMiddle", 4, true, {1}, {{0, 2}, {1, 3}, {3, 4}}},
    {"PairOfTheTwoScreens", 2, true, {0}, {{0, 3}}},
    {"PairBeginningAtTheLastScreen", 3, true, {2}, {{0, 2}, {1, 2}, {2, 4}}},
    {"UnmergedRowIgnoresPairs", 2, false, {0}, {{0, 1}, {1, 1}}},
};

class RowModulesTest : public ::testing::TestWithParam<RowModulesCase> {};

TEST_P(RowModulesTest, KindsFollowTheRowAndItsPairs)
{
    std::vector<CDevice> screens(GetParam().screens);
    CMergedScreens pairs;
    for (std::size_t i = 0; i < screens.size(); ++i)
        screens[i].identity = CDeviceIdentity(L"A" + std::to_wstring(i), 1);
    for (std::size_t start : GetParam().pairStarts)
        pairs[screens[start].identity] = CDeviceIdentity(L"B", 1);
    EXPECT_EQ(CZHXSSubwayLayout::GetRowModules(screens, GetParam().merged, pairs), GetParam().modules);
}

INSTANTIATE_TEST_SUITE_P(CZHXSSubwayLayout, RowModulesTest, ::testing::ValuesIn(kRowModulesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZhxsDrawingTest, LoopsHoldingAPairStartAreMergedRows)
{
    loops(player_, {L"L1", L"L2", L"L3"});
    const std::vector<Placed> first = screens(L"L1", {10, 20}), second = screens(L"L2", {10, 20});
    const CStationModel model(devices());
    const CScreenLoops loopsFound = CZHXSSubwayLayout(model, catalog_).CollectScreenLoops({deviceOf(player_)});
    ASSERT_EQ(loopsFound.size(), 2u) << "a loop without screens is left out";
    const CMergedScreens pairs{{second[0].identity, second[1].identity}};
    // The layout's step and the command's form of it.
    for (const auto collect : {&CZHXSSubwayLayout::CollectMergedLoops, &CZHXSSubwaySystemDrawingCmd::CollectMergedLoops}) {
        std::map<CDeviceLoop, bool> flags;
        collect(loopsFound, pairs, flags);
        std::vector<bool> merged;
        for (const auto& [loop, flag] : flags)
            merged.push_back(flag);
        EXPECT_EQ(merged, (std::vector<bool>{false, true}));
    }
}

TEST_F(ZhxsDrawingTest, AnUnmergedRowChainsItsModulesAndFeedsTheFirstFromThePlayer)
{
    loops(player_, {L"L1"});
    screens(L"L1", {10, 40, 25});
    EXPECT_TRUE(draw().empty());
    EXPECT_TRUE(report_.empty());
    const double y = 3000 + 5367 / 2.0 - 5367;
    const cad::Point3d m1(kPisTestFirstModuleX, y, 0), m2(m1.x + kPisTestModuleWidth + 1725, y, 0),
        m3(m2.x + kPisTestModuleWidth + 1725, y, 0);
    EXPECT_EQ(screenTexts(), (std::vector<std::wstring>{L"S-1", L"S-2", L"S-3"}));
    // Chains 1, 2 and 3 (colours 4, 2, 3) from ports 1, 4, 9 to ports 1, 3, 8.
    const std::vector<PisDrawnLine> drawn = lines();
    ASSERT_EQ(drawn.size(), 6u);
    const struct { int from, to, colour; } chains[] = {{1, 1, 4}, {4, 3, 2}, {9, 8, 3}};
    for (const auto& [from, to] : std::vector<std::pair<cad::Point3d, cad::Point3d>>{{m1, m2}, {m2, m3}})
        for (const auto& chain : chains) {
            const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const PisDrawnLine& line) {
                return Near(line.start, PisMarkerAt(chain.from, from)) && Near(line.end, PisMarkerAt(chain.to, to)) &&
                       line.colour == chain.colour;
            });
            EXPECT_TRUE(found) << chain.from << " -> " << chain.to;
        }
    // The player's bus: port 2 in (marker 3) takes colour 3 and cable 7,
    // port 3 in (marker 8) colour 2 and cable 3, whatever order the lines
    // come in; the uplink from marker 101 reaches port 1.
    std::map<std::pair<double, double>, int> busColours;
    for (const auto& [vertices, colour] : drawnPolylines())
        busColours[{vertices.back().x, vertices.back().y}] = colour;
    EXPECT_EQ(busColours.at({PisMarkerAt(3, m1).x, PisMarkerAt(3, m1).y}), 3);
    EXPECT_EQ(busColours.at({PisMarkerAt(8, m1).x, PisMarkerAt(8, m1).y}), 2);
    EXPECT_EQ(busColours.at({PisMarkerAt(1, m1).x, PisMarkerAt(1, m1).y}), 4);
    EXPECT_EQ(busColours.size(), 3u);
    // Chains carry the difference of the routes, never negative; the labels
    // of cables 2, 5 and 6 stand at every module with 5 m.
    const std::multiset<std::wstring> found = labels();
    EXPECT_EQ(found.count(L"1*C1-30m"), 1u);
    EXPECT_EQ(found.count(L"1*C1-15m"), 1u);
    EXPECT_EQ(found.count(L"1*C4-30m"), 1u);
    EXPECT_EQ(found.count(L"1*C8-15m"), 1u);
    for (const wchar_t* fixed : {L"1*C2-5m", L"1*C5-5m", L"1*C6-5m"})
        EXPECT_EQ(found.count(fixed), 3u) << cad::toUtf8(fixed);
    EXPECT_EQ(found.count(L"1*C7-10m"), 1u);
    EXPECT_EQ(found.count(L"1*C3-10m"), 1u);
    EXPECT_EQ(found.count(L"1*C1-10m"), 1u) << "the uplink";
    EXPECT_TRUE(copied<cad::Circle>().empty()) << "the marker circles are dropped";
    EXPECT_EQ(pen_.OfType<cad::Circle>().size(), 3u) << "a quantity circle for each screen";
}

TEST_F(ZhxsDrawingTest, AMergedPairIsOneModuleAndChainThreeDetoursAboveTheModules)
{
    loops(player_, {L"L1"});
    const std::vector<Placed> placed = screens(L"L1", {10, 20, 30, 40});
    EXPECT_TRUE(draw({{placed[1].identity, placed[2].identity}}).empty());
    EXPECT_EQ(screenTexts(), (std::vector<std::wstring>{L"S-1", L"S-2", L"S-3", L"S-4"}));
    const double y = 3000 + 5041 / 2.0 - 5041;
    const cad::Point3d m1(kPisTestFirstModuleX, y, 0), m2(m1.x + kPisTestModuleWidth + 1725, y, 0),
        m3(m2.x + kPisTestModuleWidth + 1725, y, 0);
    // Kinds 2, 3, 4: chain 3 leaves port 3 out (marker 2) and reaches port 3
    // in (marker 1) through two points 500 higher.
    std::vector<cad::Point3dArray> detours(2);
    for (const auto& [vertices, colour] : drawnPolylines())
        for (std::size_t k = 0; k < 2; ++k)
            if (colour == 3 && vertices.size() == 4 && Near(vertices.front(), PisMarkerAt(2, k == 0 ? m1 : m2)))
                detours[k] = vertices;
    ASSERT_EQ(detours[0].size(), 4u);
    ASSERT_EQ(detours[1].size(), 4u);
    EXPECT_TRUE(Near(detours[0][1], PisMarkerAt(2, m1) + cad::Vector3d(0, 500, 0)));
    EXPECT_TRUE(Near(detours[0][3], PisMarkerAt(1, m2)));
    EXPECT_TRUE(Near(detours[1][3], PisMarkerAt(1, m3)));
    // The pair's module labels cable 6 for both screens; the row's first
    // module is fed on port 2 in (marker 6) and the top of a riser from
    // port 3 in, with the merged row's colours (2, then 3).
    EXPECT_EQ(labels().count(L"1*C6-5m"), 4u);
    std::map<std::pair<double, double>, int> ends;
    for (const auto& [vertices, colour] : drawnPolylines())
        ends[{vertices.back().x, vertices.back().y}] = colour;
    EXPECT_EQ(ends.at({PisMarkerAt(6, m1).x, PisMarkerAt(6, m1).y}), 2);
    EXPECT_EQ(ends.at({PisMarkerAt(1, m1).x, PisMarkerAt(1, m1).y + 500}), 3);
}

TEST_F(ZhxsDrawingTest, APairBeginningAtTheLastScreenDrawsItAlone)
{
    loops(player_, {L"L1"});
    const std::vector<Placed> placed = screens(L"L1", {10, 20, 30});
    // S-3 and S-4 are neighbours for the dialog, but S-4 is on no loop.
    const Placed outside = place(kPisTestScreen, L"S-4", true, {9000, 0, 0});
    EXPECT_EQ(draw({{placed[2].identity, outside.identity}}), std::vector<std::wstring>{L"S-3"});
    EXPECT_EQ(screenTexts(), (std::vector<std::wstring>{L"S-1", L"S-2", L"S-3"}));
}

TEST_F(ZhxsDrawingTest, AScreenWithoutRouteIsReportedAndLabelledZero)
{
    loops(player_, {L"L1"});
    const Placed screen = place(kPisTestScreen, L"S-1", true, {1000, 0, 0});
    link(screen, player_, L"L1", 1, L"RVV,3*1.5,1");
    draw();
    EXPECT_EQ(report_, std::vector<std::wstring>{L"BF-1-S-1:线缆长度获取失败."});
    EXPECT_EQ(screenTexts(), std::vector<std::wstring>{L"S-1"});
    EXPECT_EQ(labels().count(L"1*C1-0m"), 1u) << "the uplink";
}

TEST_F(ZhxsDrawingTest, TheRunWithScreensDrawsAfterTheDialogAndThePoint)
{
    loops(player_, {L"L1"});
    screens(L"L1", {10, 20});
    const std::size_t circlesBefore = entitiesOf<cad::Circle>().size();
    run(L"[dialog 276]\npress ok\n[end]\n0,0\n");
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_EQ(postedScreenTexts(), (std::vector<std::wstring>{L"S-1", L"S-2"}));
    EXPECT_EQ(entitiesOf<cad::Circle>().size(), circlesBefore + 2)
        << "a quantity circle for each screen, the templates' marker circles erased";
}

TEST_F(ZhxsDrawingTest, TheRunDrawsNothingWithoutScreensOrWithoutATemplate)
{
    loops(player_, {L"L1"});
    const std::size_t drawnBefore = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    run(L"");
    EXPECT_TRUE(printed(L"没有找到系统图设备"));

    screens(L"L1", {10});
    std::filesystem::remove(templates_ / "PIS-1.dxf");
    const std::size_t before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    run(L"[dialog 276]\npress ok\n[end]\n0,0\n[message] press ok\n");
    const std::vector<std::wstring> shown = LinkDialogSupport::MessagesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(L"模版文件\"", 0), 0u);
    EXPECT_NE(shown[0].find(L"PIS-1.dwg\"缺失,请确认."), std::wstring::npos);
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(), before);
    EXPECT_EQ(before, drawnBefore + 1) << "only the screen was added";
}

// The module template of the kind copied to the point at scale 1, its
// marker circles dropped; a kind whose template was not read gives a module
// without entities.
TEST_F(ZhxsDrawingTest, AScreenModuleIsTheCopyOfItsKindsTemplateAtThePoint)
{
    CScreenTemplates templates(cad::fromFsPath(templates_) + L"/");
    ASSERT_EQ(templates.Load({3}), L"");
    const CScreenModule module = CZHXSSubwayLayout::InsertScreenModule(3, {100, 200, 0}, templates, pen_);
    EXPECT_EQ(module.GetKind(), 3);
    EXPECT_DOUBLE_EQ(module.GetWidth(), kPisTestModuleWidth);
    EXPECT_TRUE(Near(module.GetRolePoint(CScreenModule::Role::port1), PisMarkerAt(11, {100, 200, 0})))
        << "kind 3 reads port 1 at marker 11";
    ASSERT_EQ(pen_.Copies().size(), 1u);
    EXPECT_EQ(copied<cad::BlockReference>().size(), 2u) << "the pair's two screens";
    EXPECT_TRUE(copied<cad::Circle>().empty());
    std::vector<cad::Point3dArray> outlines;
    for (const cad::Polyline* outline : copied<cad::Polyline>()) {
        outlines.emplace_back();
        CPolylineUtil::GetVerts(outline, outlines.back());
    }
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_TRUE(Near(outlines[0].front(), {100, 200, 0}));

    const CScreenModule unread = CZHXSSubwayLayout::InsertScreenModule(1, {0, 0, 0}, templates, pen_);
    EXPECT_TRUE(unread.GetEntities().empty());
    EXPECT_EQ(pen_.Copies().size(), 1u);
}

// The command's own insertion: the whole template of the kind from the
// templates' folder, markers and all, its entities' ids out.
TEST_F(ZhxsDrawingTest, TheCommandInsertsAScreenModuleTemplateWithItsMarkers)
{
    const CZHXSSubwaySystemDrawingCmd command;
    cad::ObjectIdArray ids{cad::ObjectId()};
    ASSERT_TRUE(command.InsertScreenModule(3, {100, 200, 0}, ids));
    ASSERT_EQ(ids.size(), 1u + 11u + 2u) << "the outline, eleven markers and the pair's two screens";
    {
        cad::ObjectGuard<cad::Polyline> outline(ids[0], cad::OpenMode::forRead);
        ASSERT_TRUE(outline);
        cad::Point3dArray vertices;
        CPolylineUtil::GetVerts(outline.object(), vertices);
        EXPECT_TRUE(Near(vertices.front(), {100, 200, 0}));
    }
    cad::ObjectGuard<cad::Circle> firstMarker(ids[1], cad::OpenMode::forRead);
    ASSERT_TRUE(firstMarker);
    EXPECT_TRUE(Near(firstMarker->center(), PisMarkerAt(1, {100, 200, 0})));
    firstMarker.close();

    std::filesystem::remove(templates_ / "PIS-1.dxf");
    EXPECT_FALSE(command.InsertScreenModule(1, {0, 0, 0}, ids));
    EXPECT_TRUE(ids.empty());
}

// The main template, markers and all, at the point: its outline first.
TEST_F(ZhxsDrawingTest, TheCommandInsertsTheMainTemplateWithItsMarkers)
{
    const CZHXSSubwaySystemDrawingCmd command;
    cad::ObjectIdArray ids;
    ASSERT_TRUE(command.InsertTemplate({100, 200, 0}, ids));
    ASSERT_EQ(ids.size(), 1u + 2u) << "the outline and markers 1 and 101";
    cad::ObjectGuard<cad::Polyline> outline(ids[0], cad::OpenMode::forRead);
    ASSERT_TRUE(outline);
    cad::Point3dArray vertices;
    CPolylineUtil::GetVerts(outline.object(), vertices);
    EXPECT_TRUE(Near(vertices.front(), {100, 200 - 6000, 0}));
    outline.close();
    cad::ObjectGuard<cad::Circle> marker(ids[1], cad::OpenMode::forRead);
    ASSERT_TRUE(marker);
    EXPECT_TRUE(Near(marker->center(), {100 + 3900, 200 - 1000, 0}));
}

// A cable label posted on the drawing's layer at the point: an item per
// cable of the text, each with the sub-system and the length given.
TEST_F(ZhxsDrawingTest, TheCommandsCableTextLabelListsTheTextsCables)
{
    // The run makes the layer before it draws.
    CStationDrawingFrame::CreateLayer(CZHXSSubwayLayout::kLayer);
    CZHXSSubwaySystemDrawingCmd::AddCableTextLabel({10, 20, 0}, L"RVV,3*1.5,2;SYV,75-5,1", L"综合显示", 5.0);
    const std::vector<cad::ObjectId> labels = entitiesOf<OstrelWcDimension>();
    ASSERT_EQ(labels.size(), 1u);
    cad::ObjectGuard<OstrelWcDimension> label(labels[0], cad::OpenMode::forRead);
    EXPECT_EQ(label->layer(), CZHXSSubwayLayout::kLayer);
    std::vector<CDimensionItem> items;
    label->GetAllDimensionItems(items);
    ASSERT_EQ(items.size(), 2u);
    const std::vector<std::wstring> specs{L"3*1.5", L"75-5"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].m_strSpec, specs[i]);
        EXPECT_EQ(items[i].m_strSubSystemName, L"综合显示");
        EXPECT_DOUBLE_EQ(items[i].m_dLength, 5.0);
    }
}

// The command's step with the players and the model it is given: the
// dialog, the point and the rows posted; without screens only the notice.
TEST_F(ZhxsDrawingTest, TheCommandsScreenRowsStepDrawsThePlayersRows)
{
    loops(player_, {L"L1"});
    const CZHXSSubwaySystemDrawingCmd command;
    const std::vector<CDevice> players{deviceOf(player_)};
    {
        const CStationModel empty(devices());
        command.DrawScreenRows(players, empty, topology_, report_);
    }
    EXPECT_TRUE(printed(L"没有找到系统图设备"));
    EXPECT_TRUE(postedScreenTexts().empty());

    screens(L"L1", {10, 20});
    answers(L"[dialog 276]\npress ok\n[end]\n0,0\n");
    const CStationModel model(devices());
    command.DrawScreenRows(players, model, topology_, report_);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_EQ(postedScreenTexts(), (std::vector<std::wstring>{L"S-1", L"S-2"}));
    EXPECT_TRUE(report_.empty());
}

} // namespace
