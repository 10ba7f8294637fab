#include "main/railsys/CRuQinBaoJingLayout.h"
#include "main/railsys/CRuQinBaoJingRailwaySystemDrawingCmd.h"
#include "main/topology/CStationModel.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "main/railsys/RailwayDrawingTestSupport.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/LinkDialogTestSupport.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "host/database/Dictionary.h"
#include "host/database/entities/Polyline.h"
#include "host/ui/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

using Layout = CRuQinBaoJingLayout;

// The station drawing (information scale 1) with the library's host and
// zone-module drawings, an alarm host, and terminals of named kinds whose
// symbols are circles as wide as asked. The layout draws into a recording.
class RuQinBaoJingTest : public RailwayDrawingTest {
protected:
    void SetUp() override
    {
        RailwayDrawingTest::SetUp();
        const std::filesystem::path folder = cad::fsPath(CAppDirectoryUtility::GetBlockDirectory() + L"入侵报警");
        std::filesystem::create_directories(folder);
        // The host is a 2000 x 1000 box centred on its base point.
        writeBlockFile(folder / "报警控制主机.dxf", [] {
            auto* box = new cad::Polyline();
            const cad::Point2d corners[] = {{-1000, -500}, {1000, -500}, {1000, 500}, {-1000, 500}};
            for (unsigned i = 0; i < 4; ++i)
                box->addVertexAt(i, corners[i]);
            box->setClosed(true);
            return box;
        });
        writeBlockFile(folder / "防区模块.dxf",
                       [] { return new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 100); });
        host_ = kind(Layout::kHostType, L"报警控制主机", 1301, {-5000, -5000, 0});
        // The same shapes as the library's drawings, for the layout.
        auto* hostBox = new cad::Polyline();
        const cad::Point2d corners[] = {{-1000, -500}, {1000, -500}, {1000, 500}, {-1000, 500}};
        for (unsigned i = 0; i < 4; ++i)
            hostBox->addVertexAt(i, corners[i]);
        hostBox->setClosed(true);
        setting_.hostBlockId = CBlockUtil::AddBlockDef(L"主机", {hostBox}, db());
        setting_.zoneModuleBlockId =
            CBlockUtil::AddBlockDef(L"防区", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 100)}, db());
        // The catalogue of the cable labels, as a run refreshes it.
        UseProjectDatabase("INSERT INTO Cable (Name, MaterialName, Spec, Unit, Enabled) VALUES "
                           "('信号线', '信号线', 'RVV-4x1.0', 'm', 'Y');");
        CCableDbUtil::RefreshCableCache();
    }

    template <class MakeEntity>
    static void writeBlockFile(const std::filesystem::path& path, MakeEntity make)
    {
        cad::Database drawing(true, false);
        addToModelSpace(&drawing, make());
        ASSERT_EQ(drawing.saveAs(cad::fromFsPath(path)), cad::Status::ok);
    }

    // A device of the library device (id) with that name, its symbol a
    // block of its name and size.
    Placed kind(int type, const std::wstring& name, int deviceId, const cad::Point3d& at, double size = 600)
    {
        const Placed placed = place(type, name, type != Layout::kHostType, at, size);
        {
            cad::ObjectGuard<OstrelRDDevice> entity(placed.entityId, cad::OpenMode::forWrite);
            entity->Set(blockOf(name + L"_" + std::to_wstring(static_cast<int>(size)), size), at, cad::Scale3d(1.0),
                        0.0);
        }
        std::vector<CDevice> held;
        EXPECT_TRUE(OstrelDeviceCollection::GetDevices(placed.entityId, held));
        held.front().Name = name;
        held.front().DeviceID = deviceId;
        EXPECT_TRUE(OstrelDeviceCollection::SetDevices(placed.entityId, held));
        return placed;
    }
    // Linked to the host directly, with one cable over the route length.
    Placed terminal(int type, const std::wstring& name, int deviceId, const cad::Point3d& at, double length = 10,
                    double size = 600)
    {
        const Placed placed = kind(type, name, deviceId, at, size);
        link(placed, host_, L"", ++links_, L"信号线,RVV-4x1.0,1", length);
        return placed;
    }
    Placed keyboard(const cad::Point3d& at) { return terminal(Layout::kKeyboardType, L"分控键盘", 1303, at); }
    Placed detector(const wchar_t* name, int deviceId, const cad::Point3d& at, double length = 10)
    {
        return terminal(Layout::kDetectorType, name, deviceId, at, length);
    }

    static Layout layout() { return Layout(CStationModel::ReadWorkingDrawingInRooms()); }

    // The layout's reading up to its drawing.
    struct Read {
        std::vector<CRuQinBaoJingItem> keyboards, detectors;
        std::vector<CDevice> skipped;
    };
    Read read(const Layout& layout)
    {
        const std::optional<CDevice> host = layout.FindHost();
        EXPECT_TRUE(host);
        Read result;
        EXPECT_EQ(layout.ReadItems(*host, topology_, result.keyboards, result.detectors, result.skipped),
                  Layout::Refusal::none);
        return result;
    }
    // The drawing at the origin into the recording; the layout's reading.
    Read draw(int perColumn)
    {
        const Layout station = layout();
        Read items = read(station);
        setting_.nPerColumn = perColumn;
        station.DrawSystem(deviceOf(host_), items.keyboards, items.detectors, setting_, pen_);
        return items;
    }
    // The command run on the drawing saved with its topology, its dialogs
    // answered by the script.
    void runCommand(const std::wstring& script)
    {
        CRuQinBaoJingRailwaySystemDrawingCmd command;
        runCommand(script, command);
    }
    void runCommand(const std::wstring& script, CRuQinBaoJingRailwaySystemDrawingCmd& command)
    {
        const std::filesystem::path folder = LinkDialogSupport::ScratchFolder();
        ASSERT_TRUE(topology_.SaveToFile(cad::fromFsPath(folder / "plan.tpg")));
        doc_->setFileName(cad::fromFsPath(folder / "plan.dxf"), true);
        const std::filesystem::path resources = LinkDialogSupport::SourcePath("resources/OstrelWeakCurrent_x64");
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFiles(
            L"OstrelWeakCurrent_x64", {resources / "OstrelWeakCurrent_x64.rc.json",
                                       resources / "OstrelWeakCurrent_x64.sysdwgdialogs.rc.json"}));
        answers(script);
        command.Execute();
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
        std::filesystem::remove_all(folder);
    }

    template <class T>
    std::vector<const T*> drawn() const
    {
        return pen_.OfType<T>();
    }

    struct Symbol {
        cad::Point3d at;
        double quantity = 0;
        std::size_t sources = 0;
    };
    // The drawn references of a plan device's block, in drawing order.
    std::vector<Symbol> symbolsOf(const Placed& device) const
    {
        const cad::ObjectId block = OstrelRDDevice::GetBlkDefId(device.entityId);
        std::vector<Symbol> found;
        for (const cad::BlockReference* reference : drawn<cad::BlockReference>()) {
            if (reference->blockTableRecord() != block)
                continue;
            std::vector<CGcslItem> items;
            std::vector<CDeviceIdentity> sources;
            CGcslXDataUtil::GetGcslItems(reference, items);
            CSystemDrawingUtil::GetSourceIdentityXData(reference, sources);
            found.push_back({reference->position(), items.empty() ? 0.0 : items.front().m_dQuantity, sources.size()});
        }
        return found;
    }
    std::vector<std::wstring> texts() const
    {
        std::vector<std::wstring> found;
        for (const cad::Text* text : drawn<cad::Text>())
            found.push_back(text->textString());
        return found;
    }
    std::vector<std::wstring> drawnLabelTexts() const
    {
        std::vector<std::wstring> found;
        for (const OstrelWcDimension* label : drawn<OstrelWcDimension>()) {
            std::vector<CDimensionItem> items;
            label->GetAllDimensionItems(items);
            std::wstring lines;
            for (const CDimensionItem& item : items)
                lines += (lines.empty() ? L"" : L"|") + item.GetText();
            found.push_back(lines);
        }
        return found;
    }

    Placed host_;
    int links_ = 0;
    Layout::Setting setting_;
    CRecordingPen pen_;
};

