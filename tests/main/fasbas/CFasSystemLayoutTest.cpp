// The FAS system drawing's layout: devices merged into items, the capacity
// of loops and controllers, and the boxes, loops, feeds and the telephone
// tree drawn into a recording pen.
#include "main/fasbas/CFASSystemDrawingCmd.h"
#include "main/fasbas/CFasSystemLayout.h"

#include "main/fasbas/FasDrawingTestSupport.h"
#include "main/topology/CStationModel.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The drawing's measures, as its rule gives them. The top row stands on
// the insertion point: the 24V box first, then the FACP boxes, then the
// telephone host's box.
constexpr double kBoxHeight = 2198;
constexpr double kSupplyBoxWidth = 5639;
constexpr double kPhoneHostBoxWidth = 4508;
constexpr double kMinFacpBoxWidth = 10000;
constexpr double kBoxLineWidth = 30;
// A FACP's loops: the first riser from the box's upper-left corner, the
// loops nested, each a band from its top run down to its return run.
constexpr double kFirstRiserOffset = 409;
constexpr double kRiserToReturnLeg = 973;
constexpr double kReturnLegToNextRiser = 783;
constexpr double kRiserPitch = kRiserToReturnLeg + kReturnLegToNextRiser;
constexpr double kTopHeight = 10064;
constexpr double kLoopBandHeight = 1256;
// Also the clearance of the feeds.
constexpr double kLoopGap = 986;
constexpr double kFirstItemOffset = 1764;
constexpr double kItemPitch = 1629;
// The telephone line above the boxes, the telephone tree's rise over its
// host and its step per loop.
constexpr double kPhoneLineRise = 1617;
constexpr double kPhoneRise = 3085;
constexpr double kPhoneLoopPitch = 1128;
// The test's device symbols are circles this wide.
constexpr double kSymbolSize = 100;

CDevice NumberedFas(const std::wstring& number, int type = 2)
{
    CDevice device;
    device.Name = L"设备" + number;
    device.DeviceTypeID = type;
    device.identity = CDeviceIdentity(L"A" + std::to_wstring(number.size()), static_cast<int>(number.back()));
    std::wstring prefix;
    int value = 0;
    if (CFasSystemLayout::SplitNumber(number, prefix, value)) {
        const std::size_t digits = number.size() - prefix.size();
        device.number = CDeviceNumber(prefix, value, static_cast<int>(digits), L"");
    } else {
        device.number.prefix = number;
        device.number.SetCustom();
    }
    return device;
}

} // namespace

