// The two wiring plan tables of a BAS controller: a PLC (KT-1) with direct
// children A and B and a loop M1 of C, D and E, its links' routes in a
// topology file beside the drawing.
#include "main/fasbas/CBasJhpxbTable.h"
#include "main/fasbas/CBasMkxJhpxbCmd.h"
#include "main/fasbas/CBasMkxPxJhbCmd.h"
#include "main/fasbas/CBasPxJhbTable.h"
#include "main/fasbas/CBasTableTextOption.h"
#include "main/fasbas/CBasWiringPlanUtil.h"

#include "main/fasbas/BasTestSupport.h"
#include "main/topology/TopologyTestGraphs.h"

#include "appcommon/CMkxConfigUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CConfigDBUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "common/table/CTableCell.h"
#include "host/database/entities/Text.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapUtil.h"

#include <sqlite3.h>

#include <functional>
#include <map>

namespace {

// The same controller and links serve both tables: the plain one of CBasMkxJhpxbCmd and the
// catalogue one of CBasMkxPxJhbCmd. The values are picked so that the two differ where their rules
// differ.
class BasWiringPlanTest : public BasTest {
protected:
    void SetUp() override
    {
        BasTest::SetUp();
        plc_ = addDevice(0, numbered(record(L"PLC控制柜", 501), L"KT-1"));
        setLoops(plc_, {L"M1"});
        a_ = addDevice(1000, numbered(record(L"空调机组", 503, L"0,2,1,1,0"), L"A1"));
        b_ = addDevice(2000, numbered(record(L"新风机组", 503, L"0,4,2,0,0"), L"B1"));
        c_ = addDevice(3000, numbered(record(L"冷水机组", 503, L"1,0,0,0,0"), L"C1"));
        // D stands inside the loop, where its values are not shown. A nine in a row or a total
        // would give a wrong reading away.
        d_ = addDevice(4000, numbered(record(L"冷却塔", 503, L"0,9,9,9,9"), L"D1"));
        // E has four values instead of five. The catalogue table refuses it until
        // completeInterfaces has run; the plain table gets by, as E does not start a run.
        e_ = addDevice(5000, numbered(record(L"水泵", 503, L"0,7,7,7"), L"E1"));
        // The links are made out of order; the number after the loop name gives the place in the
        // run.
        link(b_, plc_, L"", 2, L"RVVP,2x1.0,1");
        // A link lists its cables separated by semicolons, each as name, spec and count. A has two
        // RVVP and one KVVP.
        link(a_, plc_, L"", 1, L"RVVP,2x1.0,2;KVVP,4x1.5,1");
        link(e_, plc_, L"M1", 3, L"RS485,2x1.5,1");
        link(c_, plc_, L"M1", 1, L"RS485,2x1.5,1");
        link(d_, plc_, L"M1", 2, L"RS485,2x1.5,1");
        CMkxConfigUtil::SetModuleConfigById(plc_, {{L"AB7006", 1}, {L"IB16", 2}, {L"OE4", 1}});
        // D and E get no route, so their cables have length 0 in the table.
        routes({{a_, 12.34}, {b_, 10.0}, {c_, 5.0}});
    }
    // The topology map is one shared instance that the commands load into. It is emptied and
    // marked as not loaded, or a later test could find the routes of this one.
    void TearDown() override
    {
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
        BasTest::TearDown();
    }
    // Puts the whole number into the prefix and marks it as custom, so that it is shown as given:
    // A1 stays A1.
    static CDevice numbered(CDevice device, const std::wstring& number)
    {
        device.number.prefix = number;
        device.number.SetCustom();
        return device;
    }
    // Routes from the PLC of the lengths, saved as the drawing's topology.
    void routes(const std::map<cad::ObjectId, double>& lengths)
    {
        // A map of its own, not the shared instance: the commands have to get the routes from the
        // saved file.
        CTopologyMap map;
        PrepareTopologyGrid(map, 100, 100);
        double y = 0;
        for (const auto& [child, length] : lengths) {
            const int from = AddTopologyNode(map, 0, y);
            const int to = AddTopologyNode(map, length, y);
            map.AddEdgeBetween(from, to);
            std::wstring error;
            double routed = 0;
            // The route is filed under the two handles joined by a hyphen, the PLC's first. The
            // tables look up a child's length by this pair.
            ASSERT_TRUE(map.CalculateNodeRoute(
                CEntityUtil::GetHandleString(plc_) + L"-" + CEntityUtil::GetHandleString(child), from, to, {}, false,
                error, routed));
            // Moves the next route 10 up, so that the straight lines do not touch or share nodes.
            y += 10;
        }
        ASSERT_TRUE(map.SaveToFile(cad::fromFsPath(folder_ / "plan.tpg")));
        // The drawing takes the same folder and base name as the topology file, which is how the
        // commands find it. A later call of routes writes the file again with new lengths.
        doc_->setFileName(cad::fromFsPath(folder_ / "plan.dxf"), true);
    }
    // Meant for a drawing with exactly one table. With none, at(0) throws instead of reading past
    // the end.
    std::vector<std::wstring> row(int nRow) const
    {
        const std::vector<cad::ObjectId> tables = idsOf<OstrelDwgTable>();
        EXPECT_EQ(tables.size(), 1u);
        cad::ObjectGuard<OstrelDwgTable> table(tables.at(0), cad::OpenMode::forRead);
        std::vector<std::wstring> texts;
        for (int col = 0; col < table->GetColumnCount(); ++col)
            texts.push_back(table->GetCellText(nRow, col));
        return texts;
    }
    // Returns the cell by value, so its spans and alignment can be read after the table is closed.
    CTableCell cell(int nRow, int nColumn) const
    {
        cad::ObjectGuard<OstrelDwgTable> table(idsOf<OstrelDwgTable>().at(0), cad::OpenMode::forRead);
        return table->GetCellInfo(nRow, nColumn);
    }
    // Adds an enabled cable type with a length formula straight to the test's database. Call it
    // before the command whose lengths should follow the formula.
    void catalogue(const char* name, const char* spec, const char* formula) const
    {
        sqlite3* pDb = nullptr;
        ASSERT_EQ(sqlite3_open(database_.c_str(), &pDb), SQLITE_OK);
        const std::string sql = std::string("INSERT INTO Cable (Name, Spec, Formula, Enabled) VALUES ('") + name +
                                "', '" + spec + "', '" + formula + "', '1')";
        EXPECT_EQ(sqlite3_exec(pDb, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(pDb);
    }

    // The catalogue table reads every device's interfaces: E gets its fifth.
    void completeInterfaces()
    {
        CDevice device = held(e_);
        device.properties[0].PropertyValue = L"0,7,7,7,7";
        store(e_, device);
    }

    cad::ObjectId plc_, a_, b_, c_, d_, e_;
};

// A direct link is a run of its own and counts 1. The loop's three links count 3, 2, 1, so the
// first row of a run knows how many rows its shared cells cover.
TEST_F(BasWiringPlanTest, LinkRowsRunFromDirectLinksToLoopsEachRunCountingDown)
{
    const std::vector<CPxjhbRow> rows = CBasWiringPlanUtil::GetLinkRows(held(plc_), allDevices());
    std::vector<std::wstring> children;
    std::vector<int> counts;
    for (const CPxjhbRow& row : rows) {
        children.push_back(row.childDeviceIdentity.GetDevice().Name);
        counts.push_back(row.count);
    }
    EXPECT_EQ(children, (std::vector<std::wstring>{L"空调机组", L"新风机组", L"冷水机组", L"冷却塔", L"水泵"}));
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 3, 2, 1}));
}