struct RuQinGroupCase {
    const char* name;
    int type;
    bool inRoom;
    std::vector<double> quantities;
    bool countTexts;
};

void PrintTo(const RuQinGroupCase& c, std::ostream* os) { *os << c.name; }

class RuQinGroupTest : public RuQinBaoJingTest, public ::testing::WithParamInterface<RuQinGroupCase> {};

// Equal devices of one named room are one symbol for all of them; alarm
// buttons also show their count beside the symbol and "*1" at the zone
// module. Devices in no room stand alone, each labelled with its own link.
TEST_P(RuQinGroupTest, EqualDevicesOfOneRoomAreOneSymbolCountingThemAll)
{
    const RuQinGroupCase& c = GetParam();
    if (c.inRoom)
        addRoom(L"站台", 0, 0, 10000, 10000);
    std::vector<Placed> placed;
    for (int i = 0; i < 3; ++i)
        placed.push_back(terminal(c.type, L"探测器", 1305, {1000.0 + 1000 * i, 1000, 0}, 10.0 * (i + 1)));
    draw(7);
    const std::vector<Symbol> symbols = symbolsOf(placed.front());
    ASSERT_EQ(symbols.size(), c.quantities.size());
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        EXPECT_EQ(symbols[i].quantity, c.quantities[i]);
        EXPECT_EQ(symbols[i].sources, static_cast<std::size_t>(c.quantities[i]));
    }
    const std::vector<std::wstring> all = texts();
    EXPECT_EQ(std::count(all.begin(), all.end(), L"*3"), c.countTexts ? 1 : 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), L"*1"), c.countTexts ? 1 : 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), L"防区模块"), static_cast<long>(symbols.size()));
    std::vector<std::wstring> labels = drawnLabelTexts();
    std::sort(labels.begin(), labels.end());
    if (c.inRoom)
        EXPECT_EQ(labels, std::vector<std::wstring>{L"1*RVV-4x1.0-30m"}) << "the room's last link";
    else
        EXPECT_EQ(labels,
                  (std::vector<std::wstring>{L"1*RVV-4x1.0-10m", L"1*RVV-4x1.0-20m", L"1*RVV-4x1.0-30m"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RuQinGroupTest,
    ::testing::Values(RuQinGroupCase{"detectors_in_a_room", Layout::kDetectorType, true, {3}, false},
                      RuQinGroupCase{"alarm_buttons_in_a_room", Layout::kAlarmButtonType, true, {3}, true},
                      RuQinGroupCase{"detectors_in_no_room", Layout::kDetectorType, false, {1, 1, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A group is matched by its first device's room and library device; a
// group whose first device is gone from the drawing is left out, and a
// group no item matches gives nothing.
TEST_F(RuQinBaoJingTest, MatchGroupsKeepsTheGroupsSomeItemMatches)
{
    addRoom(L"站台", 0, 0, 10000, 10000);
    const Placed a = detector(L"双鉴探测器", 1305, {1000, 1000, 0}, 10);
    const Placed b = detector(L"双鉴探测器", 1305, {2000, 1000, 0}, 20);
    const Placed other = detector(L"玻璃破碎探测器", 1307, {3000, 1000, 0}, 30);
    const Layout station = layout();
    const std::optional<CDevice> host = station.FindHost();
    ASSERT_TRUE(host);
    std::vector<CRuQinBaoJingItem> keyboards, detectors;
    std::vector<CRuQinBaoJingGroup> groups;
    std::vector<CDevice> skipped;
    ASSERT_EQ(station.ReadLinks(*host, topology_, keyboards, detectors, groups, skipped), Layout::Refusal::none);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].m_identities, (std::vector<CDeviceIdentity>{a.identity, b.identity}));
    EXPECT_EQ(groups[0].m_strRoomName, L"站台");

    CRuQinBaoJingGroup gone;
    gone.m_identities = {CDeviceIdentity(L"FFFFF", 1)};
    gone.m_strRoomName = L"站台";
    groups.insert(groups.begin() + 1, gone);
    std::vector<CRuQinBaoJingItem> matched;
    station.MatchGroups(groups, detectors, matched);
    ASSERT_EQ(matched.size(), 2u);
    EXPECT_EQ(matched[0].m_link.childDeviceIdentity, b.identity) << "a later match replaces an earlier one";
    EXPECT_EQ(matched[0].m_dLength, 20);
    EXPECT_EQ(matched[0].m_group.m_identities.size(), 2u);
    EXPECT_EQ(matched[1].m_link.childDeviceIdentity, other.identity);

    matched.clear();
    station.MatchGroups(groups, keyboards, matched);
    EXPECT_TRUE(matched.empty());
}

struct RuQinColumnCase {
    const char* name;
    int perColumn;
    // Column (0-based) and row of the second keyboard and of the lone
    // detector.
    std::pair<int, int> k2, e;
};

void PrintTo(const RuQinColumnCase& c, std::ostream* os) { *os << c.name; }

class RuQinColumnTest : public RuQinBaoJingTest, public ::testing::WithParamInterface<RuQinColumnCase> {};

// A keyboard block (the keyboard and the detector groups of its room) never
// breaks across columns; detector groups whose room has no keyboard come
// after all keyboard blocks, whatever their link order; a column starts 8
// symbol widths right, at the insertion point's level.
TEST_P(RuQinColumnTest, ColumnsChangeOnlyAfterAWholeKeyboardBlock)
{
    const RuQinColumnCase& c = GetParam();
    addRoom(L"A", 0, 0, 10000, 10000);
    addRoom(L"B", 20000, 0, 30000, 10000);
    addRoom(L"C", 40000, 0, 50000, 10000);
    const Placed e = detector(L"E", 1, {25000, 1000, 0});
    const Placed k = keyboard({1000, 1000, 0});
    const Placed d1 = detector(L"D1", 2, {2000, 1000, 0}), d2 = detector(L"D2", 3, {3000, 1000, 0}),
                 d3 = detector(L"D3", 4, {4000, 1000, 0});
    keyboard({45000, 1000, 0});
    draw(c.perColumn);
    const Layout station = layout();
    const double w = station.DeviceWidth(), pitch = station.RowPitch();
    ASSERT_EQ(w, 600);
    ASSERT_EQ(pitch, 1000);
    const auto at = [&](int column, int row) { return cad::Point3d(8 * w * (column + 1), -pitch * row, 0); };
    const std::vector<Symbol> keyboards = symbolsOf(k);
    ASSERT_EQ(keyboards.size(), 2u) << "one group per keyboard: the two are in different rooms";
    EXPECT_EQ(keyboards[0].at, at(0, 0));
    EXPECT_EQ(symbolsOf(d1).front().at, at(0, 1));
    EXPECT_EQ(symbolsOf(d2).front().at, at(0, 2));
    EXPECT_EQ(symbolsOf(d3).front().at, at(0, 3));
    EXPECT_EQ(keyboards[1].at, at(c.k2.first, c.k2.second));
    EXPECT_EQ(symbolsOf(e).front().at, at(c.e.first, c.e.second));
    // No bus runs on past the last column, even when its last block filled
    // it.
    const double lastColumn = at(std::max(c.k2.first, c.e.first), 0).x;
    for (const cad::Polyline* line : drawn<cad::Polyline>()) {
        for (unsigned i = 0; i < line->numVerts(); ++i) {
            cad::Point2d vertex;
            line->getPointAt(i, vertex);
            EXPECT_LE(vertex.x, lastColumn);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PerColumn, RuQinColumnTest,
                         ::testing::Values(RuQinColumnCase{"two", 2, {1, 0}, {1, 1}},
                                           RuQinColumnCase{"five", 5, {0, 4}, {1, 0}},
                                           RuQinColumnCase{"nine", 9, {0, 4}, {0, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two keyboards of one room: the room's detector group follows the first
// and is not drawn again.
TEST_F(RuQinBaoJingTest, ADetectorGroupIsDrawnOnceAfterTheFirstKeyboardOfItsRoom)
{
    addRoom(L"A", 0, 0, 10000, 10000);
    const Placed k1 = keyboard({1000, 1000, 0});
    keyboard({2000, 1000, 0});
    const Placed d = detector(L"D", 2, {3000, 1000, 0});
    draw(7);
    const std::vector<Symbol> keyboards = symbolsOf(k1);
    ASSERT_EQ(keyboards.size(), 1u) << "two equal keyboards of one room are one group";
    EXPECT_EQ(keyboards[0].quantity, 2);
    ASSERT_EQ(symbolsOf(d).size(), 1u);
    EXPECT_EQ(symbolsOf(d).front().at, cad::Point3d(4800, -1000, 0));
}

// The pitch follows the tallest symbol of any keyboard, detector or alarm
// button of the drawing.
TEST_F(RuQinBaoJingTest, TheRowPitchIsOneAndAHalfSymbolHeightsButAtLeast1000)
{
    for (const auto& [size, pitch] : {std::pair{600.0, 1000.0}, std::pair{1000.0, 1500.0}}) {
        SCOPED_TRACE(size);
        terminal(Layout::kDetectorType, L"D", 2, {1000, 1000, 0}, 10, size);
        const Layout station = layout();
        EXPECT_EQ(station.DeviceHeight(), size);
        EXPECT_EQ(station.RowPitch(), pitch);
    }
}

// Devices linked to the host but none of them drawable: the host alone, and
// each of them left out by name.
TEST_F(RuQinBaoJingTest, OnlyTheHostIsDrawnWhenNoLinkedDeviceIsATerminalKind)
{
    terminal(6005, L"8防区扩展模块", 1304, {1000, 1000, 0});
    const Read read = draw(7);
    ASSERT_EQ(read.skipped.size(), 1u);
    EXPECT_EQ(read.skipped.front().DeviceTypeID, 6005);
    EXPECT_EQ(read.skipped.front().Name, L"8防区扩展模块");
    ASSERT_EQ(drawn<cad::BlockReference>().size(), 1u) << "the host";
    EXPECT_EQ(drawn<cad::BlockReference>().front()->blockTableRecord(), setting_.hostBlockId);
    EXPECT_TRUE(drawn<cad::Polyline>().empty()) << "no bus without a keyboard or detector";
}

// The command names every device it leaves out on the command line.
TEST_F(RuQinBaoJingTest, TheCommandNamesTheDevicesLeftOut)
{
    terminal(6005, L"8防区扩展模块", 1304, {1000, 1000, 0});
    runCommand(L"[dialog 272]\npress cancel\n[end]\n");
    EXPECT_TRUE(printed(L"发现未考虑的类型6005, 名称:8防区扩展模块,将不会添加到系统图中"));
}

// Each refusal in turn as the drawing is furnished: the host alone, a link
// without cables, a second host.
TEST_F(RuQinBaoJingTest, RefusalsBeforeDrawing)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const wchar_t* box;
    };
    const Case cases[] = {
        {"nothing linked", [] {}, L"请以星形连接方式连接所有终端设备."},
        {"a link without cables",
         [this] {
             keyboard({1000, 1000, 0});
             link(kind(Layout::kDetectorType, L"D", 2, {0, 0, 0}), host_, L"", 9);
         },
         L"请先设置连接信息后再继续"},
        {"two hosts", [this] { kind(Layout::kHostType, L"主机", 1301, {0, 0, 0}); },
         L"本图应当有且只有一个报警控制主机."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        cad::UiDriver::current().clearTranscript();
        runCommand(L"");
        EXPECT_FALSE(printed(L"指定系统图的插入点"));
        const std::vector<std::wstring> boxes = ShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes.front().find(c.box), std::wstring::npos);
    }
}

// Without a scale record nothing is asked: the message, then SetDwgScale
// for the host; the drawing's layer is not made.
TEST_F(RuQinBaoJingTest, WithoutADrawingScaleOnlyTheMessageAndSetDwgScale)
{
    keyboard({1000, 1000, 0});
    {
        cad::ObjectGuard<cad::Dictionary> nod(db()->namedObjectsDictionaryId(), cad::OpenMode::forWrite);
        ASSERT_EQ(nod->remove(L"DWG_SCALE"), cad::Status::ok);
    }
    cad::UiDriver::current().clearTranscript();
    answers(L"0,0\n");
    CRuQinBaoJingRailwaySystemDrawingCmd().Execute();
    EXPECT_TRUE(printed(L"绘图比例未设置,请设置绘图比例后重试."));
    EXPECT_EQ(cad::CommandLine::instance().read(true).text, L"SetDwgScale");
    EXPECT_TRUE(cad::UiDriver::current().transcript().empty()) << "no dialog, no message box";
    EXPECT_FALSE(printed(L"指定系统图的插入点"));
    EXPECT_TRUE(CLayerUtil::GetLayerId(L"入侵报警系统图", db()).isNull());
}

TEST_F(RuQinBaoJingTest, AMissingBlockFileIsNamedAndNothingIsDrawn)
{
    keyboard({1000, 1000, 0});
    const std::filesystem::path file =
        cad::fsPath(CAppDirectoryUtility::GetBlockDirectory() + L"入侵报警") / "防区模块.dxf";
    std::filesystem::remove(file);
    cad::UiDriver::current().clearTranscript();
    runCommand(L"[dialog 272]\npress ok\n[end]\n0,0\n");
    EXPECT_TRUE(printed(L"指定系统图的插入点"));
    EXPECT_TRUE(entitiesOf<cad::Text>().empty());
    const std::vector<std::wstring> boxes = ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes.front().find(L"防区模块图块文件\""), std::wstring::npos);
    EXPECT_NE(boxes.front().find(L"防区模块.dwg\"缺失,请确认."), std::wstring::npos);
}

// The command's step after its run has read the drawing (the column
// dialog cancelled): the detector groups posted in columns of the number
// given, the host drawn from the run's settings.
TEST_F(RuQinBaoJingTest, TheCommandsDrawSystemPostsTheGroupsInColumnsOfTheNumberGiven)
{
    const Placed first = detector(L"红外探测器", 1305, {1000, 1000, 0});
    detector(L"红外探测器", 1305, {2000, 1000, 0});
    detector(L"红外探测器", 1305, {3000, 1000, 0});
    CRuQinBaoJingRailwaySystemDrawingCmd command;
    runCommand(L"[dialog 272]\npress cancel\n[end]\n", command);
    const cad::ObjectId symbol = OstrelRDDevice::GetBlkDefId(first.entityId);
    const auto postedSymbols = [&] {
        std::vector<cad::Point3d> found;
        for (const cad::ObjectId& id : entitiesOf<cad::BlockReference>()) {
            cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
            if (reference->blockTableRecord() == symbol)
                found.push_back(reference->position());
        }
        return found;
    };
    EXPECT_TRUE(postedSymbols().empty());

    Read items = read(layout());
    command.DrawSystem(deviceOf(host_), items.keyboards, items.detectors, 2);
    const std::vector<cad::Point3d> symbols = postedSymbols();
    ASSERT_EQ(symbols.size(), 3u) << "three groups: the detectors stand in no room";
    EXPECT_DOUBLE_EQ(symbols[1].x, symbols[0].x) << "two a column";
    EXPECT_GT(symbols[2].x, symbols[1].x) << "the third opens the next column";
}

} // namespace
