/*
 * Checks how the rows of a quantity table are turned into rows of related norms or materials. Most
 * tests build a table in memory, look its rows up in a handmade relation map through
 * CRelationRows::Collect, and compare the resulting items. The map keys join name, model and kind
 * code with #, so the keys in a test have to match the cells of its rows exactly. The last test
 * runs a whole command on a picked table.
 */
#include "main/tables/CDeviceLegendItem.h"
#include "main/tables/CDingEListCmd.h"
#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CSbclbCmd.h"

#include "main/tables/TablesTestSupport.h"

#include "appcommon/projectdb/CDingE.h"
#include "appcommon/projectdb/CSBCL.h"
#include "common/drawing/CDwgDatabaseUtil.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::wstring>;

// Collect fills this in for a row without a relation: first the row number, counted from 1 below
// the header, then the name and the model. The placeholders have to keep that order and those
// types.
constexpr const wchar_t* kMissingNorm = L"\n第%d行名称为:%s,规格为:%s的工程数量没有找到对应的定额清单信息!";

// A design item row of a quantity table: name, model, quantity and kind code.
struct DesignRow {
    const wchar_t* name;
    const wchar_t* spec;
    const wchar_t* quantity;
    const wchar_t* code;
};

// Goes through the command's own ToRelation, so the tests use the same mapping as the program.
// Model, unit and remark are fixed: two norms of the same name then differ in number, formula and
// price alone, which the merging test relies on.
CRelationListCmd::Relation Norm(const wchar_t* number, const wchar_t* name, const wchar_t* formula, double price = 10)
{
    CDingE norm;
    norm.Number = number;
    norm.Name = name;
    norm.Spec = L"规格";
    norm.Unit = L"个";
    norm.Price = price;
    norm.Remark = L"备注";
    norm.RFormula = formula;
    return CDingEListCmd::ToRelation(norm);
}

class CRelationListCmdTest : public TablesDrawingTest {
protected:
    // A quantity table of the rows, with the legend column or without.
    static std::unique_ptr<OstrelDwgTable> QuantityTable(const std::vector<DesignRow>& rows, bool bLegend)
    {
        auto table = std::make_unique<OstrelDwgTable>();
        // Column of the name. The legend column pushes name, model and quantity one place to the
        // right: 1, 2 and 4 without it, 2, 3 and 5 with it.
        const int first = bLegend ? 2 : 1;
        table->SetRowColumnCount(static_cast<int>(rows.size()) + 1, first + 5);
        if (bLegend)
            table->SetCellText(0, 1, L"图例");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            table->SetCellText(r, first, rows[i].name);
            table->SetCellText(r, first + 1, rows[i].spec);
            table->SetCellText(r, first + 3, rows[i].quantity);
            // The kind code is data attached to the cell, not its text, and it stays in column 3
            // in both layouts while the texts move.
            table->SetCellData(r, 3, rows[i].code);
        }
        return table;
    }
    std::vector<CMaterialItem> collect(const std::vector<DesignRow>& rows, const CRelationListCmd::RelationMap& map,
                                       bool bLegend = false)
    {
        std::vector<CMaterialItem> items;
        // The temporary table lives until the end of this statement, long enough for Collect to
        // use the raw pointer.
        CRelationRows::Collect(QuantityTable(rows, bLegend).get(), map, kMissingNorm, items);
        return items;
    }
};

TEST_F(CRelationListCmdTest, TheFormulaTakesTheQuantityWithTwoDecimals)
{
    struct Case {
        const wchar_t* formula;
        double quantity;
        double value;
    };
    // Each mention of the quantity is replaced and the usual precedence holds: 2 + 2 * 10 = 22. A
    // formula without it is a fixed amount, 4 for 1.5 as for 100. The quantity enters with two
    // decimals, 2.344 as 2.34, and a formula that cannot be evaluated gives 0.
    for (const Case& c : {Case{L"[数量]*2", 1.5, 3}, Case{L"4", 1.5, 4}, Case{L"4", 100, 4},
                          Case{L"[数量]+[数量]*10", 2, 22}, Case{L"[数量]", 2.344, 2.34}, Case{L"[数量]*", 1, 0}})
        EXPECT_DOUBLE_EQ(CRelationRows::RelatedQuantity(c.formula, c.quantity), c.value) << c.formula;
}

TEST_F(CRelationListCmdTest, TablesWithAndWithoutTheLegendColumnGiveTheSameRows)
{
    const CRelationListCmd::RelationMap map{{L"摄像机#SX-1#1", {Norm(L"5-1", L"安装摄像机", L"[数量]*2")}}};
    for (bool bLegend : {false, true}) {
        const std::vector<CMaterialItem> items = collect({{L"摄像机", L"SX-1", L"1.5", L"1"}}, map, bLegend);
        ASSERT_EQ(items.size(), 1u) << bLegend;
        // 1.5 * 2 = 3 in both layouts; reading the wrong column would lose the match or change the
        // quantity.
        EXPECT_EQ(items[0].m_dQuantity, 3);
        EXPECT_EQ(items[0].m_strLegend, L"5-1");
    }
}

