/*
 * Turns a connection text of key=value pairs into the text that the ODBC driver manager connects
 * with. The text is cut into pairs once, and the Provider value then picks the route: a rebuilt
 * text for SQL Server, a file path for SQLite, the remaining pairs for plain ODBC, or an
 * exception. Without a provider, the text passes through unchanged unless it is a bare database
 * path. Driver names are handed in by the caller, who can get them from the detection here, which
 * asks the driver manager before it looks in folders.
 */
#include "host/data/OdbcConnectionText.h"

#include "host/data/OdbcApi.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <initializer_list>
#include <utility>
#include <vector>

namespace cad {

namespace {

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

std::wstring trim(const std::wstring& s)
{
    const size_t first = s.find_first_not_of(L" \t");
    // Blank input must leave here, since substr throws when its start is npos.
    if (first == std::wstring::npos)
        return {};
    return s.substr(first, s.find_last_not_of(L" \t") - first + 1);
}

// "key=value;" pairs; values may be quoted ("..." or '...', a doubled quote
// standing for itself) or braced ({...}).
Pairs parsePairs(const std::wstring& text)
{
    // At the top of the loop i stands at the start of a key; every branch leaves it on the closing
    // ';' or at n.
    Pairs pairs;
    const size_t n = text.size();
    // Answers n instead of npos when the character is missing, so an unfinished last value runs to
    // the end of the text.
    auto next = [&](wchar_t c, size_t from) { return std::min(text.find(c, std::min(from, n)), n); };
    size_t i = 0;
    while (i < n) {
        // A key may end at ';' with no '=' at all: "a;b=1" gives a with an empty value, then b
        // with 1.
        const size_t keyEnd = std::min(text.find_first_of(L"=;", i), n);
        std::wstring key = trim(text.substr(i, keyEnd - i));
        std::wstring value;
        i = keyEnd;
        if (i < n && text[i] == L'=') {
            // Blanks after '=' are skipped first, so that a quote or brace behind them is still
            // recognised.
            i = std::min(text.find_first_not_of(L" \t", i + 1), n);
            if (i < n && (text[i] == L'"' || text[i] == L'\'')) {
                const wchar_t quote = text[i++];
                for (; i < n; ++i) {
                    // A quote ends the value unless the same quote follows it: 'it''s' yields
                    // it's.
                    if (text[i] == quote && !(i + 1 < n && text[i + 1] == quote))
                        break;
                    if (text[i] == quote)
                        ++i;
                    value += text[i];
                }
                // Whatever stands between the closing quote and the next ';' is dropped.
                i = next(L';', i);
            } else if (i < n && text[i] == L'{') {
                // The ';' is searched from the closing brace on, so {a;b} stays one value, a;b.
                const size_t close = next(L'}', i);
                value = text.substr(i + 1, close - i - 1);
                i = next(L';', close);
            } else {
                const size_t stop = next(L';', i);
                value = trim(text.substr(i, stop - i));
                i = stop;
            }
        }
        if (!key.empty())
            pairs.emplace_back(std::move(key), std::move(value));
        ++i;
    }
    return pairs;
}

// The keys are in order of preference: an earlier name wins wherever it stands in the text, and of
// repeated pairs the first counts. A pair with an empty value also ends the search, so callers
// cannot tell an empty setting from an absent one.
std::wstring valueOf(const Pairs& pairs, std::initializer_list<const wchar_t*> keys)
{
    for (const wchar_t* key : keys)
        for (const auto& [k, v] : pairs)
            if (equalsNoCase(k, key))
                return v;
    return {};
}

// Braces keep a ';' from ending the value early and preserve blanks at its edges: "a;b" is written
// as {a;b}.
std::wstring odbcValue(const std::wstring& value)
{
    const bool needsBraces = value.find_first_of(L";{}") != std::wstring::npos || value != trim(value);
    return needsBraces ? L"{" + value + L"}" : value;
}

// An empty value leaves the key out altogether, so settings the source text lacks do not appear as
// "UID=;".
void add(std::wstring& text, const wchar_t* key, const std::wstring& value)
{
    if (!value.empty())
        text += std::wstring(key) + L"=" + odbcValue(value) + L";";
}

bool startsWithNoCase(const std::wstring& text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() && equalsNoCase(std::wstring_view(text).substr(0, prefix.size()), prefix);
}

// Only the settings looked up here are carried over; other pairs are dropped. "Data
// Source=tcp:db1,1444" becomes "SERVER=db1;PORT=1444;".
OdbcConnectionTarget sqlServerTarget(const Pairs& pairs, const OdbcDrivers& drivers)
{
    std::wstring server = valueOf(pairs, {L"Data Source", L"Server", L"Address", L"Addr"});
    if (startsWithNoCase(server, L"tcp:"))
        server.erase(0, 4);
    std::wstring port;
    if (const size_t comma = server.find(L','); comma != std::wstring::npos) {
        port = trim(server.substr(comma + 1));
        server = trim(server.substr(0, comma));
    }
    // Compared after the port is split off, so ".,1444" also becomes localhost with port 1444.
    if (server == L"." || equalsNoCase(server, L"(local)"))
        server = L"localhost";
    std::wstring text = L"DRIVER={" + drivers.sqlServer + L"};";
    add(text, L"SERVER", server);
    add(text, L"PORT", port);
    add(text, L"DATABASE", valueOf(pairs, {L"Initial Catalog", L"Database"}));
    add(text, L"UID", valueOf(pairs, {L"User ID", L"UID", L"User"}));
    add(text, L"PWD", valueOf(pairs, {L"Password", L"PWD"}));
    // Any other value, such as "false", leaves Trusted_Connection out instead of writing a No.
    const std::wstring integrated = valueOf(pairs, {L"Integrated Security", L"Trusted_Connection"});
    if (equalsNoCase(integrated, L"SSPI") || equalsNoCase(integrated, L"true") || equalsNoCase(integrated, L"yes"))
        add(text, L"Trusted_Connection", L"Yes");
    add(text, L"ClientCharset", L"UTF-8");
    return {text, {}};
}

// The resolved path goes out twice: inside the text, where it may gain braces, and plain as
// databaseFile.
OdbcConnectionTarget sqliteTarget(const std::wstring& file, const OdbcDrivers& drivers)
{
    const std::wstring path = resolvePath(file);
    std::wstring text = L"DRIVER={" + drivers.sqlite + L"};";
    add(text, L"Database", path);
    return {text, path};
}

// Judges by the ending alone and does not touch the disk.
bool isDatabaseFile(const std::wstring& text)
{
    for (const wchar_t* extension : {L".db", L".db3", L".sqlite", L".sqlite3", L".mdb", L".accdb"})
        if (endsWithNoCase(text, extension))
            return true;
    return false;
}

// A registered driver whose library is the given one, else the library's
// path when it is installed in a usual folder, else the usual name.
std::wstring findDriver(const std::wstring& library, const wchar_t* usualName)
{
    SQLWCHAR name[256];
    SQLWCHAR attributes[2048];
    SQLSMALLINT nameLength = 0, attributesLength = 0;
    // The walk ends on the last driver and on a failed call alike; both lead on to the folder
    // search.
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
         SQL_SUCCEEDED(SQLDriversW(odbc::environment(), direction, name, SQLSMALLINT(std::size(name)), &nameLength,
                                   attributes, SQLSMALLINT(std::size(attributes)), &attributesLength));
         direction = SQL_FETCH_NEXT) {
        // The reported length is that of the full text even when the buffer cut it short, so it is
        // limited to what the buffer holds without its terminator: 3000 becomes 2047.
        const size_t length = std::min<size_t>(static_cast<size_t>(attributesLength), std::size(attributes) - 1);
        if (odbc::fromWide(attributes, length).find(library + L".so") != std::wstring::npos)
            return odbc::fromWide(name, std::min<size_t>(static_cast<size_t>(nameLength), std::size(name) - 1));
    }
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc",
                               "/usr/lib/odbc", "/usr/lib64/odbc", "/usr/local/lib/odbc", "/usr/local/lib"}) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / fsPath(library + L".so");
        // With an error code, a folder that cannot be examined counts as not found instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::exists(candidate, ec))
            return fromFsPath(candidate);
    }
    return usualName;
}

} // namespace

