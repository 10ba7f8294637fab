#include "main/railsys/CAFCWangLuoSystemDrawingCmd.h"
#include "main/railsys/SwitchTreeTestSupport.h"

#include "appcommon/CDimensionItem.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelWcDimension.h"

#include "common/drawing/CLayerUtil.h"
#include "host/database/entities/BlockReference.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

class AfcNetworkProbe : public CAFCWangLuoSystemDrawingCmd {
public:
    AfcNetworkProbe()
    {
        m_strDrawingName = L"AFC网络系统图";
        m_strSubSystemName = L"地铁AFC";
    }
    using CAFCWangLuoSystemDrawingCmd::CollectDevices;
    using CAFCWangLuoSystemDrawingCmd::DrawModuleTree;
    using CAFCWangLuoSystemDrawingCmd::DrawSwitchGroup;
    using CAFCWangLuoSystemDrawingCmd::DrawSwitchTree;
    using CAFCWangLuoSystemDrawingCmd::IndexDevices;
};

using AfcLineSegment = std::pair<cad::Point3d, cad::Point3d>;

class CAFCWangLuoSystemDrawingCmdTest : public SwitchTreeTest {
protected:
    // The device with its loops stored on its entity.
    static CDevice withLoops(CDevice device, const std::vector<std::wstring>& names)
    {
        for (const std::wstring& name : names) {
            CDeviceLoop loop;
            loop.name = name;
            device.subDevices.push_back(loop);
        }
        EXPECT_TRUE(OstrelDeviceCollection::SetDevice(device));
        return device;
    }
    // A child of the number linked to the parent's loop at the order, with
    // the cables.
    CDevice linked(const std::wstring& number, int type, bool terminal, const CDevice& parent,
                   const std::wstring& loop, int order, double symbolWidth = 300, double symbolHeight = 300)
    {
        CDevice child = addNumbered(number, 14, type, terminal, symbolWidth, symbolHeight);
        CDeviceLink link;
        link.parentDeviceIdentity = parent.identity;
        link.childDeviceIdentity = child.identity;
        link.parentSubDeviceName = loop;
        link.sequence = static_cast<std::int16_t>(order);
        link.cables = L"网线,CAT6,2";
        child.deviceLinks = {link};
        EXPECT_TRUE(OstrelDeviceCollection::SetDevice(child));
        return child;
    }
    // The probe over the AFC devices of the drawing as the command reads them.
    void index(AfcNetworkProbe& probe)
    {
        std::vector<CDevice> devices;
        AfcNetworkProbe::CollectDevices(devices);
        probe.IndexDevices(devices);
    }
    std::vector<AfcLineSegment> lines() const
    {
        std::vector<AfcLineSegment> found;
        for (const cad::ObjectId& id : entitiesOf<cad::Line>()) {
            cad::ObjectGuard<cad::Line> line(id, cad::OpenMode::forRead);
            found.emplace_back(line->startPoint(), line->endPoint());
        }
        return found;
    }
    bool hasLine(const cad::Point3d& a, const cad::Point3d& b) const
    {
        const std::vector<AfcLineSegment> all = lines();
        return std::any_of(all.begin(), all.end(), [&](const AfcLineSegment& s) {
            return (s.first.isEqualTo(a) && s.second.isEqualTo(b)) || (s.first.isEqualTo(b) && s.second.isEqualTo(a));
        });
    }
    // The boxes by caption: centre, width, height.
    struct Box {
        cad::Point3d centre;
        double width, height;
    };
    std::map<std::wstring, Box> boxes() const
    {
        std::map<std::wstring, Box> found;
        for (const cad::ObjectId& id : entitiesOf<OstrelDeviceRect>()) {
            cad::ObjectGuard<OstrelDeviceRect> box(id, cad::OpenMode::forRead);
            found[box->GetName()] = {box->GetBasePoint(), box->GetWidth(), box->GetHeight()};
        }
        return found;
    }
    // The start points of the cable labels.
    std::vector<cad::Point3d> labelStarts() const
    {
        std::vector<cad::Point3d> found;
        for (const cad::ObjectId& id : entitiesOf<OstrelWcDimension>()) {
            cad::ObjectGuard<OstrelWcDimension> label(id, cad::OpenMode::forRead);
            found.push_back(label->GetSatrtPoint());
        }
        return found;
    }
    static double labelWidth(const std::wstring& text)
    {
        return CWorldDrawUtil::GetTextMinWidth(text, cad::ObjectId(), 300, 0.7, 0.25);
    }
};

