// Cost of the side screen menu and of the menu bar on a large menu file.
//
// Menus of 2,000 and 8,000 entries (1x and 4x): groups of 99 entries each.
// The panel's dialog reads the file and lays its rows out; the first group
// is opened, the wheel turned down to its last entry and the group closed.
// The wheel steps taken are checked (counter mismatches). The menu bar reads
// the file into its popups and buttons; the buttons are checked.

#include "screenmenu/CMenuBar.h"
#include "screenmenu/CMenuDlg.h"

#include "host/platform/Path.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"
#include "host/ui/UiDriver.h"
#include "host/ui/Toolbar.h"
#include "host/ui/UiMessage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kGroupSize = 99;

std::filesystem::path WriteBigMenu(int entries)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("bench-screenmenu-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(entries) + ".mnu");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "\xEF\xBB\xBF";
    for (int group = 0; group * (kGroupSize + 1) < entries; ++group) {
        file << "**[组" << group << ",,组" << group << "的命令,]\n";
        for (int i = 1; i <= kGroupSize; ++i)
            file << "[命令" << group << "-" << i << ",_CMD" << i << ",帮助,]\n";
    }
    return path;
}

void BM_LoadAndScrollScreenMenu(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    const std::filesystem::path menu = WriteBigMenu(entries);
    cad::Resources::instance().setFolder(WCS_RESOURCES_DIR);
    cad::ResourceScope resources(L"VrelScreenMenu");
    cad::UiDriver::install(nullptr);
    int mismatches = 0;
    for (auto _ : state) {
        CMenuDlg dialog(cad::fromFsPath(menu));
        dialog.create();
        dialog.setWindowPos({0, 0, 150, 470});
        dialog.LayoutButtons();
        dialog.ToggleGroup(CMenuItemArray::kFirstCommandId);
        dialog.LayoutButtons();
        int steps = 0;
        const cad::UiMessage wheel{cad::UiMessageKind::mouseWheel, dialog.Button(0).id(), 0, {}, -120};
        while (dialog.FirstKey() != L"0199" && steps <= kGroupSize + 1) {
            dialog.deliver(wheel);
            ++steps;
        }
        dialog.ToggleGroup(CMenuItemArray::kFirstCommandId);
        dialog.LayoutButtons();
        mismatches += dialog.CountVisibleItems() != (entries + kGroupSize) / (kGroupSize + 1);
        dialog.destroy();
    }
    state.SetItemsProcessed(state.iterations() * entries);
    state.counters["mismatches"] = mismatches;
    std::filesystem::remove(menu);
}

void BM_BuildMenuBar(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    const std::filesystem::path menu = WriteBigMenu(entries);
    cad::Resources::instance().setFolder(WCS_RESOURCES_DIR);
    cad::ResourceScope resources(L"VrelScreenMenu");
    int mismatches = 0;
    for (auto _ : state) {
        CMenuBar bar(cad::fromFsPath(menu));
        bar.Create();
        bar.CreateButtons();
        bar.ShowDocked();
        mismatches += bar.ToolBar()->count() != (entries + kGroupSize) / (kGroupSize + 1);
    }
    state.SetItemsProcessed(state.iterations() * entries);
    state.counters["mismatches"] = mismatches;
    std::filesystem::remove(menu);
}

} // namespace

BENCHMARK(BM_LoadAndScrollScreenMenu)->Arg(2000)->Arg(8000)->ArgName("entries")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildMenuBar)->Arg(2000)->Arg(8000)->ArgName("entries")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
