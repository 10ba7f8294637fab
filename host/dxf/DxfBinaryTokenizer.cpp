#include "host/dxf/DxfBinaryTokenizer.h"

#include "host/base/DxfCode.h"

#include <bit>
#include <charconv>

namespace cad {

struct DxfBinaryTokenizer::Cursor {
    std::string_view file;
    std::size_t pos = 0;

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

bool DxfBinaryTokenizer::readValue(Cursor& cursor, DxfRawGroup& group, std::size_t index,
                                   std::vector<Converted>& converted)
{
    const std::size_t before = values_.size();
    auto fixed = [&](std::size_t n) {
        if (!cursor.has(n))
            return false;
        const std::uint64_t bits = cursor.take(n);
        switch (n) {
        case 1: appendNumber(values_, static_cast<unsigned>(bits)); break;
        case 2: appendNumber(values_, static_cast<std::int16_t>(bits)); break;
        case 4: appendNumber(values_, static_cast<std::int32_t>(bits)); break;
        default: appendNumber(values_, static_cast<std::int64_t>(bits)); break;
        }
        return true;
    };
    bool read = true;
    switch (dxfValueType(group.code)) {
    case DxfValueType::point:
    case DxfValueType::real:
        read = cursor.has(8);
        if (read)
            appendNumber(values_, std::bit_cast<double>(cursor.take(8)));
        break;
    case DxfValueType::int16: read = fixed(2); break;
    case DxfValueType::int32: read = fixed(4); break;
    case DxfValueType::int64: read = fixed(8); break;
    case DxfValueType::boolean: read = fixed(1); break;
    case DxfValueType::binary: {
        read = cursor.has(1) && cursor.has(1 + static_cast<unsigned char>(cursor.file[cursor.pos]));
        if (read) {
            const std::size_t size = cursor.take(1);
            appendHex(values_, cursor.file.substr(cursor.pos, size));
            cursor.pos += size;
        }
        break;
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
    if (read)
        converted.push_back(Converted{index, before, values_.size() - before});
    return read;
}

bool DxfBinaryTokenizer::tokenize(std::string_view file, std::vector<DxfRawGroup>& groups)
{
    groups.clear();
    values_.clear();
    if (file.substr(0, kSentinel.size()) != kSentinel)
        return fail(0, L"the binary sentinel is damaged");
    Cursor cursor{file, kSentinel.size()};
    // "0 SECTION" begins with 00 'S' when codes take one byte, 00 00 when two.
    const bool wideCodes = cursor.has(2) && file[cursor.pos + 1] == '\0';
    std::vector<Converted> converted;
    while (cursor.pos < file.size()) {
        DxfRawGroup group;
        group.position = offsetOf(cursor.pos);
        if (!cursor.code(wideCodes, group.code))
            return fail(group.position, L"the file ends inside a group code (truncated file)");
        if (!readValue(cursor, group, groups.size(), converted))
            return fail(group.position, L"the file ends inside the value of group " + std::to_wstring(group.code) +
                                            L" (truncated file)");
        if (group.code == 999)
            continue; // a string, never converted
        groups.push_back(group);
        if (group.code == 0 && group.value == "EOF")
            break;
    }
    // values_ stops growing here, so views into it stay valid.
    for (const Converted& c : converted)
        groups[c.group].value = std::string_view(values_).substr(c.offset, c.size);
    return true;
}

} // namespace cad
