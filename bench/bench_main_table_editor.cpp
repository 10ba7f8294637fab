// The table editor opened on a quantity table of many rows (seven columns,
// each row with its sub-system, kind and item id): the grid filled from the
// cells and sized to its contents, the style and colour lists filled, then
// the rows renumbered once. Argument: data rows (1,000 and the fourfold
// 4,000).
//
// Each opening is checked: the grid must hold every row and the last row
// the last number; a difference is reported in the counter "mismatches".

#include "main/tables/CEditDwgTableDlg.h"

#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/Grid.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"
#include "host/ui/UiDriver.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

CEditDwgTableData EditorBenchTable(int nRows)
{
    const std::vector<std::wstring> header{L"序号", L"图例", L"工程名称", L"规格及型号", L"单位", L"数量", L"备注"};
    CEditDwgTableData data;
    std::vector<CTableCell> row(header.size());
    for (std::size_t c = 0; c < header.size(); ++c)
        row[c].SetTextString(header[c]);
    data.cells.push_back(row);
    for (int r = 1; r <= nRows; ++r) {
        const std::wstring texts[] = {std::to_wstring(r), L"", L"设备" + std::to_wstring(r % 97), L"规格-" + std::to_wstring(r),
                                      L"个", std::to_wstring(r % 13 + 1), r % 5 ? L"" : L"吊顶安装"};
        for (std::size_t c = 0; c < row.size(); ++c)
            row[c].SetTextString(texts[c]);
        row[0].SetItemData(L"监控");
        row[1].SetItemData(L"设备");
        row[2].SetItemData(std::to_wstring(r).c_str());
        data.cells.push_back(row);
    }
    data.rowHeights.assign(data.cells.size(), 500.0);
    data.columnWidths.assign(header.size(), 1500.0);
    return data;
}

void BM_OpenTableEditor(benchmark::State& state)
{
    const int nRows = static_cast<int>(state.range(0));
    cad::CommandLine::instance().setStandardOutput(false);
    cad::Document* pDoc = cad::DocumentManager::instance().newDocument();
    cad::DocumentManager::instance().lockDocument(pDoc);
    cad::Resources::instance().setFolder(WCS_RESOURCES_DIR);
    cad::ResourceScope resources(L"OstrelWeakCurrent_x64");
    cad::UiDriver::install(nullptr);
    const CEditDwgTableData data = EditorBenchTable(nRows);
    int mismatches = 0;
    for (auto _ : state) {
        CEditDwgTableDlg dialog;
        dialog.SetTableData(data);
        dialog.create();
        dialog.pressButton(285);
        const auto* pGrid = dialog.controlAs<cad::Grid>(247);
        mismatches += !pGrid || pGrid->rowCount() != nRows + 1 || pGrid->itemText(nRows, 2) != std::to_wstring(nRows);
        dialog.destroy();
    }
    state.SetItemsProcessed(state.iterations() * nRows);
    state.counters["mismatches"] = mismatches;
    cad::DocumentManager::instance().unlockDocument(pDoc);
    cad::DocumentManager::instance().closeAll();
}

} // namespace

BENCHMARK(BM_OpenTableEditor)->Arg(1000)->Arg(4000)->ArgName("rows")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
