#pragma once

#include "compare/CBatchSplitter.h"
#include "compare/CCompare.h"

#include "host/database/Database.h"
#include "host/ui/UiDriver.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

// What the split and the comparison must hold for any drawing file, shared
// by the fuzz target and the test that replays the inputs it found: a file
// the reader takes is split by position (sheets named after texts holding
// "FAS") and by layouts, and compared with itself; every sheet lands in the
// drawing's own folder and reads back, and nothing else is written.
namespace sheetsplitfuzz {

inline std::string sheetSplitFault(std::string_view bytes)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("sheet-split-fuzz-" + std::to_string(::getpid()));
    const std::filesystem::path folder = root / "in";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(folder);
    const std::filesystem::path input = folder / "plan.dxf";
    std::ofstream(input, std::ios::binary) << bytes;
    std::string fault;
    cad::Database db(false, true);
    if (db.readDwgFile(input.wstring()) == cad::Status::ok) {
        for (int mode : {CSplitSettings::kByPosition, CSplitSettings::kPlotLayouts}) {
            CSplitSettings settings;
            settings.m_nSplitMode = mode;
            settings.m_strNumberRule = L"FAS";
            CBatchSplitter(settings, [](int, const std::wstring&) {}).SplitDrawing(&db, input.wstring(), L"");
        }
        CCompare compare;
        compare.Init(&db, &db);
        compare.Compare(CCompareOption());
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_directory())
                continue;
            if (entry.path().parent_path() != folder)
                fault = "a sheet was written outside the drawing's folder: " + entry.path().string();
            else if (entry.path() != input && entry.path().extension() == ".dxf" &&
                     cad::Database(false, true).readDwgFile(entry.path().wstring()) != cad::Status::ok)
                fault = "a sheet does not read back: " + entry.path().string();
        }
    }
    std::filesystem::remove_all(root);
    cad::UiDriver::current().clearTranscript();
    return fault;
}

} // namespace sheetsplitfuzz
