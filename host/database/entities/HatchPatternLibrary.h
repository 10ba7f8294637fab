#pragma once

#include "host/base/Status.h"
#include "host/database/entities/HatchPattern.h"

#include <filesystem>
#include <optional>

namespace cad {

// Hatch patterns from pattern files on the support path: predefined patterns
// from acad.pat, custom patterns from a file named after the pattern
// ("<name>.pat"). Files are read once and read again when they change.
class CAD_API HatchPatternLibrary {
public:
    static const wchar_t* const kPredefinedFile; // "acad.pat"

    // The patterns of a pattern file; fileNotFound when it cannot be read.
    static Status load(const std::filesystem::path& file, std::vector<HatchPattern>& patterns,
                       std::vector<std::wstring>* problems = nullptr);
    // A pattern of acad.pat by name, ignoring case.
    static std::optional<HatchPattern> findPredefined(const std::wstring& name);
    // The pattern of that name in "<name>.pat", or else the file's first one.
    static std::optional<HatchPattern> findCustom(const std::wstring& name);
    // Names of the patterns of acad.pat, in file order.
    static std::vector<std::wstring> predefinedNames();
    // Forgets the files read so far.
    static void clearCache();
};

} // namespace cad