TEST(CFasSystemLayoutMergeTest, DevicesWithConsecutiveNumbersBecomeOneItemWhenAsked)
{
    struct Case {
        const char* name;
        bool merge;
        std::vector<CDevice> devices;
        std::vector<std::wstring> labels;
        std::vector<int> counts;
    };
    const CDevice box = NumberedFas(L"M4", CFasSystemLayout::kModuleBoxType);
    const Case cases[] = {
        {"a run and a stranger", true, {NumberedFas(L"A1"), NumberedFas(L"A2"), NumberedFas(L"A3"), NumberedFas(L"B7")},
         {L"A1~3", L"B7"}, {3, 1}},
        {"answer No keeps every device", false, {NumberedFas(L"A1"), NumberedFas(L"A2"), NumberedFas(L"A3"), NumberedFas(L"B7")},
         {L"A1", L"A2", L"A3", L"B7"}, {1, 1, 1, 1}},
        {"a module box closes the run it ends", true, {NumberedFas(L"M3"), box, NumberedFas(L"M5")}, {L"M3~4", L"M5"},
         {2, 1}},
        {"a number without digits reads as 0", true, {NumberedFas(L"SW"), NumberedFas(L"SW1")}, {L"SW0", L"SW1"}, {1, 1}},
        {"and does not follow one", true, {NumberedFas(L"SW1"), NumberedFas(L"SW")}, {L"SW1", L"SW0"}, {1, 1}},
        {"leading zeros are dropped", true, {NumberedFas(L"A05"), NumberedFas(L"A06"), NumberedFas(L"a07")}, {L"a5~7"}, {3}},
        {"prefixes compare ignoring case", true, {NumberedFas(L"x9"), NumberedFas(L"X10")}, {L"X9~10"}, {2}},
        {"answer No gives the whole text and 0", false, {NumberedFas(L"IBP")}, {L"IBP0"}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CFasSysDwgItem> items{CFasSysDwgItem()};
        std::vector<std::wstring> report;
        CFasSystemLayout::MergeDevicesByNumber(c.devices, c.merge, items, report);
        std::vector<std::wstring> labels;
        std::vector<int> counts;
        for (const CFasSysDwgItem& item : items) {
            labels.push_back(item.Label);
            counts.push_back(item.Count);
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(counts, c.counts);
    }
    // The closing device stands for the item.
    std::vector<CFasSysDwgItem> items;
    std::vector<std::wstring> report;
    const std::vector<CDevice> run{NumberedFas(L"A1"), NumberedFas(L"A2"), NumberedFas(L"A3")};
    CFasSystemLayout::MergeDevicesByNumber(run, true, items, report);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Identity, run[2].identity);
    EXPECT_EQ(items[0].Name, run[2].Name);
}

using CFasSystemDrawingCmdTest = FasDrawingTest;

// The command merges as its run was answered (the point cancelled, so
// nothing is drawn) and prints the labels; its number split is the layout's.
TEST_F(CFasSystemDrawingCmdTest, TheCommandMergesAsItsRunWasAnswered)
{
    const std::vector<CDevice> run{NumberedFas(L"A1"), NumberedFas(L"A2"), NumberedFas(L"A3")};
    struct Case {
        const wchar_t* answer;
        std::size_t items;
    };
    for (const Case& c : {Case{L"Y", 1}, Case{L"N", 3}}) {
        answers(std::wstring(c.answer) + L"\n*cancel*\n");
        CFASSystemDrawingCmd command;
        command.Execute();
        std::vector<CFasSysDwgItem> items;
        command.MergeDevicesByNumber(run, items);
        EXPECT_EQ(items.size(), c.items) << c.answer;
    }
    EXPECT_TRUE(printed(L"A1~3"));
    std::wstring prefix;
    int number = 0;
    EXPECT_TRUE(CFASSystemDrawingCmd::SplitNumber(L"SD-012", prefix, number));
    EXPECT_EQ(prefix, L"SD-");
    EXPECT_EQ(number, 12);
    EXPECT_FALSE(CFASSystemDrawingCmd::SplitNumber(L"IBP", prefix, number));
    EXPECT_EQ(prefix, L"IBP");
    EXPECT_EQ(number, 0);
}

// A block is looked up once per run: its extents are those of its one
// reference, none when it has several or none.
TEST_F(CFasSystemDrawingCmdTest, ABlocksExtentsAreTakenFromItsOnlyReferenceOnce)
{
    const auto square = [] { return std::vector<cad::Entity*>{new cad::Line({0, 0, 0}, {100, 100, 0})}; };
    const cad::ObjectId once = CBlockUtil::AddBlockDef(L"ONCE", square(), db());
    const cad::ObjectId twice = CBlockUtil::AddBlockDef(L"TWICE", square(), db());
    CBlockUtil::InsertBlockRef(once, {1000, 2000, 0}, 0.0, nullptr, db());
    CBlockUtil::InsertBlockRef(twice, {0, 0, 0}, 0.0, nullptr, db());
    CBlockUtil::InsertBlockRef(twice, {500, 0, 0}, 0.0, nullptr, db());
    CFASSystemDrawingCmd command;
    EXPECT_EQ(command.FindBlockExtents(L"ONCE"), 0);
    EXPECT_EQ(command.FindBlockExtents(L"TWICE"), 1);
    EXPECT_EQ(command.FindBlockExtents(L"NONE"), 2);
    EXPECT_EQ(command.FindBlockExtents(L"ONCE"), 0) << "a listed name is not added again";
    const auto& list = command.GetBlockExtents();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].found);
    EXPECT_NEAR(list[0].extents.minPoint().x, 1000, 1e-9);
    EXPECT_NEAR(list[0].extents.maxPoint().y, 2100, 1e-9);
    EXPECT_FALSE(list[1].found);
    EXPECT_FALSE(list[2].found);
}