TEST_F(BasWiringPlanTest, PlainTableRowsPerLinkWithRouteLengthsAndSharedLoopInterfaces)
{
    // The pick names the entity by its handle; the second line is the insertion point.
    answers(L"#" + held(plc_).identity.GetEntityHandle() + L"\n0,0\n");
    CBasMkxJhpxbCmd().Execute();
    EXPECT_EQ(row(0), (std::vector<std::wstring>{L"序号", L"设备名称", L"设备编号", L"通信接口", L"DI", L"DO", L"AI",
                                                 L"AO", L"线缆类型", L"线缆属性", L"线缆长度", L"钢管防护型号",
                                                 L"钢管防护长度", L"接至设备编号"}));
    // The cables of a link stand below each other in one cell, and the lengths line up with them:
    // 2 x 12.34 = 24.68 and 1 x 12.34.
    EXPECT_EQ(row(1), (std::vector<std::wstring>{L"1", L"空调机组", L"A1", L"0", L"2", L"1", L"1", L"0",
                                                 L"RVVP-2x1.0\nKVVP-4x1.5", L"", L"24.68\n12.34", L"", L"", L"KT-1"}));
    EXPECT_EQ(row(2)[10], L"10");
    EXPECT_EQ(row(3), (std::vector<std::wstring>{L"3", L"冷水机组", L"C1", L"1", L"0", L"0", L"0", L"0",
                                                 L"RS485-2x1.5", L"", L"5", L"", L"", L"KT-1"}));
    // D and E share C's interface cells: E's four values are never read.
    EXPECT_EQ(row(4), (std::vector<std::wstring>{L"4", L"冷却塔", L"D1", L"", L"", L"", L"", L"", L"RS485-2x1.5", L"",
                                                 L"0", L"", L"", L"C1"}));
    EXPECT_EQ(row(5)[13], L"D1");
    // The interface cells of C reach over the rows of C, D and E; a direct link keeps a single
    // row.
    EXPECT_EQ(cell(3, 3).GetRowSpan(), 3);
    EXPECT_EQ(cell(1, 3).GetRowSpan(), 1);
    // The totals add up the first rows of the runs: DI 2 + 4 = 6, DO 1 + 2 = 3, AI 1 and
    // communication 1 from C.
    EXPECT_EQ(row(6), (std::vector<std::wstring>{L"合计", L"", L"", L"1", L"6", L"3", L"1", L"0", L"", L"", L"", L"",
                                                 L"", L""}));
    EXPECT_EQ(row(7)[0], L"模块配置");
    // The plain table turns modules into channels: two IB16 give 2 x 16 = 32 DI, one OE4 gives 4
    // AO.
    EXPECT_EQ(row(7)[1], L"通信接口(AB7006):1; DI:32; DO:0; AI:0; AO:4");
    // The text takes the 13 columns to the right of its heading.
    EXPECT_EQ(cell(7, 1).GetColumnSpan(), 13);
    EXPECT_EQ(cell(0, 5).GetHorAlignment(), CTableCell::kCenterAlignment);

    const std::vector<cad::ObjectId> texts = idsOf<cad::Text>();
    ASSERT_EQ(texts.size(), 1u);
    cad::ObjectGuard<cad::Text> title(texts[0], cad::OpenMode::forRead);
    EXPECT_EQ(title->textString(), L"PLC控制柜(KT-1)配线计划表");
    EXPECT_EQ(title->layer(), L"BAS模块箱配线计划表");
    EXPECT_DOUBLE_EQ(title->height(), 100.0);
}