TEST_F(CRelationListCmdTest, RowsOfOneNormAreSummedAndNormsDifferingOnlyInNumberMergeIntoTheFirst)
{
    // The two 安装 norms differ in number and price and still become one row: 3 * 1 from the camera
    // plus 2 * 2 from the reader is 7, with number 5-1 and price 10 of the first. 调试 is a fixed 1
    // for each design row, so it adds up to 2.
    const CRelationListCmd::RelationMap map{
        {L"摄像机#SX-1#1", {Norm(L"5-1", L"安装", L"[数量]"), Norm(L"9-9", L"调试", L"1")}},
        {L"读卡器#DK#1", {Norm(L"5-2", L"安装", L"[数量]*2", 99), Norm(L"9-9", L"调试", L"1")}}};
    const std::vector<CMaterialItem> items =
        collect({{L"摄像机", L"SX-1", L"3", L"1"}, {L"读卡器", L"DK", L"2", L"1"}}, map);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_strName, L"安装");
    EXPECT_EQ(items[0].m_dQuantity, 3 + 4);
    EXPECT_EQ(items[0].m_strLegend, L"5-1");
    EXPECT_EQ(items[0].m_dPrice, 10);
    EXPECT_EQ(items[1].m_strName, L"调试");
    EXPECT_EQ(items[1].m_dQuantity, 2);
}

TEST_F(CRelationListCmdTest, AnItemIsFoundByExactNameSpecAndKindOrReportedWithItsRow)
{
    const CRelationListCmd::RelationMap map{{L"摄像机#SX-1#1", {Norm(L"1", L"x", L"1")}}};
    // Each row fails for its own reason: the model differs in case, the kind code is 6 instead of
    // 1, and the cable has no entry at all. An empty model appears as nothing in the message.
    const std::vector<CMaterialItem> none = collect(
        {{L"摄像机", L"sx-1", L"1", L"1"}, {L"摄像机", L"SX-1", L"1", L"6"}, {L"线缆", L"", L"1", L"2"}}, map);
    EXPECT_TRUE(none.empty());
    for (const wchar_t* message : {L"第1行名称为:摄像机,规格为:sx-1的工程数量没有找到对应的定额清单信息!",
                                   L"第2行名称为:摄像机,规格为:SX-1的工程数量没有找到对应的定额清单信息!",
                                   L"第3行名称为:线缆,规格为:的工程数量没有找到对应的定额清单信息!"})
        EXPECT_TRUE(printed(message)) << message;
}

TEST_F(CRelationListCmdTest, ANormKeepsItsNumberAndPriceAMaterialNeither)
{
    CSBCL material;
    material.Name = L"摄像机支架";
    material.Spec = L"ZJ";
    material.Unit = L"套";
    material.Remark = L"镀锌";
    // Differs from RFormula on purpose, so that taking the wrong one of the two formulas shows up
    // below.
    material.Formula = L"[数量]*9";
    material.RFormula = L"[数量]";
    const CRelationListCmd::Relation relation = CSbclbCmd::ToRelation(material);
    EXPECT_EQ(relation.m_strFormula, L"[数量]");
    EXPECT_EQ(relation.m_item.m_strLegend, L"");
    EXPECT_EQ(relation.m_item.m_dPrice, 0);
    EXPECT_EQ((Strings{relation.m_item.m_strName, relation.m_item.m_strSpec, relation.m_item.m_strUnit,
                       relation.m_item.m_strRemark}),
              (Strings{L"摄像机支架", L"ZJ", L"套", L"镀锌"}));
    const CRelationListCmd::Relation norm = Norm(L"5-1", L"安装", L"[数量]*2", 12.5);
    // The norm's number travels in the legend field, which is why the material above must leave
    // that field empty.
    EXPECT_EQ(norm.m_item.m_strLegend, L"5-1");
    EXPECT_EQ(norm.m_item.m_dPrice, 12.5);
    EXPECT_EQ(norm.m_strFormula, L"[数量]*2");
}

TEST_F(CRelationListCmdTest, OnlyARegionTableNamedAsTheQuantityTableIsTaken)
{
    const cad::ObjectId legend = CDrawTableUtil::DrawLegendTable({0, 0, 0}, {}, {{0, 0}, {100, 0}, {100, 100}},
                                                                 {0, 0, 0}, L"设备图例表", L"设备图例表", false, {}, {});
    // Counted after the legend table is drawn, so an equal count at the end means the command
    // added nothing.
    const std::size_t before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    // Just the pick is answered, because the command has to stop at the wrong table before it asks
    // for more.
    answers(pick(legend) + L"\n");
    CDingEListCmd().Execute();
    EXPECT_TRUE(printed(L"\n您选择的不是工程数量表!"));
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(), before);
}

} // namespace
