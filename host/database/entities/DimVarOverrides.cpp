/*
 * Reads and writes a set of dimension variable overrides kept as a DSTYLE section inside an
 * extended-data chain. The section is a marker text, an opening brace, pairs of variable code and
 * value, and a closing brace. read turns the pairs into a map by code, passing them through
 * normalize to filter and type them; write copies the chain without its old section and appends a
 * new one from such a map.
 */
#include "host/database/entities/DimVarOverrides.h"

#include "host/database/Database.h"

namespace cad::dimvars {

namespace {

// The extended-data code a variable's value is filed with.
int xdataCode(int code)
{
    switch (dxfValueType(code)) {
    case DxfValueType::real: return dxf::kXdReal;
    case DxfValueType::text: return dxf::kXdAsciiString;
    case DxfValueType::objectId: return dxf::kXdHandle;
    default: return dxf::kXdInteger16;
    }
}

bool isDimVar(int code)
{
    return (code >= 3 && code <= 7) || (code >= 40 && code <= 49) || (code >= 70 && code <= 79) ||
           (code >= 140 && code <= 149) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289) ||
           (code >= 340 && code <= 345) || (code >= 371 && code <= 372);
}

bool isSectionStart(const ResBuf::Items& items, std::size_t i)
{
    // The size test comes before the look at the next item, so a marker at the very end of the
    // chain is not taken for a section.
    return items[i].code() == dxf::kXdAsciiString && items[i].asText() == L"DSTYLE" && i + 1 < items.size() &&
           items[i + 1].code() == dxf::kXdControlString && items[i + 1].asText() == L"{";
}

} // namespace

bool normalize(TypedValue& value)
{
    // A code outside the known ranges leaves value untouched; otherwise the value is rebuilt in
    // the type its code calls for.
    const int code = value.code();
    if (!isDimVar(code))
        return false;
    switch (dxfValueType(code)) {
    case DxfValueType::real: value = TypedValue(code, value.asReal()); break;
    case DxfValueType::text: value = TypedValue(code, value.asText()); break;
    case DxfValueType::objectId: value = TypedValue(code, value.asId()); break;
    default: value = TypedValue(code, value.asInt()); break;
    }
    return true;
}

std::map<int, TypedValue> read(const ResBuf& acadChain, Database* db)
{
    std::map<int, TypedValue> out;
    const ResBuf::Items& items = acadChain.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!isSectionStart(items, i))
            continue;
        // Steps over code and value together. The closing brace ends the loop because its code is
        // not kXdInteger16, and a code without a value after it is ignored.
        for (std::size_t k = i + 2; k + 1 < items.size() && items[k].code() == dxf::kXdInteger16; k += 2) {
            const int code = static_cast<int>(items[k].asInt());
            const TypedValue& v = items[k + 1];
            TypedValue value;
            if (v.code() == dxf::kXdHandle) {
                ObjectId id;
                // Handles can be resolved only through a database; without one the id stays as
                // constructed.
                if (db)
                    db->getObjectId(id, false, Handle(v.asText()));
                value = TypedValue(code, id);
            } else if (v.code() == dxf::kXdReal) {
                value = TypedValue(code, v.asReal());
            } else if (v.code() == dxf::kXdAsciiString) {
                value = TypedValue(code, v.asText());
            } else {
                value = TypedValue(code, v.asInt());
            }
            // When a code occurs twice, the later value wins.
            if (normalize(value))
                out[code] = value;
        }
        // Stops after the first section, whereas write removes each one it meets.
        break;
    }
    return out;
}

ResBuf write(const ResBuf& acadChain, const std::map<int, TypedValue>& overrides)
{
    ResBuf out;
    const ResBuf::Items& items = acadChain.items();
    std::size_t i = 0;
    for (; i < items.size(); ++i) {
        if (isSectionStart(items, i)) {
            std::size_t k = i + 2;
            while (k < items.size() && !(items[k].code() == dxf::kXdControlString && items[k].asText() == L"}"))
                ++k;
            // Leaves i on the closing brace, and the loop's increment then passes it. Without a
            // closing brace the rest of the chain is dropped.
            i = k;
            continue;
        }
        out.append(items[i]);
    }
    if (out.empty() || out[0].code() != dxf::kRegAppName)
        out.items().insert(out.items().begin(), TypedValue(dxf::kRegAppName, kApp));
    // An empty map therefore clears the overrides: the chain comes back without a section.
    if (overrides.empty())
        return out;
    out.append(TypedValue(dxf::kXdAsciiString, L"DSTYLE"));
    out.append(TypedValue(dxf::kXdControlString, L"{"));
    for (const auto& [code, value] : overrides) {
        // Code 40 with 2.5 is filed as the integer 40 followed by the real 2.5, the pair that read
        // expects.
        out.append(TypedValue(dxf::kXdInteger16, code));
        const int xcode = xdataCode(code);
        if (xcode == dxf::kXdHandle)
            out.append(TypedValue(xcode, value.asId().handle().toString()));
        else if (xcode == dxf::kXdReal)
            out.append(TypedValue(xcode, value.asReal()));
        else if (xcode == dxf::kXdAsciiString)
            out.append(TypedValue(xcode, value.asText()));
        else
            out.append(TypedValue(xcode, value.asInt()));
    }
    out.append(TypedValue(dxf::kXdControlString, L"}"));
    return out;
}

} // namespace cad::dimvars