TEST_F(CFasSystemDrawingCmdTest, ALoopsChildrenAreCountedBelowTheIdentityGiven)
{
    const CDeviceIdentity facp = AddFas(L"火灾报警控制器", CFasSystemLayout::kFacpType, L"FACP", 1);
    AddDetectors(facp, L"L1", 3);
    AddDetectors(facp, L"L2", 1, L"E");
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    const std::wstring text = facp.ToString();
    EXPECT_EQ(CFASSystemDrawingCmd::CountLoopChildren(model.GetDevices(), text, L"L1"), 3);
    EXPECT_EQ(CFASSystemDrawingCmd::CountLoopChildren(model.GetDevices(), text, L"L2"), 1);
    EXPECT_EQ(CFASSystemDrawingCmd::CountLoopChildren(model.GetDevices(), text, L"L3"), 0);
    EXPECT_EQ(CFASSystemDrawingCmd::CountLoopChildren(model.GetDevices(), L"FFFF-1", L"L1"), 0);
}

class CFasSystemLayoutTest : public FasDrawingTest {
protected:
    // The command's run after its questions over the drawing's devices, at
    // the origin into the recording pen, the transcript emptied first: false
    // when a loop or a FACP is over its capacity.
    bool Draw(bool bMerge = false)
    {
        CFasSystemLayout::Setting setting;
        setting.bMerge = bMerge;
        setting.textStyleId = CTextStyleUtil::Add(L"弱电文字", L"txt.shx", L"gbcbig.shx", 1.0, db());
        CLayerUtil::Add(CFasSystemLayout::kLayer, 7, db());
        cad::CommandLine::instance().clearTranscript();
        command_ = std::make_unique<CFASSystemDrawingCmd>();
        return command_->DrawSystem(setting, {0, 0, 0}, pen_);
    }
    const CFasSystemLayout& layout() const { return *command_->GetLayout(); }
    // The lines were printed one after another, in this order (the line
    // break that starts the first may be the transcript's first).
    bool printedInOrder(const std::vector<std::wstring>& lines) const
    {
        std::wstring text;
        for (const std::wstring& line : lines)
            text += line;
        return printed(text.starts_with(L"\n") ? text.substr(1) : text);
    }
    bool HasCable(const cad::Point3d& start, const cad::Point3d& end, int color) const
    {
        return FasDrawingTest::HasCable(Cables(pen_), start, end, color);
    }

    std::unique_ptr<CFASSystemDrawingCmd> command_;
    CRecordingPen pen_;
};

