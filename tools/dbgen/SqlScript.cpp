/*
 * Reads one SQL file whole, refuses text that is not UTF-8 and turns byte offsets into line
 * numbers for messages. load() drops a byte-order mark, builds the object and only then checks the
 * text, so a failure can already be worded by location(). Offsets passed to the methods count
 * bytes of the text without that mark.
 */
#include "tools/dbgen/SqlScript.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

// The offset of the first byte that does not belong to a well-formed UTF-8
// sequence (overlong forms, surrogates and values above U+10FFFF included),
// or npos when the whole text is UTF-8.
std::size_t firstInvalidUtf8(const std::string& text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // Only the second byte has a narrower range. After E0 it starts at A0, as less would
            // be an overlong form; after ED it stops at 9F, as ED A0 80 would be the surrogate
            // U+D800.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // F4 90 80 80 would be U+110000, one past the last code point, hence the limit 8F.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        // The length is tested first, so the bytes compared after it exist. A sequence cut off by
        // the end of the text is reported at its lead byte.
        if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
            return i;
        for (std::size_t k = 2; k < length; ++k) {
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
                return i;
        }
        i += length;
    }
    return std::string::npos;
}

} // namespace

SqlScript::SqlScript(std::filesystem::path path, std::string text)
    : m_path(std::move(path)), m_text(std::move(text))
{
}

std::optional<SqlScript> SqlScript::load(const std::filesystem::path& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    SqlScript script(path, std::move(text));
    if (const std::size_t bad = firstInvalidUtf8(script.m_text); bad != std::string::npos) {
        error = script.location(bad) + "not UTF-8 text";
        return std::nullopt;
    }
    return script;
}

int SqlScript::lineAt(std::size_t offset) const
{
    const auto end = m_text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, m_text.size()));
    return 1 + static_cast<int>(std::count(m_text.begin(), end, '\n'));
}

std::size_t SqlScript::skipBlanksAndComments(std::size_t offset) const
{
    const std::size_t size = m_text.size();
    while (offset < size) {
        if (std::isspace(static_cast<unsigned char>(m_text[offset]))) {
            ++offset;
        } else if (m_text.compare(offset, 2, "--") == 0) {
            const std::size_t end = m_text.find('\n', offset);
            offset = end == std::string::npos ? size : end + 1;
        } else if (m_text.compare(offset, 2, "/*") == 0) {
            const std::size_t end = m_text.find("*/", offset + 2);
            offset = end == std::string::npos ? size : end + 2;
        } else {
            break;
        }
    }
    return offset;
}

std::string SqlScript::location(std::size_t offset) const
{
    return m_path.string() + ":" + std::to_string(lineAt(offset)) + ": ";
}
