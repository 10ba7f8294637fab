#pragma once

#include "common/base/CTextFileUtil.h"
#include "common/drawing/CLinetypeUtil.h"

#include "host/database/Database.h"
#include "host/database/LinetypeTable.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/Path.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// What the linetype library file (LinetypeLib.ltb) must hold for any bytes,
// shared by the fuzz target and the test that replays the inputs it found:
// the file reads line by line as the library dialog reads it; every entry
// gives a bounded preview; a definition turns into a linetype record or
// into nothing, a record joins a drawing's linetype table as "保存" adds it,
// and its definition written back reads into the same definition.
namespace linetypefuzz {

// Previews are pictures of a line; none may grow past this.
inline constexpr std::size_t kMaxPreview = 4096;

inline std::string definitionFault(const std::wstring& line, cad::Database& db)
{
    if (CLinetypeUtil::GetPreviewString(line).size() > kMaxPreview)
        return "a preview grew without bound";
    std::unique_ptr<cad::LinetypeTableRecord> record(CLinetypeUtil::StringToLineType(line));
    if (!record)
        return {};
    const std::wstring written = CLinetypeUtil::LinetypeToString(record.get());
    std::unique_ptr<cad::LinetypeTableRecord> again(CLinetypeUtil::StringToLineType(written));
    if (!again || CLinetypeUtil::LinetypeToString(again.get()) != written)
        return "a definition written back does not read into the same definition";
    cad::ObjectGuard<cad::LinetypeTable> table(db.linetypeTableId(), cad::OpenMode::forWrite);
    if (!table || table->has(record->getName()))
        return {};
    if (table->add(record.get()) == cad::Status::ok)
        record.release()->close();
    return {};
}

inline std::string linetypeLibraryFault(std::string_view bytes)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("linetype-fuzz-" + std::to_string(::getpid()) + ".ltb");
    std::ofstream(file, std::ios::binary) << bytes;
    std::vector<std::wstring> lines;
    const bool read = CTextFileUtil::Load(cad::fromFsPath(file), lines);
    std::filesystem::remove(file);
    if (!read)
        return "a file that exists was not read";
    cad::Database db;
    cad::Database* previous = cad::workingDatabase();
    cad::setWorkingDatabase(&db);
    std::string fault;
    for (const std::wstring& line : lines) {
        const std::size_t separator = line.find(L';');
        if (separator == std::wstring::npos || separator == 0)
            continue;
        fault = definitionFault(line, db);
        if (!fault.empty())
            break;
    }
    cad::setWorkingDatabase(previous);
    return fault;
}

} // namespace linetypefuzz