TEST_F(CFasSystemLayoutTest, LoopsAndControllersKeepATenthOfTheirCapacityInReserve)
{
    struct Case {
        const char* name;
        std::vector<int> detectorsPerLoop;
        std::vector<std::vector<CMk>> boxes;
        bool passes;
    };
    const Case cases[] = {
        {"181 points on a loop", {181}, {}, true},
        {"182 points on a loop", {182}, {}, false},
        {"90 IOs of boxes on a loop", {0}, {{AddressModule(4, 2, 10)}, {AddressModule(2, 1, 10)}}, true},
        {"91 IOs of boxes on a loop", {0}, {{AddressModule(4, 2, 10)}, {AddressModule(2, 1, 10), AddressModule(1, 0, 1)}},
         false},
        {"a named module ends the address modules", {0},
         {{AddressModule(4, 2, 10), CMk{L"电话模块", {1, 0}, 5}, AddressModule(30, 30, 30)}}, true},
        {"2909 points on a controller", {180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180,
                                         29},
         {}, true},
        {"2910 points on a controller", {180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180,
                                         30},
         {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDrawing();
        const CDeviceIdentity facp = AddFas(L"火灾报警控制器", CFasSystemLayout::kFacpType, L"FACP", 1);
        std::vector<std::pair<std::wstring, std::wstring>> loops;
        for (std::size_t i = 0; i < c.detectorsPerLoop.size(); ++i)
            loops.emplace_back(L"L" + std::to_wstring(i + 1), L"总线");
        AddLoops(facp, loops);
        for (std::size_t i = 0; i < c.detectorsPerLoop.size(); ++i)
            AddDetectors(facp, loops[i].first, c.detectorsPerLoop[i]);
        for (std::size_t b = 0; b < c.boxes.size(); ++b)
            AddModuleBox(facp, L"L1", 200 + static_cast<int>(b), c.boxes[b], L"M", static_cast<int>(b) * 2 + 1);
        EXPECT_EQ(Draw(), c.passes);
        EXPECT_EQ(printed(L"\n已经超限!"), !c.passes);
    }
}

TEST_F(CFasSystemLayoutTest, ALoopPrintsItsPointsAndIosAndMergedBoxesCountTheirRun)
{
    const CDeviceIdentity facp = AddFas(L"主机", CFasSystemLayout::kFacpType, L"FACP", 1);
    AddLoops(facp, {{L"L1", L"总线"}, {L"空", L"总线"}});
    AddFas(L"输入模块", 2, L"M", 3, facp, L"L1", 1);
    AddModuleBox(facp, L"L1", 2, {AddressModule(2, 1, 2)}, L"M", 4);
    EXPECT_TRUE(Draw(true));
    // M3 and the box M4 make one item of two: the box's 6 IOs twice.
    EXPECT_TRUE(printedInOrder({L"\n合并设备结果:M3~4", L"\nFACP(主机)中的回路(L1)点数为0",
                                L"\nFACP(主机)中的回路(L1)IO数为12", L"\nFACP(主机)点数为0",
                                L"\nFACP(主机)中IO数为12"}))
        << transcript();
}

// Drawn at the origin: the FACP's box right of the 24V box.
TEST_F(CFasSystemLayoutTest, LoopsStandAboveTheirBoxAtTheirPitchAndTheBoxFitsTheLongestLoop)
{
    const CDeviceIdentity facp = AddFas(L"主机", CFasSystemLayout::kFacpType, L"FACP", 1);
    AddLoops(facp, {{L"L1", L"总线"}, {L"L2", L"总线"}});
    AddDetectors(facp, L"L1", 3);
    AddDetectors(facp, L"L2", 5, L"E");
    ASSERT_TRUE(Draw());

    cad::Extents3d box;
    ASSERT_NE(layout().BlockOf(facp), nullptr);
    ASSERT_EQ(layout().BlockOf(facp)->getGeomExtents(box), cad::Status::ok);
    // The box reaches past the far end of its widest loop, the second one
    // here: a riser pitch further on and with five items.
    const double firstLoopEnd = kFirstRiserOffset + kFirstItemOffset + 3 * kItemPitch;
    const double secondLoopEnd = kFirstRiserOffset + kRiserPitch + kFirstItemOffset + 5 * kItemPitch;
    const double boxWidth = std::max({kMinFacpBoxWidth, firstLoopEnd, secondLoopEnd});
    ASSERT_GT(boxWidth, kMinFacpBoxWidth);
    EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, boxWidth + kBoxLineWidth, 1e-6);
    EXPECT_NEAR(box.minPoint().x, kSupplyBoxWidth - kBoxLineWidth / 2, 1e-6);

    // Two loops: the first, outermost, has the highest top run.
    const double x0 = kSupplyBoxWidth + kFirstRiserOffset, y0 = kBoxHeight;
    const double yTop = y0 + 2 * kLoopBandHeight + kLoopGap + kTopHeight;
    const double xMax = x0 + kRiserPitch + kFirstItemOffset + 5 * kItemPitch;
    const double firstItem = x0 + kFirstItemOffset, halfSymbol = kSymbolSize / 2;
    const struct {
        const char* name;
        cad::Point3d start, end;
    } expected[] = {
        {"first riser", {x0, y0, 0}, {x0, yTop, 0}},
        {"second riser, a pitch on and a band and a gap lower", {x0 + kRiserPitch, y0, 0},
         {x0 + kRiserPitch, yTop - kLoopBandHeight - kLoopGap, 0}},
        {"riser top to the first item's edge", {x0, yTop, 0}, {firstItem - halfSymbol, yTop, 0}},
        {"between items, edge to edge", {firstItem + halfSymbol, yTop, 0},
         {firstItem + kItemPitch - halfSymbol, yTop, 0}},
        {"last item to the far side", {firstItem + 2 * kItemPitch + halfSymbol, yTop, 0}, {xMax, yTop, 0}},
        {"return run of the first loop", {xMax, yTop - kLoopBandHeight, 0},
         {x0 + kRiserToReturnLeg, yTop - kLoopBandHeight, 0}},
        {"return leg of the first loop", {x0 + kRiserToReturnLeg, yTop - kLoopBandHeight, 0},
         {x0 + kRiserToReturnLeg, y0, 0}},
    };
    for (const auto& e : expected)
        EXPECT_TRUE(HasCable(e.start, e.end, 4)) << e.name;
}

TEST_F(CFasSystemLayoutTest, FeedsLeaveTheSupplyBoxAtItsSlotsAndASecondRunAtTheSameHeightIsLifted)
{
    const CDeviceIdentity supply = AddFas(L"24V电源", CFasSystemLayout::kSupply24VType, L"P", 1);
    const CDeviceIdentity facp = AddFas(L"主机", CFasSystemLayout::kFacpType, L"FACP", 1);
    AddLoops(facp, {{L"L1", L"总线"}});
    const CDeviceIdentity first = AddFas(L"声光", 2, L"S", 1, facp, L"L1", 1);
    const CDeviceIdentity second = AddFas(L"声光", 2, L"S", 5, facp, L"L1", 2);
    AddLink(first, supply, L"", 1);
    AddLink(second, supply, L"", 2);
    ASSERT_TRUE(Draw());

    // A slot per device fed, and one more for the telephone line.
    const int slots = 2 + 1;
    EXPECT_EQ(layout().FeedSlotCount(), slots);
    // The items' blocks on the loop's top run; a feed clears a block by half
    // of what the loop gap leaves beside it.
    const double yTop = kBoxHeight + kLoopBandHeight + kTopHeight, blockTop = yTop + kSymbolSize / 2;
    const double clearance = (kLoopGap - kSymbolSize) / 2;
    const double step = kSupplyBoxWidth / (slots + 1);
    EXPECT_TRUE(HasCable({step, kBoxHeight, 0}, {step, blockTop + clearance, 0}, 2));
    EXPECT_TRUE(HasCable({2 * step, kBoxHeight, 0}, {2 * step, blockTop + 2 * clearance, 0}, 2)) << "lifted";
    const double secondItem = kSupplyBoxWidth + kFirstRiserOffset + kFirstItemOffset + kItemPitch;
    EXPECT_TRUE(HasCable({secondItem, blockTop + 2 * clearance, 0}, {secondItem, blockTop, 0}, 2));
    // The telephone line leaves the 24V box the H box's width over the slots
    // + 1 left of its corner, and reaches the H box (right of the FACP's
    // narrowest box) a quarter of its width in.
    const double leave = kSupplyBoxWidth - kPhoneHostBoxWidth / (slots + 1);
    const double reach = kSupplyBoxWidth + kMinFacpBoxWidth + kPhoneHostBoxWidth / 4;
    EXPECT_TRUE(HasCable({leave, kBoxHeight, 0}, {leave, kBoxHeight + kPhoneLineRise, 0}, 2));
    EXPECT_TRUE(HasCable({reach, kBoxHeight + kPhoneLineRise, 0}, {reach, kBoxHeight, 0}, 2));
}

TEST_F(CFasSystemLayoutTest, TheTelephoneTreeListsDepthFirstAndRisesByItsMostLoops)
{
    const CDeviceIdentity host = AddFas(L"消防电话主机", CFasSystemLayout::kPhoneHostType, L"H", 1);
    const CDeviceIdentity t1 = AddFas(L"电话模块", 2, L"T", 1, host, L"", 1);
    const CDeviceIdentity t3 = AddFas(L"电话模块", 2, L"T", 3, host, L"", 2);
    const CDeviceIdentity t5 = AddFas(L"电话模块", 2, L"T", 5, host, L"", 3);
    AddLoops(t1, {{L"HK1", L"HK"}, {L"MK1", L"MK"}});
    AddLoops(t3, {{L"HK1", L"hk"}, {L"HK2", L"HK"}, {L"HK3", L"HK"}});
    AddLoops(t5, {{L"HK1", L"HK"}, {L"HK2", L"HK"}});
    AddFas(L"电话插孔", 2, L"P", 1, t1, L"HK1", 1);
    AddFas(L"电话插孔", 2, L"P", 2, t1, L"HK1", 2);
    AddFas(L"电话插孔", 2, L"Q", 1, t5, L"HK2", 1);
    ASSERT_TRUE(Draw(true));

    std::vector<std::pair<int, std::wstring>> listed;
    for (const CFasSysDwgItem& item : layout().PhoneItems())
        listed.emplace_back(item.Level, item.Label);
    EXPECT_EQ(listed, (std::vector<std::pair<int, std::wstring>>{{0, L"H1"}, {1, L"T1"}, {2, L"HK1"}, {3, L"P1~2"},
                                                                 {1, L"T3"}, {2, L"HK1"}, {2, L"HK2"}, {2, L"HK3"},
                                                                 {1, L"T5"}, {2, L"HK1"}, {2, L"HK2"}, {3, L"Q1"}}));
    // Without a telephone module in the catalogue the loops name no block.
    EXPECT_TRUE(layout().PhoneItems()[2].Identity.IsEmpty());
    // T3's three loops are the most under one module.
    const double hMiddle = kSupplyBoxWidth + kPhoneHostBoxWidth / 2;
    EXPECT_TRUE(HasCable({hMiddle, kBoxHeight, 0}, {hMiddle, kBoxHeight + kPhoneRise + 3 * kPhoneLoopPitch, 0}, 4));
}

TEST_F(CFasSystemLayoutTest, WithoutATelephoneHostOnlyTheLineAboveTheBoxIsDrawn)
{
    ASSERT_TRUE(Draw());
    EXPECT_TRUE(layout().PhoneItems().empty());
    const double hMiddle = kSupplyBoxWidth + kPhoneHostBoxWidth / 2;
    EXPECT_TRUE(HasCable({hMiddle, kBoxHeight, 0}, {hMiddle, kBoxHeight + kPhoneRise, 0}, 4));
    std::size_t colour4 = 0;
    for (const FasCable& cable : Cables(pen_))
        colour4 += cable.color == 4;
    EXPECT_EQ(colour4, 1u);
}

TEST_F(CFasSystemLayoutTest, AFacpWithoutLoopsGetsTheNarrowestBoxAndNoLoopCables)
{
    const CDeviceIdentity facp = AddFas(L"主机", CFasSystemLayout::kFacpType, L"FACP", 1);
    ASSERT_TRUE(Draw());
    cad::Extents3d box;
    ASSERT_NE(layout().BlockOf(facp), nullptr);
    ASSERT_EQ(layout().BlockOf(facp)->getGeomExtents(box), cad::Status::ok);
    EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, kMinFacpBoxWidth + kBoxLineWidth, 1e-6);
    std::size_t loopCables = 0;
    for (const FasCable& cable : Cables(pen_))
        loopCables += cable.color == 4;
    EXPECT_EQ(loopCables, 1u) << "the telephone riser alone";
}

