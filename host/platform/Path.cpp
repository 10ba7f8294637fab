/*
 * Turns path texts into names the file system can open, and compares, matches and lists file
 * names. Resolving has two stages: hostFileName works on the text alone, then resolvePath walks
 * the components and looks them up on disk. The functions that touch a given file or folder get
 * there through fsPath, so they share these rules. Nothing is cached, so an answer holds only for
 * the disk as it was at that moment.
 */
#include "host/platform/Path.h"

#include "host/platform/CodePage.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <system_error>

namespace cad {

namespace fs = std::filesystem;

namespace {

std::wstring normalizeSeparators(const std::wstring& path)
{
    std::wstring out;
    out.reserve(path.size());
    for (const wchar_t c : path) {
        const wchar_t d = c == L'\\' ? L'/' : c;
        // Compared after the mapping, so mixed runs collapse too: "a\/b" becomes "a/b".
        if (d == L'/' && !out.empty() && out.back() == L'/')
            continue;
        out += d;
    }
    return out;
}

std::wstring mapDrawingExtension(std::wstring path)
{
    if (!endsWithNoCase(path, L".dwg"))
        return path;
    // Only an extension wholly in capitals stays in capitals: "A.DWG" gives "A.DXF", but "a.Dwg"
    // gives "a.dxf".
    const bool upper = path.compare(path.size() - 3, 3, L"DWG") == 0;
    path.replace(path.size() - 3, 3, upper ? L"DXF" : L"dxf");
    return path;
}

std::vector<std::wstring> split(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (size_t pos; (pos = text.find(separator, start)) != std::wstring::npos; start = pos + 1)
        parts.push_back(text.substr(start, pos - start));
    // The text after the last separator is kept even when empty: "/a/" gives "", "a", "", and
    // joining these with "/" restores both slashes.
    parts.push_back(text.substr(start));
    return parts;
}

bool entryExists(const fs::path& path)
{
    std::error_code ec;
    // The status is that of the entry itself, so a link whose target is gone still counts as
    // existing.
    return fs::exists(fs::symlink_status(path, ec));
}

// The entry of a folder whose name equals the given one ignoring case; the
// smallest such name when several do, so that the answer is stable.
std::optional<std::string> findNoCase(const fs::path& folder, const std::wstring& name)
{
    std::optional<std::string> best;
    std::error_code ec;
    // An error ends the loop, so a folder that cannot be read simply yields no match.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().native();
        if (equalsNoCase(fromUtf8(entry), name) && (!best || entry < *best))
            best = entry;
    }
    return best;
}

bool isPlainComponent(const std::wstring& part)
{
    return !part.empty() && part != L"." && part != L"..";
}

std::vector<std::wstring> componentsOf(const fs::path& path)
{
    // An empty part, as a trailing slash leaves, is dropped so that "/p/sub/" and "/p/sub" have
    // the same components.
    std::vector<std::wstring> parts;
    for (const fs::path& part : path)
        if (!part.empty())
            parts.push_back(fromFsPath(part));
    return parts;
}

} // namespace

std::wstring hostFileName(const std::wstring& path)
{
    return mapDrawingExtension(normalizeSeparators(path));
}

std::wstring resolvePath(const std::wstring& path)
{
    const std::wstring mapped = hostFileName(path);
    const std::vector<std::wstring> parts = split(mapped, L'/');
    std::string result;
    bool matching = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            result += '/';
        std::string part = toUtf8(parts[i]);
        // Once a component matches nothing, the ones below it cannot exist either and are added
        // without a look at the disk.
        if (matching && isPlainComponent(parts[i])) {
            // An empty result means the first component of a relative path. For "/a" the leading
            // empty part has already made it "/".
            const fs::path folder = result.empty() ? fs::path(".") : fs::path(result);
            if (!entryExists(folder / part)) {
                if (const auto match = findNoCase(folder, parts[i]))
                    part = *match;
                else
                    matching = false;
            }
        }
        result += part;
    }
    return fromUtf8(result);
}

fs::path fsPath(const std::wstring& path)
{
    return fs::path(toUtf8(resolvePath(path)));
}

std::wstring fromFsPath(const fs::path& path)
{
    return fromUtf8(path.native());
}

bool pathExists(const std::wstring& path)
{
    return !path.empty() && entryExists(fsPath(path));
}

std::optional<std::wstring> relativePath(const std::wstring& file, const std::wstring& folder)
{
    if (file.empty() || folder.empty())
        return std::nullopt;
    std::error_code ec;
    const auto target = componentsOf(fs::absolute(fsPath(file), ec).lexically_normal());
    const auto base = componentsOf(fs::absolute(fsPath(folder), ec).lexically_normal());
    size_t common = 0;
    while (common < target.size() && common < base.size() && equalsNoCase(target[common], base[common]))
        ++common;
    // For /p/Other/a.dxf relative to /p/Sub, "/" and "p" are common: the one folder left over
    // gives "..", then the rest of the file follows, "../Other/a.dxf".
    std::wstring result = common == base.size() ? L"." : L"";
    for (size_t i = common; i < base.size(); ++i)
        result += result.empty() ? L".." : L"/..";
    for (size_t i = common; i < target.size(); ++i)
        result += L"/" + target[i];
    return result;
}

std::wstring currentDirectory()
{
    std::error_code ec;
    return fromFsPath(fs::current_path(ec));
}

bool setCurrentDirectory(const std::wstring& folder)
{
    std::error_code ec;
    fs::current_path(fsPath(folder), ec);
    return !ec;
}

bool matchesWildcard(std::wstring_view name, std::wstring_view pattern)
{
    return matchesWildcard(name, pattern, foldCase);
}

bool matchesWildcard(std::wstring_view name, std::wstring_view pattern, wchar_t (*fold)(wchar_t))
{
    // Taken as every name, also one without a dot, which the matching below would refuse.
    if (pattern == L"*.*")
        return true;
    // Greedy match with backtracking to the last star.
    size_t n = 0, p = 0, starP = std::wstring_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || fold(pattern[p]) == fold(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::wstring_view::npos) {
            // The last star takes one more character and matching resumes after it. With "*b" on
            // "abcb" the first "b" uses up the pattern too early, so the star grows until it
            // covers "abc".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over stand for no characters: "a*" matches "a".
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

std::vector<std::wstring> findFiles(const std::wstring& folder, const std::wstring& pattern)
{
    std::vector<std::wstring> files;
    const fs::path dir = fsPath(folder);
    const bool drawings = endsWithNoCase(pattern, L".dwg");
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // This follows links, so a link to a folder is skipped too; an entry whose type cannot be
        // found out is kept.
        if (it->is_directory(typeError))
            continue;
        const std::wstring name = fromFsPath(it->path().filename());
        // A drawing is tried under its ".dwg" name as well: "plan.dxf" is found by "p*.dwg", and
        // the path returned still ends in ".dxf".
        const bool match = matchesWildcard(name, pattern) ||
                           (drawings && endsWithNoCase(name, L".dxf") &&
                            matchesWildcard(name.substr(0, name.size() - 4) + L".dwg", pattern));
        if (match)
            files.push_back(fromFsPath(dir / it->path().filename()));
    }
    return files;
}

} // namespace cad
