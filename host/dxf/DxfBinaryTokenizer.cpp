/*
 * Decodes binary DXF groups through a Cursor, a short-lived reader made afresh for each group at
 * the caller's offset. start must come first: it stores the view of the file and settles the width
 * of group codes that next uses. next reads the code, then readValue picks the layout by
 * dxfValueType. Texts converted from numbers gather in values_ until releaseValues or the next
 * start, while strings are views of the file's bytes, so the file must outlive the groups.
 */
#include "host/dxf/DxfBinaryTokenizer.h"

#include "host/base/DxfCode.h"

#include <algorithm>
#include <bit>
#include <charconv>

namespace cad {

struct DxfBinaryTokenizer::Cursor {
    std::string_view file;
    std::size_t pos = 0;

    // Subtracting keeps a huge n from wrapping the sum pos + n; it needs pos to be no larger than
    // the file's size.
    bool has(std::size_t n) const { return file.size() - pos >= n; }
    // The next n bytes as a little-endian number; the caller checked has(n).
    std::uint64_t take(std::size_t n)
    {
        std::uint64_t v = 0;
        for (std::size_t k = 0; k < n; ++k)
            v |= std::uint64_t{static_cast<unsigned char>(file[pos + k])} << (8 * k);
        pos += n;
        return v;
    }
    // Two bytes in the wide form; else one, or 255 and two.
    bool code(bool wide, int& out)
    {
        const std::size_t size = wide ? 2 : 1;
        if (!has(size))
            return false;
        // In the one-byte form the bytes FF E8 03 give 255 here, then 0x03E8, so the code is 1000.
        out = static_cast<int>(take(size));
        if (wide || out != 255)
            return true;
        if (!has(2))
            return false;
        out = static_cast<int>(take(2));
        return true;
    }
};

namespace {

std::uint32_t offsetOf(std::size_t pos) { return static_cast<std::uint32_t>(std::min<std::size_t>(pos, UINT32_MAX)); }

template <typename T>
void appendNumber(std::string& out, T value)
{
    // The longest texts, shortest-form doubles such as "-2.2250738585072014e-308", take 24
    // characters, so to_chars cannot run out of room here.
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}

void appendHex(std::string& out, std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
}

} // namespace

bool DxfBinaryTokenizer::fail(std::uint32_t offset, const std::wstring& message)
{
    errorOffset_ = offset;
    message_ = message;
    return false;
}

bool DxfBinaryTokenizer::start(std::string_view file)
{
    file_ = file;
    values_.clear();
    if (file.substr(0, kSentinel.size()) != kSentinel)
        return fail(0, L"the binary sentinel is damaged");
    // "0 SECTION" begins with 00 'S' when codes take one byte, 00 00 when two.
    wideCodes_ = file.size() >= kSentinel.size() + 2 && file[kSentinel.size() + 1] == '\0';
    return true;
}

bool DxfBinaryTokenizer::readValue(Cursor& cursor, DxfRawGroup& group)
{
    // The narrowing casts restore the sign: the bytes FF FF of an int16 group become "-1", while
    // the single byte of a boolean is read unsigned.
    auto fixed = [&](std::size_t n) {
        if (!cursor.has(n))
            return false;
        const std::uint64_t bits = cursor.take(n);
        std::string& text = newValue();
        switch (n) {
        case 1: appendNumber(text, static_cast<unsigned>(bits)); break;
        case 2: appendNumber(text, static_cast<std::int16_t>(bits)); break;
        case 4: appendNumber(text, static_cast<std::int32_t>(bits)); break;
        default: appendNumber(text, static_cast<std::int64_t>(bits)); break;
        }
        group.value = text;
        return true;
    };
    switch (dxfValueType(group.code)) {
    case DxfValueType::point:
    case DxfValueType::real: {
        if (!cursor.has(8))
            return false;
        std::string& text = newValue();
        appendNumber(text, std::bit_cast<double>(cursor.take(8)));
        group.value = text;
        return true;
    }
    case DxfValueType::int16: return fixed(2);
    case DxfValueType::int32: return fixed(4);
    case DxfValueType::int64: return fixed(8);
    case DxfValueType::boolean: return fixed(1);
    case DxfValueType::binary: {
        // The second check still counts the length byte, as the cursor has not moved: a length of
        // 3 needs 4 bytes left.
        if (!cursor.has(1) || !cursor.has(1 + static_cast<unsigned char>(cursor.file[cursor.pos])))
            return false;
        const std::size_t size = cursor.take(1);
        std::string& text = newValue();
        appendHex(text, cursor.file.substr(cursor.pos, size));
        cursor.pos += size;
        group.value = text;
        return true;
    }
    default: {
        // Strings, handles and codes of no known kind end in NUL.
        const std::size_t end = cursor.file.find('\0', cursor.pos);
        if (end == std::string_view::npos)
            return false;
        group.value = cursor.file.substr(cursor.pos, end - cursor.pos);
        cursor.pos = end + 1;
        return true;
    }
    }
}

bool DxfBinaryTokenizer::next(std::size_t& offset, DxfRawGroup& group)
{
    Cursor cursor{file_, offset};
    group.position = offsetOf(offset);
    if (!cursor.code(wideCodes_, group.code))
        return fail(group.position, L"the file ends inside a group code (truncated file)");
    if (!readValue(cursor, group))
        return fail(group.position,
                    L"the file ends inside the value of group " + std::to_wstring(group.code) + L" (truncated file)");
    // The caller's offset moves only after a whole group was read, so after a failure it still
    // names the group at fault.
    offset = cursor.pos;
    return true;
}

} // namespace cad
