// The FAS system drawing's layout: devices merged into items, the capacity
// of loops and controllers, and the boxes, loops, feeds and the telephone
// tree drawn into a recording pen.
#include "main/fasbas/CFasSystemLayout.h"

#include "main/fasbas/FasDrawingTestSupport.h"
#include "main/topology/CStationModel.h"

#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "common/drawing/CTextStyleUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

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

class CFasSystemLayoutTest : public FasDrawingTest {
protected:
    // The loop items built and the capacities checked, over the drawing's
    // devices as the command reads them.
    bool Check(bool bMerge = false)
    {
        layout_.reset();
        model_ = std::make_unique<CStationModel>(CStationModel::ReadWorkingDrawing());
        CFasSystemLayout::Setting setting;
        setting.bMerge = bMerge;
        setting.textStyleId = CTextStyleUtil::Add(L"弱电文字", L"txt.shx", L"gbcbig.shx", 1.0, db());
        CLayerUtil::Add(CFasSystemLayout::kLayer, 7, db());
        layout_ = std::make_unique<CFasSystemLayout>(*model_, setting);
        report_.clear();
        return layout_->BuildLoops(report_);
    }
    // The drawing at the origin, into the pen.
    bool Draw(bool bMerge = false)
    {
        if (!Check(bMerge))
            return false;
        result_ = layout_->Draw({0, 0, 0}, pen_);
        return true;
    }
    bool HasCable(const cad::Point3d& start, const cad::Point3d& end, int color) const
    {
        return FasDrawingTest::HasCable(Cables(pen_), start, end, color);
    }

    std::unique_ptr<CStationModel> model_;
    std::unique_ptr<CFasSystemLayout> layout_;
    std::vector<std::wstring> report_;
    CFasSystemLayout::Result result_;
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
        EXPECT_EQ(Check(), c.passes);
        EXPECT_EQ(!report_.empty() && report_.back() == L"\n已经超限!", !c.passes);
    }
}

TEST_F(CFasSystemLayoutTest, ALoopPrintsItsPointsAndIosAndMergedBoxesCountTheirRun)
{
    const CDeviceIdentity facp = AddFas(L"主机", CFasSystemLayout::kFacpType, L"FACP", 1);
    AddLoops(facp, {{L"L1", L"总线"}, {L"空", L"总线"}});
    AddFas(L"输入模块", 2, L"M", 3, facp, L"L1", 1);
    AddModuleBox(facp, L"L1", 2, {AddressModule(2, 1, 2)}, L"M", 4);
    EXPECT_TRUE(Check(true));
    // M3 and the box M4 make one item of two: the box's 6 IOs twice.
    EXPECT_EQ(report_, (std::vector<std::wstring>{L"\n合并设备结果:M3~4", L"\nFACP(主机)中的回路(L1)点数为0",
                                                 L"\nFACP(主机)中的回路(L1)IO数为12", L"\nFACP(主机)点数为0",
                                                 L"\nFACP(主机)中IO数为12"}));
}