TEST_F(BasWiringPlanTest, CatalogueTableLengthsRoundUpAndFollowTheCableFormula)
{
    // KVVP alone gets a catalogue entry, so the one link of A shows both ways of finding a length.
    catalogue("KVVP", "4x1.5", "[数量]*1.1+2");
    completeInterfaces();
    routes({{a_, 10.0}, {b_, 12.34}, {c_, 5.0}});
    answers(L"#" + held(plc_).identity.GetEntityHandle() + L"\n0,0\n");
    CBasMkxPxJhbCmd().Execute();
    EXPECT_EQ(row(0)[10], L"线缆长度(m)");
    EXPECT_EQ(row(0)[12], L"钢管防护长度(m)");
    // 2 x 10 m outside the catalogue; 10 x 1.1 + 2 from it.
    EXPECT_EQ(row(1), (std::vector<std::wstring>{L"1", L"空调机组", L"A1", L"0", L"2", L"1", L"1", L"0",
                                                 L"RVVP-2x1.0\nKVVP-4x1.5", L"", L"20\n13", L"", L"0", L"KT-1"}));
    // B's 12.34 m is rounded up to whole metres, where the plain table keeps the decimals.
    EXPECT_EQ(row(2)[10], L"13");
    // The catalogue table lists numbers of modules, not channels: two IB16 read as DI16:2 where
    // the plain table says DI:32.
    EXPECT_EQ(row(7)[1], L"通信接口(AB7006):1; DI16:2; DO16:0; AI8:0; AO4:1");
}