TEST_F(CAFCWangLuoSystemDrawingCmdTest, SubSwitchesOfARowAreChainedIntoARingByTheirTwoDrops)
{
    // Root "R": box 500 wide, rows 2000 right of its left edge, step 3000.
    // Sub-switches: boxes 2000 wide; without terminals a group is 10000 wide.
    const CDevice root = withLoops(addNumbered(L"R", 14, 6501, false), {L"环1"});
    linked(L"S1", 6501, false, root, L"环1", 1);
    linked(L"S2", 6501, false, root, L"环1", 2);
    AfcNetworkProbe probe;
    index(probe);
    EXPECT_EQ(probe.DrawSwitchTree(root, {0, 0, 0}), 2000);

    struct Expected {
        const char* what;
        cad::Point3d a, b;
    };
    const Expected expected[] = {
        {"row line into S1's first drop", {2000, 0, 0}, {5100, 0, 0}},
        {"S1's first drop", {5100, 0, 0}, {5100, -500, 0}},
        {"S1's second drop leads on to the next switch's row start", {5400, 0, 0}, {15000, 0, 0}},
        {"S1's second drop", {5400, 0, 0}, {5400, -500, 0}},
        {"row line into S2's first drop", {15000, 0, 0}, {18100, 0, 0}},
        {"S2's first drop", {18100, 0, 0}, {18100, -500, 0}},
        {"the last switch's second drop rises to the ring's closing point", {18400, 450, 0}, {18400, -500, 0}},
    };
    for (const Expected& e : expected)
        EXPECT_TRUE(hasLine(e.a, e.b)) << e.what;
    EXPECT_EQ(lines().size(), std::size(expected));
    const std::map<std::wstring, Box> drawn = boxes();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_TRUE(drawn.at(L"R").centre.isEqualTo({250, -500, 0}));
    EXPECT_EQ(drawn.at(L"R").width, 500);
    EXPECT_EQ(drawn.at(L"R").height, 1000);
    EXPECT_TRUE(drawn.at(L"S2").centre.isEqualTo({19000, -750, 0}));
    // Each link's label ends above the row point it starts from.
    const double width = labelWidth(L"2*CAT6-0m");
    const std::vector<cad::Point3d> labels = labelStarts();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_TRUE(labels[0].isEqualTo({2000 - width, 50, 0}));
    EXPECT_TRUE(labels[1].isEqualTo({15000 - width, 50, 0}));
}

TEST_F(CAFCWangLuoSystemDrawingCmdTest, ARingWhoseLastLinkIsSkippedHasNoClosingPoint)
{
    const CDevice root = withLoops(addNumbered(L"R", 14, 6501, false), {L"环1"});
    linked(L"S1", 6501, false, root, L"环1", 1);
    linked(L"T9", 6503, true, root, L"环1", 2);
    AfcNetworkProbe probe;
    index(probe);
    probe.DrawSwitchTree(root, {0, 0, 0});
    EXPECT_TRUE(hasLine({5400, 0, 0}, {15000, 0, 0})) << "the drop leads on to where a next switch would start";
    EXPECT_FALSE(hasLine({5400, 450, 0}, {5400, -500, 0}));
    EXPECT_EQ(lines().size(), 4u);
    EXPECT_EQ(boxes().count(L"T9"), 0u);
}