// Drawn at the origin: the 24V box from x 0 to 5639, the boxes 2198 high.
TEST_F(CFasSystemLayoutTest, LoopsStandAboveTheirBoxAtTheirPitchAndTheBoxFitsTheLongestLoop)
{
    const CDeviceIdentity facp = AddFas(L"主机", CFasSystemLayout::kFacpType, L"FACP", 1);
    AddLoops(facp, {{L"L1", L"总线"}, {L"L2", L"总线"}});
    AddDetectors(facp, L"L1", 3);
    AddDetectors(facp, L"L2", 5, L"E");
    ASSERT_TRUE(Draw());

    cad::Extents3d box;
    ASSERT_NE(layout_->BlockOf(facp), nullptr);
    ASSERT_EQ(layout_->BlockOf(facp)->getGeomExtents(box), cad::Status::ok);
    // max(10000, 409 + 1764 + 3 x 1629, 409 + 1756 + 1764 + 5 x 1629), lines 30 wide.
    EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 12074 + 30, 1e-6);
    EXPECT_NEAR(box.minPoint().x, 5639 - 15, 1e-6);

    const double x0 = 5639 + 409, y0 = 2198, yTop = y0 + 2 * 1256 + 986 + 10064;
    const double xMax = x0 + 1756 + 1764 + 5 * 1629;
    const struct {
        const char* name;
        cad::Point3d start, end;
    } expected[] = {
        {"first riser", {x0, y0, 0}, {x0, yTop, 0}},
        {"second riser, 1756 on and 2242 lower", {x0 + 1756, y0, 0}, {x0 + 1756, yTop - 2242, 0}},
        {"riser top to the first item's edge", {x0, yTop, 0}, {x0 + 1764 - 50, yTop, 0}},
        {"between items, edge to edge", {x0 + 1764 + 50, yTop, 0}, {x0 + 1764 + 1629 - 50, yTop, 0}},
        {"last item to the far side", {x0 + 1764 + 2 * 1629 + 50, yTop, 0}, {xMax, yTop, 0}},
        {"return run of the first loop", {xMax, yTop - 1256, 0}, {x0 + 973, yTop - 1256, 0}},
        {"return leg of the first loop", {x0 + 973, yTop - 1256, 0}, {x0 + 973, y0, 0}},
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

    EXPECT_EQ(layout_->FeedSlotCount(), 3);
    // The items' blocks (circles 100 across) on the loop's top run.
    const double yTop = 2198 + 1256 + 10064, blockTop = yTop + 50, clearance = (986 - 100) / 2.0;
    const double step = 5639 / 4.0;
    EXPECT_TRUE(HasCable({step, 2198, 0}, {step, blockTop + clearance, 0}, 2));
    EXPECT_TRUE(HasCable({2 * step, 2198, 0}, {2 * step, blockTop + 2 * clearance, 0}, 2)) << "lifted";
    const double firstItem = 5639 + 409 + 1764;
    EXPECT_TRUE(HasCable({firstItem + 1629, blockTop + 2 * clearance, 0}, {firstItem + 1629, blockTop, 0}, 2));
    // The telephone line leaves the last slot: the H box's width over the slots + 1.
    const double hBox = 5639 + 10000;
    EXPECT_TRUE(HasCable({5639 - 4508 / 4.0, 2198, 0}, {5639 - 4508 / 4.0, 2198 + 1617, 0}, 2));
    EXPECT_TRUE(HasCable({hBox + 4508 / 4.0, 2198 + 1617, 0}, {hBox + 4508 / 4.0, 2198, 0}, 2));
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
    for (const CFasSysDwgItem& item : layout_->PhoneItems())
        listed.emplace_back(item.Level, item.Label);
    EXPECT_EQ(listed, (std::vector<std::pair<int, std::wstring>>{{0, L"H1"}, {1, L"T1"}, {2, L"HK1"}, {3, L"P1~2"},
                                                                 {1, L"T3"}, {2, L"HK1"}, {2, L"HK2"}, {2, L"HK3"},
                                                                 {1, L"T5"}, {2, L"HK1"}, {2, L"HK2"}, {3, L"Q1"}}));
    // Without a telephone module in the catalogue the loops name no block.
    EXPECT_TRUE(layout_->PhoneItems()[2].Identity.IsEmpty());
    const double hMiddle = 5639 + 4508 / 2.0;
    EXPECT_TRUE(HasCable({hMiddle, 2198, 0}, {hMiddle, 2198 + 3085 + 3 * 1128, 0}, 4));
}

TEST_F(CFasSystemLayoutTest, WithoutATelephoneHostOnlyTheLineAboveTheBoxIsDrawn)
{
    ASSERT_TRUE(Draw());
    EXPECT_TRUE(layout_->PhoneItems().empty());
    const double hMiddle = 5639 + 4508 / 2.0;
    EXPECT_TRUE(HasCable({hMiddle, 2198, 0}, {hMiddle, 2198 + 3085, 0}, 4));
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
    ASSERT_NE(layout_->BlockOf(facp), nullptr);
    ASSERT_EQ(layout_->BlockOf(facp)->getGeomExtents(box), cad::Status::ok);
    EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 10000 + 30, 1e-6);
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

    EXPECT_EQ(result_.report,
              (std::vector<std::wstring>{L"\n设备声光(S7)没有画在任何回路上, 不能绘制它的供电线.", L"\n合并设备结果:T2",
                                         L"\n打印m_xfdhDevices的内容(共2个元素).",
                                         L"\n(1)Level:0, Number:H1, Handle:" + host.GetEntityHandle(),
                                         L"\n(2)Level:1, Number:T2, Handle:" + module.GetEntityHandle()}));
    EXPECT_FALSE(result_.bSeveralPhoneHosts);
}
