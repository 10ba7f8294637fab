/*
 * Drives six system drawing commands into their early exits: no scale, no topology, no top device.
 * A table row holds a command, the device type it starts from and the messages expected of it. The
 * parameterised tests take one row each, while the last test walks the rows in a single drawing.
 * The checks rest on the messages, on the insertion point prompt staying away and, in the
 * parameterised tests, on an unchanged entity count.
 */
#include "main/railsys/CAFCGongDianSystemDrawingCmd.h"
#include "main/railsys/CChaXunRailwaySystemDrawingCmd.h"
#include "main/railsys/CMenJinRailwaySystemDrawingCmd.h"
#include "main/railsys/CMenJinSubwaySystemDrawingCmd.h"
#include "main/railsys/CQiuZhuRailwaySystemDrawingCmd.h"
#include "main/railsys/CZongHeXianShiSystemDrawingCmd.h"

#include "main/railsys/RailwayDrawingTestSupport.h"

#include "host/database/Dictionary.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr const wchar_t* kNoTopology = L"加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.";

// Messages are looked for without their leading line break: the transcript
// keeps lines.
struct RailwayRunCase {
    const char* name;
    std::function<void()> run;
    int rootType;
    const wchar_t* noScale;
    // Empty when the drawing goes on without its top devices.
    const wchar_t* noRoot;
};

void PrintTo(const RailwayRunCase& c, std::ostream* os) { *os << c.name; }

// Builds a new command at every call, so no member state carries over between runs and nothing is
// constructed while the static table is set up.
template <class Command>
std::function<void()> Runs()
{
    return [] { Command().Execute(); };
}

const RailwayRunCase kRailwayRunCases[] = {
    {"enquiry", Runs<CChaXunRailwaySystemDrawingCmd>(), 4501, L"绘图比例未设置,请设置绘图比例后重试.",
     L"没有顶级查询交换机!"},
    {"help_points", Runs<CQiuZhuRailwaySystemDrawingCmd>(), 5001, L"绘图比例未设置,请设置绘图比例后重试.",
     L"没有发现求助配线架!"},
    {"integrated_display", Runs<CZongHeXianShiSystemDrawingCmd>(), 2501, L"绘图比例未设置.\n请设置绘图比例后重试.",
     L"没有旅服接入交换机!"},
    {"afc_power", Runs<CAFCGongDianSystemDrawingCmd>(), 6507, L"绘图比例未设置.\n请设置绘图比例后重试.", L""},
    {"metro_access", Runs<CMenJinSubwaySystemDrawingCmd>(), 5509, L"绘图比例未设置.\n请设置绘图比例后重试.", L""},
    {"railway_access", Runs<CMenJinRailwaySystemDrawingCmd>(), 5501, L"绘图比例未设置,请设置绘图比例后重试.", L""},
};

class RailwayDrawingRunTest : public RailwayDrawingTest, public ::testing::WithParamInterface<RailwayRunCase> {
protected:
    std::size_t drawn() const { return CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(); }
    // The fixture's SetUp stores a scale, so a test without one has to take the record out again.
    // A failed ASSERT leaves only this helper, not the calling test.
    void removeScale()
    {
        cad::ObjectGuard<cad::Dictionary> nod(db()->namedObjectsDictionaryId(), cad::OpenMode::forWrite);
        ASSERT_EQ(nod->remove(L"DWG_SCALE"), cad::Status::ok);
    }
};

TEST_P(RailwayDrawingRunTest, WithoutADrawingScaleNothingIsAskedOrDrawn)
{
    place(GetParam().rootType, L"R", false);
    removeScale();
    const std::size_t before = drawn();
    // A point is queued although none should be asked for: a command that went on would find its
    // answer and the entity count could show the drawing.
    answers(L"0,0\n");
    GetParam().run();
    EXPECT_TRUE(printed(GetParam().noScale));
    EXPECT_FALSE(printed(L"指定系统图的插入点"));
    EXPECT_EQ(drawn(), before);
}

TEST_P(RailwayDrawingRunTest, AnUnsavedDrawingHasNoTopologyAndNothingIsDrawn)
{
    // The scale from SetUp and the root device are both present, so the topology is what stops the
    // command.
    place(GetParam().rootType, L"R", false);
    const std::size_t before = drawn();
    answers(L"0,0\n");
    GetParam().run();
    EXPECT_TRUE(printed(kNoTopology));
    EXPECT_FALSE(printed(L"指定系统图的插入点"));
    EXPECT_EQ(drawn(), before);
}

TEST_F(RailwayDrawingTest, WithoutItsTopDevicesARailwayDrawingStopsBeforeTheTopology)
{
    for (const RailwayRunCase& c : kRailwayRunCases) {
        if (!*c.noRoot)
            continue; // the AFC drawing loads the topology first
        SCOPED_TRACE(c.name);
        // A device one type above the root keeps the drawing from being empty and stays in the
        // same sub-system: 4501 and 4502 both give 10 in place(). Devices of earlier rows remain,
        // but 4502, 5002 and 2502 are no row's root type.
        place(c.rootType + 1, L"R", true);
        answers(L"0,0\n");
        c.run();
        EXPECT_TRUE(printed(c.noRoot));
        EXPECT_FALSE(printed(kNoTopology));
        EXPECT_FALSE(printed(L"指定系统图的插入点"));
    }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, RailwayDrawingRunTest, ::testing::ValuesIn(kRailwayRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
