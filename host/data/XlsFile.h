#pragma once

#include "host/data/SheetData.h"
#include "host/platform/InputFile.h"
#include "host/platform/MemoryFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cad {

// An .xls file as its workbook sees it: the sheet names, read when the file
// is opened, and each sheet's values, read when the sheet is first used.
// The library lays out every sheet of the file in full whenever it opens
// it, and keeps nothing of it here, so that a workbook holds the sheets its
// callers used and no more. The file is read once, up to the most such a
// workbook may hold (cad::inputLimit::workbook), and checked; the library
// reads a copy of those very bytes of the session's own, so a sheet read
// later reads what was opened and checked, even when the file has since been
// rewritten, replaced or removed.
class XlsFile {
public:
    // cad::ComError (the workbook error) when the file is past its limit or
    // no workbook the library may open (XlsRecordCheck).
    explicit XlsFile(InputFile file);

    const std::vector<std::wstring>& sheetNames() const { return names_; }
    // The sheet's name and values; cad::ComError when the file can no
    // longer be read.
    SheetData readSheet(size_t index) const;

private:
    std::filesystem::path path_;
    std::uint64_t size_;
    MemoryFile copy_;
    std::vector<std::wstring> names_;
};

} // namespace cad
