/*
 * Finds hatch patterns by name in files on the support path. Lookups go through patternsOf, which
 * resolves the file, compares its time stamp with the cached one and calls load when they differ.
 * The pointers it returns reach into the shared cache, so the public functions hand out copies.
 */
#include "host/database/entities/HatchPatternLibrary.h"

#include "host/database/SymbolTableRecord.h"
#include "host/platform/InputFile.h"
#include "host/platform/InputLimit.h"
#include "host/platform/SupportPath.h"

#include <map>

namespace cad {

namespace fs = std::filesystem;

const wchar_t* const HatchPatternLibrary::kPredefinedFile = L"acad.pat";

namespace {

struct CachedFile {
    fs::file_time_type stamp;
    std::vector<HatchPattern> patterns;
};

std::map<fs::path, CachedFile>& cache()
{
    static std::map<fs::path, CachedFile> files;
    return files;
}

// The patterns of a support file, from the cache while the file is unchanged.
const std::vector<HatchPattern>* patternsOf(const std::wstring& fileName)
{
    const fs::path file = findSupportFile(fileName);
    std::error_code ec;
    // The stamp is taken before the file is read: if the file changes in between, the stored stamp
    // is the older one and the next lookup reads it again.
    const fs::file_time_type stamp = fs::last_write_time(file, ec);
    if (file.empty() || ec)
        return nullptr;
    auto it = cache().find(file);
    if (it == cache().end() || it->second.stamp != stamp) {
        CachedFile entry{stamp, {}};
        // On failure an outdated entry stays in the map but is not returned, since its stamp still
        // differs.
        if (HatchPatternLibrary::load(file, entry.patterns) != Status::ok)
            return nullptr;
        it = cache().insert_or_assign(file, std::move(entry)).first;
    }
    // Valid until this file is read again or the cache is cleared.
    return &it->second.patterns;
}

const HatchPattern* byName(const std::vector<HatchPattern>& patterns, const std::wstring& name)
{
    // Of several patterns with equal names the first in the file wins.
    for (const HatchPattern& p : patterns)
        if (symbolNamesEqual(p.name, name))
            return &p;
    return nullptr;
}

} // namespace

// Leaves patterns untouched when reading fails and replaces its contents otherwise. Lines that do
// not parse still give ok and show up only in problems.
Status HatchPatternLibrary::load(const fs::path& file, std::vector<HatchPattern>& patterns,
                                 std::vector<std::wstring>* problems)
{
    std::string text;
    if (!readInputFile(file, text, inputLimit::text))
        return Status::fileNotFound;
    patterns = HatchPattern::parse(text, problems);
    return Status::ok;
}

std::optional<HatchPattern> HatchPatternLibrary::findPredefined(const std::wstring& name)
{
    const std::vector<HatchPattern>* patterns = patternsOf(kPredefinedFile);
    const HatchPattern* p = patterns ? byName(*patterns, name) : nullptr;
    return p ? std::optional<HatchPattern>(*p) : std::nullopt;
}

std::optional<HatchPattern> HatchPatternLibrary::findCustom(const std::wstring& name)
{
    const std::vector<HatchPattern>* patterns = name.empty() ? nullptr : patternsOf(name + L".pat");
    // A file without any pattern must stop here, as the fallback below takes front().
    if (!patterns || patterns->empty())
        return std::nullopt;
    const HatchPattern* p = byName(*patterns, name);
    return *(p ? p : &patterns->front());
}

std::vector<std::wstring> HatchPatternLibrary::predefinedNames()
{
    std::vector<std::wstring> names;
    if (const std::vector<HatchPattern>* patterns = patternsOf(kPredefinedFile))
        for (const HatchPattern& p : *patterns)
            names.push_back(p.name);
    return names;
}

void HatchPatternLibrary::clearCache() { cache().clear(); }

} // namespace cad