// The initialisers follow the order of the struct's fields, SQLite first; swapping either would
// hand out the wrong driver.
OdbcDrivers OdbcDrivers::detect()
{
    return {findDriver(L"libsqlite3odbc", L"SQLite3"), findDriver(L"libtdsodbc", L"FreeTDS")};
}

OdbcConnectionTarget odbcConnectionTarget(const std::wstring& text, const OdbcDrivers& drivers)
{
    const Pairs pairs = parsePairs(text);
    const std::wstring provider = valueOf(pairs, {L"Provider"});
    if (provider.empty()) {
        const std::wstring bare = trim(text);
        // The test for '=' keeps real ODBC text out: "Driver=SQLite3;Database=a.db" ends like a
        // file name but is not one.
        if (bare.find(L'=') == std::wstring::npos && isDatabaseFile(bare))
            return sqliteTarget(bare, drivers);
        return {text, {}};
    }
    // Prefixes are compared because provider names may carry a version, as in "SQLNCLI11" or
    // "SQLOLEDB.1".
    if (startsWithNoCase(provider, L"SQLOLEDB") || startsWithNoCase(provider, L"SQLNCLI") ||
        startsWithNoCase(provider, L"MSOLEDBSQL"))
        return sqlServerTarget(pairs, drivers);
    if (startsWithNoCase(provider, L"Microsoft.Jet.OLEDB") || startsWithNoCase(provider, L"Microsoft.ACE.OLEDB"))
        return sqliteTarget(valueOf(pairs, {L"Data Source"}), drivers);
    if (startsWithNoCase(provider, L"MSDASQL")) {
        std::wstring odbcText;
        // Rebuilt from the pairs, so quoted values come out in ODBC's brace form where needed and
        // empty ones disappear.
        for (const auto& [key, value] : pairs)
            if (!equalsNoCase(key, L"Provider"))
                add(odbcText, key.c_str(), value);
        return {odbcText, {}};
    }
    throw ComError(comcode::providerNotFound, L"Provider cannot be found. It may not be properly installed.");
}

} // namespace cad
