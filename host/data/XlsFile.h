#pragma once

#include "host/data/SheetData.h"
#include "host/platform/InputFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace cad {

// An .xls file as its workbook sees it: the sheet names, read when the file
// is opened, and each sheet's values, read when the sheet is first used.
// The library lays out every sheet of the file in full whenever it opens
// it, and keeps nothing of it here, so that a workbook holds the sheets its
// callers used and no more. The file stays open while the object lives: a
// sheet read later reads the file that was opened, even when its name has
// since been replaced or removed.
class XlsFile {
public:
    // cad::ComError (the workbook error) when the file is no workbook the
    // library may open (XlsRecordCheck).
    explicit XlsFile(InputFile file);

    const std::vector<std::wstring>& sheetNames() const { return names_; }
    // The sheet's name and values; cad::ComError when the file can no
    // longer be read.
    SheetData readSheet(size_t index) const;

private:
    InputFile file_;
    std::vector<std::wstring> names_;
};

} // namespace cad