TEST_F(CAFCWangLuoSystemDrawingCmdTest, RowsAndBoxesScaleWithTheNumbers)
{
    struct Case {
        const char* what;
        std::wstring rootNumber;
        std::vector<std::wstring> loops;
        double rootWidth, firstDropX, secondRowY, height;
    };
    const Case cases[] = {
        {"1 character: root box 500, step 3000", L"R", {L"环1"}, 500, 5100, 0, 2000},
        {"10 characters: root box 3000, rows 12000 right, step 3000", L"AFC-SW-001", {L"环1"}, 3000, 15100, 0, 2000},
        {"a loop without switches is a row 500 high; the next row lies 1500 lower", L"R", {L"空环", L"环1"}, 500,
         5100, -1500, 3500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const CDevice root = withLoops(addNumbered(c.rootNumber, 14, 6501, false), c.loops);
        linked(L"S1", 6501, false, root, L"环1", 1);
        AfcNetworkProbe probe;
        index(probe);
        EXPECT_EQ(probe.DrawSwitchTree(root, {0, 0, 0}), c.height);
        EXPECT_EQ(boxes().at(c.rootNumber).width, c.rootWidth);
        EXPECT_TRUE(hasLine({c.firstDropX, c.secondRowY, 0}, {c.firstDropX, c.secondRowY - 500, 0}));
    }
}

TEST_F(CAFCWangLuoSystemDrawingCmdTest, TerminalColumnsStackBelowTheSubSwitchInSlotsOfAtLeast500)
{
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> symbols; // width, height
        double height, width;
        std::vector<double> leadYs;
    };
    const Case cases[] = {
        {"no terminals: box 500 high, width 5w", {}, 500, 10000, {}},
        {"a low symbol centred in a 500 slot, a tall one 750 lower", {{300, 300}, {400, 800}}, 1550, 10400,
         {-250, -1150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const CDevice group = addNumbered(L"S1", 14, 6501, false);
        int order = 0;
        for (const auto& [w, h] : c.symbols) {
            ++order;
            linked(L"T" + std::to_wstring(order), 6503, true, group, L"", order, w, h);
        }
        linked(L"X", 6501, false, group, L"", 9); // no terminal: skipped
        AfcNetworkProbe probe;
        index(probe);
        double height = 0, width = 0;
        probe.DrawSwitchGroup(group, {0, 0, 0}, height, width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(width, c.width);
        // The column starts 3w right of the group, its symbols a gap of 2w
        // further; each lead runs the gap from the column start.
        std::vector<double> leadYs;
        for (const AfcLineSegment& s : lines()) {
            EXPECT_EQ(s.first.x, 6000);
            EXPECT_EQ(s.second.x, 10000);
            leadYs.push_back(s.first.y);
        }
        EXPECT_EQ(leadYs, c.leadYs);
        EXPECT_EQ(entitiesOf<cad::BlockReference>().size(), c.symbols.size());
        // The group box hangs from the top-left corner, 500 high.
        EXPECT_TRUE(boxes().at(L"S1").centre.isEqualTo({1000, -250, 0}));
    }
}

TEST_F(CAFCWangLuoSystemDrawingCmdTest, ButtonModulesHaveARowOfTerminalsPerLoop)
{
    // Module "M": box 300 wide, rows 900 right of it, terminals from 3000
    // further on, 4 symbol widths apart, hanging 400 below the row line.
    const CDevice module = withLoops(addNumbered(L"M", 14, 6502, false), {L"环1", L"空环", L"环3"});
    for (int i = 1; i <= 3; ++i)
        linked(L"B" + std::to_wstring(i), 6504, true, module, L"环1", i);
    linked(L"C1", 6504, true, module, L"环3", 1, 300, 1000);
    AfcNetworkProbe probe;
    index(probe);
    // Rows at 0, -3000 (max(1.5 x 900, 3000)), -6000; the last 1400 high.
    EXPECT_EQ(probe.DrawModuleTree(module, {0, 0, 0}), 7400);

    struct Expected {
        const char* what;
        cad::Point3d a, b;
    };
    const Expected expected[] = {
        {"first row line ends above its last terminal", {900, 0, 0}, {6300, 0, 0}},
        {"drop to the first terminal", {3900, 0, 0}, {3900, -400, 0}},
        {"drop to the third terminal", {6300, 0, 0}, {6300, -400, 0}},
        {"an empty row is a stub of one step", {900, -3000, 0}, {3900, -3000, 0}},
        {"third row", {900, -6000, 0}, {3900, -6000, 0}},
    };
    for (const Expected& e : expected)
        EXPECT_TRUE(hasLine(e.a, e.b)) << e.what;
    const std::vector<cad::ObjectId> symbols = entitiesOf<cad::BlockReference>();
    ASSERT_EQ(symbols.size(), 4u);
    EXPECT_TRUE(centreOf(symbols[0]).isEqualTo({3900, -650, 0})) << "centred in a 500 slot below the drop";
    EXPECT_TRUE(centreOf(symbols[3]).isEqualTo({3900, -6900, 0}));
    EXPECT_TRUE(boxes().at(L"M").centre.isEqualTo({150, -500, 0}));
    for (const cad::ObjectId& id : symbols)
        EXPECT_TRUE(hasSourceIdentity(id));
}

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

} // namespace