TEST_F(CFasSystemLayoutTest, TheDrawingReportsTheTelephoneListAndTheFeedsItCannotDraw)
{
    const CDeviceIdentity supply = AddFas(L"24V电源", CFasSystemLayout::kSupply24VType, L"P", 1);
    const CDeviceIdentity host = AddFas(L"消防电话主机", CFasSystemLayout::kPhoneHostType, L"H", 1);
    const CDeviceIdentity module = AddFas(L"电话模块", 2, L"T", 2, host, L"", 1);
    // Fed by the supply but on no loop: no block to run its feed to.
    AddFas(L"声光", 2, L"S", 7, supply, L"", 1);
    ASSERT_TRUE(Draw());

    EXPECT_TRUE(printedInOrder({L"\n设备声光(S7)没有画在任何回路上, 不能绘制它的供电线.", L"\n合并设备结果:T2",
                                L"\n打印m_xfdhDevices的内容(共2个元素).",
                                L"\n(1)Level:0, Number:H1, Handle:" + host.GetEntityHandle(),
                                L"\n(2)Level:1, Number:T2, Handle:" + module.GetEntityHandle()}))
        << transcript();
    EXPECT_TRUE(ShownMessageBoxes().empty()) << "one telephone host";
}

TEST_F(CFasSystemLayoutTest, TwoTelephoneHostsAreToldOnceAndOnlyTheTelephoneTreeIsLeftOut)
{
    const CDeviceIdentity facp = AddFas(L"主机", CFasSystemLayout::kFacpType, L"FACP", 1);
    AddFas(L"消防电话主机", CFasSystemLayout::kPhoneHostType, L"H", 1);
    AddFas(L"消防电话主机", CFasSystemLayout::kPhoneHostType, L"H", 2);
    answers(L"[message] press ok\n");
    ASSERT_TRUE(Draw());
    EXPECT_EQ(ShownMessageBoxes(), std::vector<std::wstring>{L"同一个项目中只能包含一个消防电话主机!"});
    EXPECT_TRUE(layout().PhoneItems().empty());
    EXPECT_TRUE(printed(L"\n打印m_xfdhDevices的内容(共0个元素)."));
    EXPECT_NE(layout().BlockOf(facp), nullptr) << "the FACP's box is drawn all the same";
}

