// The BAS wiring plan drawing: the records read from the drawing and the
// diagrams drawn from them (first controller 600 high: the unit is 5).
#include "main/fasbas/CBasJhpxtDrawing.h"
#include "main/fasbas/CBasJhpxtReader.h"
#include "main/fasbas/CBasMkxJhpxtCmd.h"

#include "main/fasbas/BasTestSupport.h"

#include "appcommon/CMkxConfigUtil.h"
#include "appcommon/projectdb/CConfigDBUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/TopologyTestGraphs.h"

#include "appcommon/CHeldDeviceLinks.h"

#include <algorithm>
#include <memory>

namespace {

// Tests the drawing step alone. Records are built by hand with controller() and item(), draw()
// sends them to a recording pen, and the assertions tell the parts of the diagram apart by text
// height.
class BasJhpxtTest : public BasTest {
protected:
    // Text heights scale with the unit: 110 x 5 = 550 for the small texts and 280 x 5 = 1400 for
    // the module boxes. The tests also look for texts at a fixed 600.
    static constexpr double kUnit = 5.0;

    static CBasJhpxtController controller(const std::wstring& number, bool bPlc, int ib16 = 0, int oe4 = 0,
                                          int comm = 0)
    {
        CBasJhpxtController record;
        record.strNumber = number;
        record.bPlc = bPlc;
        record.nIB16 = ib16;
        record.nOE4 = oe4;
        record.nCommModules = comm;
        return record;
    }
    CBasJhpxtLinkItem item(const std::wstring& name, const std::wstring& cables, double hop)
    {
        CBasJhpxtLinkItem linked;
        CDevice device = record(name, 503, L"0,1,0,0,0");
        device.number.prefix = name + L"-1";
        // A custom number is shown as its prefix alone, which is why the tests look for texts such
        // as "冷水机组-1".
        device.number.SetCustom();
        // The device goes through a real entity and is read back, so the record holds what the
        // drawing returns and not merely what was set above.
        linked.device = held(addDevice(0, device));
        // The cable text holds kind, spec and count: "RS485,2x1.5,3" is three cables of 2x1.5.
        linked.cables = CBasJhpxtCable::Parse(cables);
        linked.dHopLength = hop;
        return linked;
    }
    void draw(const std::vector<CBasJhpxtController>& controllers)
    {
        // A fresh pen for each call, so one case's texts don't mix with the next one's.
        pen_ = std::make_unique<CRecordingPen>();
        CBasJhpxtDrawing(*pen_, 600.0, 1, L"AB7006").DrawAll(controllers, cad::Point3d(0, 0, 0));
    }
    // The texts drawn at the height, in drawing order.
    std::vector<std::wstring> textsOfHeight(double dHeight) const
    {
        std::vector<std::wstring> texts;
        // Heights are products of floating-point numbers, hence a tolerance and not equality.
        for (const cad::Text* text : pen_->OfType<cad::Text>())
            if (std::abs(text->height() - dHeight) < 1e-9)
                texts.push_back(text->textString());
        return texts;
    }
    std::size_t blocksDrawn() const { return pen_->OfType<cad::BlockReference>().size(); }
    static long countIn(const std::vector<std::wstring>& texts, const std::wstring& textString)
    {
        return std::count(texts.begin(), texts.end(), textString);
    }
    long countOf(const std::wstring& textString) const { return countIn(textsOfHeight(110.0 * kUnit), textString); }