// The number A1,A2 stands for two devices on one link, so the entry takes two rows and its two
// cables are shared out between them.
TEST_F(BasWiringPlanTest, ACommaInTheNumberGivesTwoRowsWithTheLastCableBelow)
{
    CDevice device = held(a_);
    device.number.prefix = L"A1,A2";
    store(a_, device);
    completeInterfaces();
    answers(L"#" + held(plc_).identity.GetEntityHandle() + L"\n0,0\n");
    CBasMkxPxJhbCmd().Execute();
    EXPECT_EQ(row(1)[8], L"RVVP-2x1.0");
    EXPECT_EQ(row(2)[8], L"KVVP-4x1.5");
    // No formula applies to KVVP in this test: 12.34 is simply rounded up to 13.
    EXPECT_EQ(row(2)[10], L"13");
    EXPECT_EQ(row(2)[12], L"0");
    // Running number, name, device number, communication and target belong to the entry as a whole
    // and span both rows.
    for (int col : {0, 1, 2, 3, 13})
        EXPECT_EQ(cell(1, col).GetRowSpan(), 2) << col;
    // The running number counts entries, not rows: B is number 2 although it stands in row 3.
    EXPECT_EQ(row(3)[0], L"2");
    EXPECT_EQ(row(3)[1], L"新风机组");
}

// The configuration must use the same name as the project setting, so that its two modules are
// taken as communication modules. One IB16 beside them gives 16 DI.
TEST_F(BasWiringPlanTest, ARenamedCommunicationModuleIsCountedUnderItsName)
{
    ASSERT_TRUE(CConfigDBUtil::SetBasCommModuleName(L"BK9000"));
    CMkxConfigUtil::SetModuleConfigById(plc_, {{L"BK9000", 2}, {L"IB16", 1}});
    answers(L"#" + held(plc_).identity.GetEntityHandle() + L"\n0,0\n");
    CBasMkxJhpxbCmd().Execute();
    EXPECT_EQ(row(7)[1], L"通信接口(BK9000):2; DI:16; DO:0; AI:0; AO:0");
}

