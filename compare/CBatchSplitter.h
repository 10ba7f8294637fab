#pragma once

#include "compare/CSheetWindow.h"
#include "compare/CSplitSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace cad {
class Database;
}

// The work of one batch split, apart from its dialog: each drawing read
// from its file, its sheet areas found by the mode, named and written
// beside it.
class CBatchSplitter {
public:
    // (bar position 0..100, status text)
    using Progress = std::function<void(int, const std::wstring&)>;
    explicit CBatchSplitter(const CSplitSettings& settings, Progress progress);

    // Splits every drawing in turn; one result line per drawing on the
    // command line.
    void Run(const std::vector<std::wstring>& paths);
    // The sheets written for one drawing read from its file; no sheet goes
    // over it nor over a drawing of the run (CSheetWriter).
    int SplitDrawing(cad::Database* pDb, const std::wstring& path, const std::wstring& prefix);

    // The areas of modes 0 to 2, in the order found.
    std::vector<CSheetWindow> FindAreas(cad::Database* pDb) const;
    // Paths from drawing-number texts and attributes, the rest after the
    // drawing with "-" and their position.
    void NameAreas(cad::Database* pDb, const std::wstring& path, std::vector<CSheetWindow>& areas) const;

private:
    CSplitSettings m_settings;
    Progress m_progress;
    // The drawings of the run under way.
    std::vector<std::wstring> m_runPaths;
};