    std::unique_ptr<CRecordingPen> pen_;
};

TEST_F(BasJhpxtTest, TheRackHoldsTheModulesThenSpareSlotsUpToNine)
{
    struct Case {
        const char* name;
        int ib16, oe4;
        std::vector<std::wstring> slots;
    };
    const std::wstring spare = L"预留";
    // The ACNR takes one of nine slots and spares fill the rest: 1 + 3 + 2 leaves three, 1 + 8
    // leaves none. With nine I/O modules the rack simply grows to ten slots and gets no spare.
    const Case cases[] = {
        {"three IB16 and two OE4", 3, 2,
         {L"ACNR", L"IB16", L"IB16", L"IB16", L"OE4", L"OE4", spare, spare, spare}},
        {"eight I/O modules fill the rack", 8, 0, {L"ACNR", L"IB16", L"IB16", L"IB16", L"IB16", L"IB16", L"IB16",
                                                   L"IB16", L"IB16"}},
        {"nine I/O modules make it longer", 5, 4, {L"ACNR", L"IB16", L"IB16", L"IB16", L"IB16", L"IB16", L"OE4",
                                                   L"OE4", L"OE4", L"OE4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw({controller(L"KT-1", true, c.ib16, c.oe4)});
        EXPECT_EQ(textsOfHeight(280.0 * kUnit), c.slots);
    }
}

TEST_F(BasJhpxtTest, CommunicationBoxesForEveryModuleOrChain)
{
    // The two controllers differ in opposite ways: KT-1 has more modules than chains, KT-2 a chain
    // but no module. The first still gets a box for each module, the second one box marked "未定义"
    // for its chain.
    CBasJhpxtController twoModules = controller(L"KT-1", true, 0, 0, 2);
    twoModules.chains.push_back({item(L"冷水机组", L"RS485,2x1.5,3", 12.2)});
    CBasJhpxtController noModule = controller(L"KT-2", true);
    noModule.chains.push_back({item(L"冷却塔", L"RS485,2x1.5,1", 4.0)});
    draw({twoModules, noModule});
    std::vector<std::wstring> boxes = textsOfHeight(280.0 * kUnit);
    // Spare slots and the ACNR are written at the same height as the communication boxes, so they
    // are taken out to leave only those, in drawing order.
    boxes.erase(std::remove(boxes.begin(), boxes.end(), L"预留"), boxes.end());
    boxes.erase(std::remove(boxes.begin(), boxes.end(), L"ACNR"), boxes.end());
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"AB7006", L"AB7006", L"未定义"}));
    // 3 x 12.2 m rounded up; both chains' devices with their numbers.
    EXPECT_EQ(countOf(L"2x1.5(37m)"), 1);
    // 1 x 4.0 is a whole number already, and rounding up leaves it at 4.
    EXPECT_EQ(countOf(L"2x1.5(4m)"), 1);
    EXPECT_EQ(countOf(L"冷水机组-1"), 1);
    EXPECT_EQ(blocksDrawn(), 2u);
}

TEST_F(BasJhpxtTest, APlcStartsABusThatModuleBoxesContinue)
{
    // This order makes two buses: KT-1, MX-1 and MX-2 form one, and KT-2 starts another. So no
    // text leads on to KT-2, and the four terminal resistors agree with two ends for each bus.
    draw({controller(L"KT-1", true), controller(L"MX-1", false), controller(L"MX-2", false),
          controller(L"KT-2", true)});
    EXPECT_EQ(countOf(L"至MX-1"), 1);
    EXPECT_EQ(countOf(L"至MX-2"), 1);
    EXPECT_EQ(countOf(L"至KT-2"), 0);
    EXPECT_EQ(countOf(L"取自KT-1"), 1);
    EXPECT_EQ(countOf(L"取自MX-1"), 1);
    EXPECT_EQ(countOf(L"终端电阻"), 4);
    const std::vector<std::wstring> big = textsOfHeight(600.0);
    EXPECT_EQ(countIn(big, L"引自配电柜"), 2);
    EXPECT_EQ(countIn(big, L"引自MX-2"), 2);
    EXPECT_EQ(countIn(big, L"KT-2配线计划图"), 1);
}

TEST_F(BasJhpxtTest, ASeparatelyPoweredDeviceIsAlsoDrawnInThePowerSection)
{
    CBasJhpxtController plc = controller(L"KT-1", true, 1);
    plc.ioItems.push_back(item(L"风机", L"KVV,4x1.5,1", 10.0));
    plc.ioItems.push_back(item(L"水泵", L"KVV,4x1.5,2", 2.5));
    // Set on the record after item() has read it back, so the entity in the drawing doesn't have
    // the property. The drawing step has to take it from the record.
    plc.ioItems[1].device.properties.push_back({L"单独配电", 3, L"1"});
    draw({plc});
    // Height tells the sections apart: the small texts list both devices in the wiring part, while
    // the large ones name only the pump, in the power part.
    const std::vector<std::wstring> small = textsOfHeight(110.0 * kUnit);
    const std::vector<std::wstring> big = textsOfHeight(600.0);
    EXPECT_EQ(countIn(small, L"风机-1"), 1);
    EXPECT_EQ(countIn(small, L"水泵-1"), 1);
    EXPECT_EQ(countIn(big, L"风机-1"), 0);
    EXPECT_EQ(countIn(big, L"水泵-1"), 1);
    // Two cables of 2.5 m make 5 m.
    EXPECT_EQ(countIn(big, L"4x1.5(5m)"), 1);
    // The fan's symbol is drawn once and the pump's twice, once in each section.
    EXPECT_EQ(blocksDrawn(), 3u);
}