TEST_F(BasWiringPlanTest, ABadInterfaceValueStopsTheCatalogueTableAlwaysThePlainOneOnlyAtAGroupStart)
{
    const std::wstring pick = L"#" + held(plc_).identity.GetEntityHandle() + L"\n";
    // No insertion point is queued here: the catalogue table checks the interface values before it
    // asks for one.
    answers(pick + L"[message] press ok\n");
    CBasMkxPxJhbCmd().Execute();
    EXPECT_TRUE(logged(L"错误:设备类型\"水泵\"未正确配置接口属性"));
    EXPECT_TRUE(idsOf<OstrelDwgTable>().empty());

    // E inside C's run is never read by the plain table; as a run's start it is.
    answers(pick + L"0,0\n");
    CBasMkxJhpxbCmd().Execute();
    EXPECT_EQ(idsOf<OstrelDwgTable>().size(), 1u);
    CDevice moved = held(e_);
    // Moved to M2, E starts a run of its own and its four values are read. The grouping goes by
    // the loop name in the link; the PLC itself still lists M1 alone.
    moved.deviceLinks[0].parentSubDeviceName = L"M2";
    store(e_, moved);
    // The plain table asks for the point first and meets the bad value afterwards, hence the point
    // before the message.
    answers(pick + L"0,0\n[message] press ok\n");
    CBasMkxJhpxbCmd().Execute();
    // Still the one table of the run before: the refused run adds nothing.
    EXPECT_EQ(idsOf<OstrelDwgTable>().size(), 1u);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(BasWiringPlanTest, AnEntityOfSeveralDevicesAsksWhichOneTheCatalogueTableIsFor)
{
    completeInterfaces();
    // The air handler is the entity's first device and the PLC its second, so they stand in rows 1
    // and 2 of the choice.
    const cad::ObjectId both = addDevice({9000, 0, 0}, {record(L"空调机组", 503, L"0,1,0,0,0"), held(plc_)});
    const std::wstring pick = L"#" + held(both).identity.GetEntityHandle() + L"\n";
    // The PLC record copied into the entity has no links: the choice is what
    // the command reports on.
    answers(pick + L"[dialog 339]\nexpect 247 2,1 = PLC控制柜\ngrid 247 select 2,1\nclick ok\n[end]\n");
    CBasMkxPxJhbCmd().Execute();
    EXPECT_TRUE(printed(L"模块箱的连接关系不存在!"));
    answers(pick + L"[dialog 339]\ngrid 247 select 1,1\nclick ok\n[end]\n");
    CBasMkxPxJhbCmd().Execute();
    EXPECT_TRUE(printed(L"选择是的实体不是模块箱/PLC."));
    // The earlier refusals are still in the transcript and would spoil the two negative checks
    // below.
    cad::CommandLine::instance().clearTranscript();
    // Cancelling the choice ends the command without any complaint about the entity.
    answers(pick + L"[dialog 339]\nclick cancel\n[end]\n");
    CBasMkxPxJhbCmd().Execute();
    EXPECT_FALSE(printed(L"不是模块箱"));
    EXPECT_FALSE(printed(L"连接关系不存在"));
    // The plain table takes the entity's first device without asking.
    answers(pick);
    CBasMkxJhpxbCmd().Execute();
    EXPECT_TRUE(printed(L"选择的实体不是模块箱/PLC."));
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

// Both commands run on the same pick in each case. The order of the cases matters: the third
// removes the topology file, and the fourth writes it anew to get past that check.
TEST_F(BasWiringPlanTest, CommandRefusals)
{
    struct Case {
        const char* name;
        std::function<cad::ObjectId()> arrange;
        const wchar_t* plain;
        const wchar_t* catalogued;
    };
    const Case cases[] = {
        {"a monitored device", [this] { return a_; }, L"\n选择的实体不是模块箱/PLC.",
         L"\n选择是的实体不是模块箱/PLC."},
        {"a controller without links",
         [this] { return addDevice(9000, record(L"远程模块箱", 502)); },
         L"\n模块箱的连接关系不存在!", L"\n模块箱的连接关系不存在!"},
        {"no topology file",
         [this] {
             std::filesystem::remove(folder_ / "plan.tpg");
             return plc_;
         },
         L"\n加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.",
         L"\n加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度."},
        {"no configuration",
         [this] {
             routes({{a_, 1.0}});
             // E must be complete here, or the catalogue table would stop at its interface value
             // before it reaches the missing configuration.
             completeInterfaces();
             // Storing an empty map takes the configuration from SetUp away.
             CMkxConfigUtil::SetModuleConfigById(plc_, {});
             return plc_;
         },
         L"\n模块箱未配置模块信息!", L"\n模块箱未配置模块信息!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring pick = L"#" + held(c.arrange()).identity.GetEntityHandle() + L"\n";
        answers(pick);
        CBasMkxJhpxbCmd().Execute();
        EXPECT_TRUE(printed(c.plain));
        // In three of the cases both commands print the same text. Without clearing, the plain
        // command's output would satisfy the check of the second one.
        cad::CommandLine::instance().clearTranscript();
        answers(pick);
        CBasMkxPxJhbCmd().Execute();
        EXPECT_TRUE(printed(c.catalogued));
        cad::CommandLine::instance().clearTranscript();
        EXPECT_TRUE(idsOf<OstrelDwgTable>().empty());
    }
}

// Uses the table classes without their commands, so the test itself has to load the topology and
// refresh the cable cache first.
TEST_F(BasWiringPlanTest, BothTablesAreLaidOutIntoAPenFromTheModelAndTheTopology)
{
    routes({{a_, 10.0}, {b_, 12.5}, {c_, 5.0}});
    ASSERT_TRUE(CTopologyMapUtil::LoadTopology());
    CCableDbUtil::RefreshCableCache();
    const CStationModel model(allDevices());
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    const cad::Point3d ptInsert(100, 200, 0);

    CRecordingPen plain;
    CDevice bad;
    // The last argument receives the device at fault when Draw returns false. The configuration
    // text is handed in ready-made.
    ASSERT_TRUE(CBasJhpxbTable(model, topology).Draw(held(plc_), L"配置", 100, ptInsert, plain, bad));
    const std::vector<const OstrelDwgRegionTable*> plainTables = plain.OfType<OstrelDwgRegionTable>();
    ASSERT_EQ(plainTables.size(), 1u);
    EXPECT_EQ(plainTables[0]->GetInsertPoint(), ptInsert);
    // Two RVVP over 10 m, one KVVP over them; then B's 12.5 m.
    EXPECT_EQ(plainTables[0]->GetCellText(1, 10), L"20\n10");
    EXPECT_EQ(plainTables[0]->GetCellText(2, 10), L"12.5");
    ASSERT_EQ(plain.OfType<cad::Text>().size(), 1u);
    EXPECT_EQ(plain.OfType<cad::Text>()[0]->textString(), L"PLC控制柜(KT-1)配线计划表");

    // E's four interface values: the catalogue table refuses it.
    std::vector<CBasWiringPlanRow> entries;
    const CBasPxJhbTable catalogued(model, topology);
    EXPECT_FALSE(catalogued.ReadEntries(held(plc_), entries, bad));
    EXPECT_EQ(bad.Name, L"水泵");
    completeInterfaces();
    // The model is built again from the devices now stored, so that it holds E's completed value.
    const CStationModel completed(allDevices());
    ASSERT_TRUE(CBasPxJhbTable(completed, topology).ReadEntries(held(plc_), entries, bad));
    ASSERT_EQ(entries.size(), 5u);
    // Lengths are kept per cable in the order of the link: two RVVP over 10 m, then one KVVP.
    EXPECT_EQ(entries[0].cableLengths, (std::vector<double>{20.0, 10.0}));
    EXPECT_EQ(entries[2].strConnectedTo, L"KT-1");
    CRecordingPen pen;
    // Reading and drawing are separate steps here: Draw is static and works from the entries,
    // without the model or the topology.
    CBasPxJhbTable::Draw(entries, held(plc_), L"配置", CBasTableTextOption::Read(100), 100, ptInsert, pen);
    const std::vector<const OstrelDwgTable*> tables = pen.OfType<OstrelDwgTable>();
    ASSERT_EQ(tables.size(), 1u);
    // A header, the five entries, the total and the configuration rows.
    EXPECT_EQ(tables[0]->GetRowCount(), 8);
    EXPECT_EQ(tables[0]->GetCellText(1, 1), L"空调机组");

    // The plain table reads a run's first device: E made one refuses it,
    // and nothing is drawn.
    CDevice moved = held(e_);
    // E is moved first and then given four values again, since completeInterfaces had repaired it.
    // Both changes are needed for the plain table to refuse it.
    moved.deviceLinks[0].parentSubDeviceName = L"M2";
    store(e_, moved);
    CDevice incomplete = held(e_);
    incomplete.properties[0].PropertyValue = L"0,7,7,7";
    store(e_, incomplete);
    CRecordingPen refused;
    EXPECT_FALSE(CBasJhpxbTable(CStationModel(allDevices()), topology)
                     .Draw(held(plc_), L"配置", 100, ptInsert, refused, bad));
    EXPECT_EQ(bad.Name, L"水泵");
    // Not even the title or a part of the table may have reached the pen when Draw refuses.
    EXPECT_TRUE(refused.Strokes().empty());
    EXPECT_TRUE(idsOf<OstrelDwgTable>().empty()) << "no table reached the drawing";
}

} // namespace