// Outside a run's own drawing the command draws one device at once, its
// number under its block, and names the reference; before a run, nothing.
TEST_F(CFasSystemLayoutTest, ADeviceDrawnOnItsOwnIsPostedAtOnceAndItsReferenceNamed)
{
    const CDeviceIdentity facp = AddFas(L"主机", CFasSystemLayout::kFacpType, L"FACP", 1);
    AddLoops(facp, {{L"L1", L"总线"}});
    AddDetectors(facp, L"L1", 1);
    const std::vector<CDevice> devices = CStationModel::ReadWorkingDrawing().GetDevices();
    const auto detector = std::find_if(devices.begin(), devices.end(),
                                       [](const CDevice& device) { return device.GetNumber() == L"D1"; });
    ASSERT_NE(detector, devices.end());
    const cad::Point3d centre(5000, 7000, 0);
    EXPECT_TRUE(CFASSystemDrawingCmd().InsertDeviceBlock(*detector, centre).isNull());

    ASSERT_TRUE(Draw());
    const cad::ObjectId id = command_->InsertDeviceBlock(*detector, centre);
    cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
    ASSERT_TRUE(reference);
    cad::Extents3d extents;
    ASSERT_EQ(reference->getGeomExtents(extents), cad::Status::ok);
    EXPECT_NEAR((extents.minPoint().x + extents.maxPoint().x) / 2, centre.x, 1e-6);
    EXPECT_NEAR((extents.minPoint().y + extents.maxPoint().y) / 2, centre.y, 1e-6);
    reference.close();
    // The number 210 high, its base 1.4 heights below the block's lower edge.
    bool labelled = false;
    for (const cad::ObjectId& textId : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
        if (cad::ObjectGuard<cad::Text> text(textId, cad::OpenMode::forRead); text && text->textString() == L"D1")
            labelled = labelled || std::abs(text->position().y - (centre.y - kSymbolSize / 2 - 1.4 * 210)) < 1e-6;
    EXPECT_TRUE(labelled);
}