// Tests the reader: devices and links placed in a real drawing are turned into controller records.
// The topology starts empty, so a test that wants lengths has to add nodes and routes itself.
class BasJhpxtRecordsTest : public BasTest {
protected:
    void SetUp() override
    {
        // The base has to run first, because addDevice() uses the symbol defined there.
        BasTest::SetUp();
        plc_ = addDevice(0, record(L"PLC控制柜", 501));
        setLoops(plc_, {L"M1"});
        // Sequence 2 is linked before sequence 1 on purpose of the test below: the chain must
        // follow the link sequence and not the order of creation.
        link(addDevice(2000, record(L"冷却塔", 503, L"0,0,0,0,0")), plc_, L"M1", 2, L"RS485,2x1.5,1");
        link(addDevice(1000, record(L"冷水机组", 503, L"0,0,0,0,0")), plc_, L"M1", 1, L"RS485,2x1.5,1");
        // The interface property decides where a direct child goes. "1,0,0,0,0" makes the lift a
        // chain of its own, "0,1,0,0,0" makes the fan an I/O row, and the lighting, which has no
        // such property, appears in neither.
        link(addDevice(3000, record(L"电梯", 503, L"1,0,0,0,0")), plc_, L"", 2, L"RS485,2x1.5,1");
        link(addDevice(4000, record(L"风机", 503, L"0,1,0,0,0")), plc_, L"", 1, L"KVV,4x1.5,1");
        link(addDevice(5000, record(L"照明", 503)), plc_, L"", 3, L"KVV,4x1.5,1");
        // Written in lower case here and still counted as the project's "AB7006", so the names are
        // compared without regard to case.
        CMkxConfigUtil::SetModuleConfigById(plc_, {{L"ab7006", 1}, {L"IB16", 2}});
    }
    bool build(std::vector<CBasJhpxtController>& records, std::wstring& message)
    {
        // The model is built from the drawing at each call, so links added between two builds are
        // seen. The lines are emptied too, so their count belongs to one call.
        const CStationModel model(allDevices());
        lines_.clear();
        return CBasJhpxtReader(model).Read({held(plc_)}, topology_, records, lines_, message);
    }
    static std::vector<std::wstring> names(const std::vector<CBasJhpxtLinkItem>& items)
    {
        std::vector<std::wstring> found;
        for (const CBasJhpxtLinkItem& linked : items)
            found.push_back(linked.device.Name);
        return found;
    }

    cad::ObjectId plc_;
    CTopologyMap topology_;
    std::vector<std::wstring> lines_;
};

TEST_F(BasJhpxtRecordsTest, LoopsAndCommunicatingChildrenMakeChainsTheOthersIoRows)
{
    std::vector<CBasJhpxtController> records;
    std::wstring message;
    ASSERT_TRUE(build(records, message));
    ASSERT_EQ(records.size(), 1u);
    const CBasJhpxtController& plc = records[0];
    // The loop gives the first chain and the lift the second. Their three devices and the fan's
    // I/O row make the four hops reported below; the lighting adds none.
    ASSERT_EQ(plc.chains.size(), 2u);
    EXPECT_EQ(names(plc.chains[0]), (std::vector<std::wstring>{L"冷水机组", L"冷却塔"}));
    EXPECT_EQ(names(plc.chains[1]), (std::vector<std::wstring>{L"电梯"}));
    EXPECT_EQ(names(plc.ioItems), (std::vector<std::wstring>{L"风机"}));
    EXPECT_TRUE(plc.bPlc);
    EXPECT_EQ(plc.nCommModules, 1);
    EXPECT_EQ(plc.nIB16, 2);
    // No route anywhere: every hop reported and drawn as 0 m.
    EXPECT_EQ(lines_.size(), 4u);
    ASSERT_EQ(plc.chains[0][1].cables.size(), 1u);
    EXPECT_EQ(plc.chains[0][1].cables[0].spec, L"2x1.5");

    // The module counted is the one named in the project database, so after the change only
    // "BK9000" counts. The database is the test's own copy, and no other test sees the new name.
    ASSERT_TRUE(CConfigDBUtil::SetBasCommModuleName(L"BK9000"));
    CMkxConfigUtil::SetModuleConfigById(plc_, {{L"BK9000", 3}});
    ASSERT_TRUE(build(records, message));
    // The same vector is passed again and its first record now says 3, so Read starts the list
    // anew and doesn't append to it.
    EXPECT_EQ(records[0].nCommModules, 3);
}

