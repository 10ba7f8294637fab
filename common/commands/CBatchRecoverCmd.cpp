/*
 * Builds a table entity with fixed settings and generated cell texts, then posts it to the
 * drawing's model space. It asks for no input.
 */
#include "common/commands/CBatchRecoverCmd.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/Database.h"
#include "host/platform/Format.h"

namespace {

constexpr int kDemoRows = 12;
constexpr int kDemoColumns = 5;
constexpr int kDemoTitleRows = 2;

} // namespace

void CBatchRecoverCmd::Execute()
{
    // Not deleted here: the pointer is handed over to PostToModelSpace at the end, after the table
    // is fully set up.
    auto* table = new OstrelDwgTable();
    table->SetRowColumnCount(kDemoRows, kDemoColumns);
    table->SetTitleRowCount(kDemoTitleRows);
    table->SetConstantTextHeight(3.5);
    table->SetConstantWidthFactor(0.7);
    table->SetTextStyleId(
        CTextStyleUtil::Add(L"测试文字样式", L"txt.shx", L"gbcbig.shx", 1.0, cad::workingDatabase()));
    table->SetBoderWidth(0.5);
    // Indices count from 0 but the texts from 1: row 0, column 0 reads 表头单元格1-1, and row 2, the
    // first below the title rows, starts with 内容单元格3-1.
    for (int row = 0; row < kDemoRows; ++row)
        for (int column = 0; column < kDemoColumns; ++column)
            table->SetCellText(row, column, cad::format(row < kDemoTitleRows ? L"表头单元格%d-%d" : L"内容单元格%d-%d",
                                                        row + 1, column + 1));
    table->MergeCell(3, 0, 3, 1);
    table->MergeCell(6, 0, 3, 3);
    table->SetFenlanCount(2);
    table->SetInsertPoint(cad::Point3d(0, 0, 0));
    table->AutoSize(true, true);
    CDwgDatabaseUtil::PostToModelSpace(table);
}
