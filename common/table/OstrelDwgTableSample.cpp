// A sample table with every kind of cell, for looking at how tables draw.

#include "common/table/OstrelDwgTable.h"

#include "common/drawing/CDwgDatabaseUtil.h"

// Builds a table of five rows and six columns, fills it and posts it to model space. The size is
// set first because texts, merges and alignments address existing cells. A title is merged across
// row 0, and a second merge covers three rows and two columns from row 1. The constant sizes mark
// nothing as fixed, so AutoSize replaces them with sizes fitted to the texts.
void OstrelDwgTable::TestDrawTable()
{
    auto* table = new OstrelDwgTable();
    table->SetRowColumnCount(5, 6);
    std::wstring title;
    for (int repeat = 0; repeat < 4; ++repeat)
        title += L"弱电系统主要设备材料表";
    table->SetCellText(0, 0, title);
    table->MergeCell(0, 0, 1, 6);
    for (int column = 0; column < 4; ++column)
        table->SetCellText(1, column, L"^H{PatternName=ANSI31;Scale=1;Angle=0;ColorIndex=1}");
    table->SetCellText(1, 4, L"第一行说明\n第二行说明\n第三行说明\n第四行说明\n第五行说明\n第六行说明");
    table->MergeCell(1, 4, 3, 2);
    const CTableCell::HorizonAlignment alignments[] = {CTableCell::kLeftAlignment, CTableCell::kCenterAlignment,
                                                       CTableCell::kRightAlignment};
    for (int row = 2; row < 5; ++row)
        for (int column = 0; column < 6; ++column) {
            table->SetCellText(row, column, L"AAA{2^3}");
            // Columns 0, 1 and 2 show left, centre and right alignment; columns 3 to 5 keep what
            // they had.
            if (column < 3)
                table->SetCellHorAlignment(row, column, alignments[column]);
        }
    table->SetConstantTextHeight(10.0);
    table->SetConstantRowHeight(50.0);
    table->SetConstantColumnWidth(30.0);
    table->SetTextColorIndex(1);
    // Comes after the text height is set, because fitting measures the texts at their current
    // height.
    table->AutoSize(true, true);
    CDwgDatabaseUtil::PostToModelSpace(table);
}