TEST_F(BasJhpxtRecordsTest, HopsAreMeasuredByTheRoutesStoredUnderTheirLinksKeys)
{
    // As the links dialog and CalculateLinkCable store them: each link's
    // route under the link's key, the second device of the loop too though
    // its cable starts at the first.
    PrepareTopologyGrid(topology_, 100, 100);
    // The nodes lie at x 0, 10 and 20 and are joined in a row, so the route from 0 to 2 has to
    // pass node 1.
    for (int i = 0; i < 3; ++i)
        AddTopologyNode(topology_, i * 10.0, 0);
    topology_.AddEdgeBetween(0, 1);
    topology_.AddEdgeBetween(1, 2);
    const CStationModel model(allDevices());
    // The keys come from the links as the model holds them, the same way the reader gets its
    // links. The first entry is sequence 1, although it was created second.
    const std::vector<CDeviceLink> loop = model.GetHeldLinks().ChildLinks(held(plc_).identity, L"M1");
    ASSERT_EQ(loop.size(), 2u);
    std::wstring error;
    double length = 0.0;
    ASSERT_TRUE(topology_.CalculateNodeRoute(loop[0].GetKey(), 0, 1, {}, false, error, length));
    ASSERT_TRUE(topology_.CalculateNodeRoute(loop[1].GetKey(), 0, 2, {}, false, error, length));
    const double first = topology_.GetLinkCableLength(loop[0].GetKey());
    const double second = topology_.GetLinkCableLength(loop[1].GetKey());
    ASSERT_GT(first, 0.0);
    // The lengths have to differ, or the checks below couldn't tell a hop that took the other
    // link's route.
    ASSERT_GT(second, first);

    std::vector<CBasJhpxtController> records;
    std::wstring message;
    ASSERT_TRUE(build(records, message));
    ASSERT_EQ(records.at(0).chains.at(0).size(), 2u);
    EXPECT_DOUBLE_EQ(records[0].chains[0][0].dHopLength, first);
    // The second hop is the whole stored length from node 0 to node 2, not the stretch between the
    // two devices.
    EXPECT_DOUBLE_EQ(records[0].chains[0][1].dHopLength, second);
    // The direct links have no route: one line each.
    EXPECT_EQ(lines_.size(), 2u);
}

TEST_F(BasJhpxtRecordsTest, AMissingConfigurationOrCableEndsTheCommand)
{
    std::vector<CBasJhpxtController> records;
    std::wstring message;
    const cad::ObjectId bare = addDevice(9000, record(L"远程模块箱", 502));
    // No cables are passed, so this link keeps an empty cable text, and that one link is enough to
    // make the whole read fail.
    link(addDevice(9500, record(L"新风机组", 503, L"0,1,0,0,0")), plc_, L"", 4);
    EXPECT_FALSE(build(records, message));
    EXPECT_EQ(message, L"请先完成所有连接关系中线缆的定义.");
    const CStationModel model(allDevices());
    // Here the reader is given only the module box, which was never configured. The message names
    // it by device name and number.
    EXPECT_FALSE(CBasJhpxtReader(model).Read({held(bare)}, topology_, records, lines_, message));
    EXPECT_EQ(message, L"请先完成\"远程模块箱 " + held(bare).GetNumber() + L"\"的模块箱/PLC配置!");
}

TEST_F(BasJhpxtRecordsTest, ADrawingNeverSavedHasNoTopologyAndDrawsNothing)
{
    // An insertion point is ready, so a command that went on to ask for one would get it and draw.
    // That neither a text nor the prompt appears shows that it stopped before.
    answers(L"0,0\n");
    CBasMkxJhpxtCmd().Execute();
    EXPECT_TRUE(idsOf<cad::Text>().empty());
    EXPECT_FALSE(printed(L"指定系统图的插入点"));
}

} // namespace
