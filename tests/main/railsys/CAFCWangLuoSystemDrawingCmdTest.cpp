#include "main/railsys/CAFCGongDianSystemDrawingCmd.h"
#include "main/railsys/CAFCWangLuoSystemDrawingCmd.h"
#include "main/railsys/CChaXunRailwaySystemDrawingCmd.h"
#include "main/railsys/CQiuZhuRailwaySystemDrawingCmd.h"
#include "main/railsys/CZongHeXianShiSystemDrawingCmd.h"

#include "main/railsys/RailwayDrawingTestSupport.h"

#include "main/sysdwg/SysDwgTestSupport.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The command run as the host runs it, on a drawing without a file (so
// without a topology), with or without a scale record.
class AfcNetworkRunTest : public SysDwgTest {
protected:
    bool sentSetDwgScale() const
    {
        std::wstring typed;
        return cad::CommandLine::instance().hasTypedText() &&
               cad::getString(false, L"\n命令:", typed) == cad::rt::normal && typed == L"SetDwgScale";
    }
};

TEST_F(AfcNetworkRunTest, WithoutAScaleOrATopologyTheCommandSaysSoAndDrawsNothing)
{
    for (const bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "scaled" : "no scale");
        TearDown();
        SetUp();
        if (scaled)
            CDwgScaleUtil::SetScale(1, 100, db());
        answers(L"0,0\n");
        CAFCWangLuoSystemDrawingCmd().Execute();
        EXPECT_EQ(printed(L"绘图比例未设置.\n请设置绘图比例后重试."), !scaled);
        EXPECT_EQ(sentSetDwgScale(), !scaled);
        EXPECT_EQ(printed(L"加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度."), scaled);
        EXPECT_FALSE(printed(L"指定系统图的插入点"));
        EXPECT_TRUE(CLayerUtil::GetLayerId(L"AFC网络系统图", db()).isNull());
    }
}

using SwitchTreeDevicesTest = RailwayDrawingTest;

// The devices each switch-tree command draws from, in drawing order: the
// AFC commands those of sub-system 14, the railway ones those whose type
// lies above the lower bound of their range and up to its upper bound.
TEST_F(SwitchTreeDevicesTest, EachCommandCollectsTheDevicesOfItsSubSystem)
{
    for (const auto& [type, number] : std::vector<std::pair<int, const wchar_t*>>{
             {6501, L"AFC-SW"}, {4500, L"CLK"}, {4501, L"CX-SW"}, {2501, L"ZX-SW"}, {5000, L"CX-END"},
             {5001, L"QZ-PXJ"}, {6502, L"AFC-MK"}, {3000, L"ZX-END"}, {5501, L"MJ"}})
        place(type, number, false);
    const auto numbers = [](const auto& command) {
        std::vector<CDevice> devices(1);
        command.CollectDevices(devices);
        std::vector<std::wstring> found;
        for (const CDevice& device : devices)
            found.push_back(device.GetNumber());
        return found;
    };
    using Numbers = std::vector<std::wstring>;
    EXPECT_EQ(numbers(CAFCWangLuoSystemDrawingCmd()), (Numbers{L"AFC-SW", L"AFC-MK"}));
    EXPECT_EQ(numbers(CAFCGongDianSystemDrawingCmd()), (Numbers{L"AFC-SW", L"AFC-MK"}));
    EXPECT_EQ(numbers(CChaXunRailwaySystemDrawingCmd()), (Numbers{L"CX-SW", L"CX-END"}));
    EXPECT_EQ(numbers(CQiuZhuRailwaySystemDrawingCmd()), (Numbers{L"QZ-PXJ"}));
    EXPECT_EQ(numbers(CZongHeXianShiSystemDrawingCmd()), (Numbers{L"ZX-SW", L"ZX-END"}));
}

// Each command's preparation: the point asked, the layer named after the
// drawing and made, the sub-system's name; nothing set when the point is
// cancelled.
TEST_F(SwitchTreeDevicesTest, EachCommandPreparesItsDrawingUnlessThePointIsCancelled)
{
    using Prepare = std::function<bool(CSwitchTreeLayout::Setting&)>;
    struct Case {
        const wchar_t* title;
        const wchar_t* subSystem;
        Prepare prepare;
    };
    const Case cases[] = {
        {L"AFC网络系统图", L"地铁AFC", [](auto& s) { return CAFCWangLuoSystemDrawingCmd().PrepareDrawing(s); }},
        {L"AFC配电系统图", L"地铁AFC", [](auto& s) { return CAFCGongDianSystemDrawingCmd().PrepareDrawing(s); }},
        {L"查询系统图", L"查询", [](auto& s) { return CChaXunRailwaySystemDrawingCmd().PrepareDrawing(s); }},
        {L"求助系统图", L"求助", [](auto& s) { return CQiuZhuRailwaySystemDrawingCmd().PrepareDrawing(s); }},
        {L"综合显示系统图", L"综合显示", [](auto& s) { return CZongHeXianShiSystemDrawingCmd().PrepareDrawing(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CSwitchTreeLayout::Setting setting;
        answers(L"*cancel*\n");
        EXPECT_FALSE(c.prepare(setting));
        EXPECT_TRUE(setting.strLayer.empty());
        EXPECT_TRUE(CLayerUtil::GetLayerId(c.title, db()).isNull());
        answers(L"10,20\n");
        ASSERT_TRUE(c.prepare(setting));
        EXPECT_EQ(setting.ptInsert, cad::Point3d(10, 20, 0));
        EXPECT_EQ(setting.strLayer, c.title);
        EXPECT_EQ(setting.strSubSystemName, c.subSystem);
        EXPECT_FALSE(CLayerUtil::GetLayerId(c.title, db()).isNull());
    }
}

} // namespace
