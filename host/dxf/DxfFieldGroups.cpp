/*
 * Converts filer items to typed drawing-file groups and back, by one table that pairs item types
 * with group codes. toGroups writes the marker and then the items in order, picking the value's
 * form from the type held in the variant. fromGroups starts at an index the caller gives, finds
 * the type from the code and rebuilds the value, so item order is carried by group order alone.
 * Byte fields take more than one group: a size is followed by chunks.
 */
#include "host/dxf/DxfFieldGroups.h"

#include "host/base/Handle.h"

#include <algorithm>
#include <bit>

namespace cad {

const wchar_t* const DxfFieldGroups::kSubclassMarker = L"CadHostFields";

namespace {

// Lookups take the first match in either direction, so a type or code entered twice would make its
// second entry unreachable and break the round trip.
struct ItemCode {
    FilerItemType type;
    int code;
};

// Each item type has a code of its own, of a group kind that holds its value.
constexpr ItemCode kItemCodes[] = {
    {FilerItemType::int8, 280},           {FilerItemType::uint8, 281},
    {FilerItemType::int16, 70},           {FilerItemType::uint16, 71},
    {FilerItemType::int32, 90},           {FilerItemType::uint32, 91},
    {FilerItemType::int64, 160},          {FilerItemType::uint64, 161},
    {FilerItemType::bool8, 290},          {FilerItemType::boolean32, 291},
    {FilerItemType::real, 40},            {FilerItemType::point2d, 11},
    {FilerItemType::point3d, 10},         {FilerItemType::vector2d, 13},
    {FilerItemType::vector3d, 12},        {FilerItemType::scale3d, 14},
    {FilerItemType::string, 1},           {FilerItemType::bytes, 92},
    {FilerItemType::handle, 320},         {FilerItemType::hardOwnershipId, 360},
    {FilerItemType::softOwnershipId, 350}, {FilerItemType::hardPointerId, 340},
    {FilerItemType::softPointerId, 330},
};

constexpr int kByteChunkCode = 310;
constexpr std::size_t kByteChunkSize = 127;

int codeOf(FilerItemType type)
{
    for (const ItemCode& ic : kItemCodes)
        if (ic.type == type)
            return ic.code;
    return 0;
}

bool typeOf(int code, FilerItemType& type)
{
    for (const ItemCode& ic : kItemCodes)
        if (ic.code == code) {
            type = ic.type;
            return true;
        }
    return false;
}

// 2D items hold a Point3d like the 3D ones; the type alone tells toGroups to drop z.
bool is2d(FilerItemType t) { return t == FilerItemType::point2d || t == FilerItemType::vector2d; }

} // namespace

void DxfFieldGroups::toGroups(const FilerItems& items, ResBuf& groups)
{
    groups.append(TypedValue(100, kSubclassMarker));
    for (const FilerItem& item : items) {
        const int code = codeOf(item.type);
        // Handles share the uint64 alternative with unsigned numbers, so the type must be asked
        // before the variant; otherwise a handle would be written as a number.
        if (item.type == FilerItemType::handle) {
            groups.append(TypedValue(code, Handle(std::get<std::uint64_t>(item.value)).toString()));
        } else if (const auto* i = std::get_if<std::int64_t>(&item.value)) {
            groups.append(TypedValue(code, *i));
        } else if (const auto* u = std::get_if<std::uint64_t>(&item.value)) {
            // The bits are kept, not the value: 2^64 - 1 is written as -1, and fromGroups casts it
            // back.
            groups.append(TypedValue(code, std::bit_cast<std::int64_t>(*u)));
        } else if (const auto* d = std::get_if<double>(&item.value)) {
            groups.append(TypedValue(code, *d));
        } else if (const auto* p = std::get_if<Point3d>(&item.value)) {
            groups.append(is2d(item.type) ? TypedValue(code, p->convert2d()) : TypedValue(code, *p));
        } else if (const auto* s = std::get_if<std::wstring>(&item.value)) {
            groups.append(TypedValue(code, *s));
        } else if (const auto* id = std::get_if<ObjectId>(&item.value)) {
            groups.append(TypedValue(code, *id));
        } else if (const auto* b = std::get_if<std::vector<std::uint8_t>>(&item.value)) {
            // For 300 bytes this gives a size group of 300 and chunks of 127, 127 and 46 bytes; an
            // empty field gives the size 0 and no chunk.
            groups.append(TypedValue(code, static_cast<std::int64_t>(b->size())));
            for (std::size_t at = 0; at < b->size(); at += kByteChunkSize)
                groups.append(TypedValue(kByteChunkCode,
                                         ByteArray(b->begin() + static_cast<long>(at),
                                                   b->begin() + static_cast<long>(std::min(at + kByteChunkSize, b->size())))));
        }
    }
}

bool DxfFieldGroups::fromGroups(const ResBuf& groups, std::size_t first, FilerItems& items)
{
    items.clear();
    // The min keeps the subtraction from wrapping when first lies past the end; the loop then
    // reads nothing and the result is an empty list.
    items.reserve(groups.size() - std::min(first, groups.size()));
    for (std::size_t i = first; i < groups.size(); ++i) {
        const TypedValue& g = groups[i];
        FilerItemType type{};
        if (!typeOf(g.code(), type))
            return false;
        FilerItem item{type, {}};
        switch (type) {
        case FilerItemType::uint8:
        case FilerItemType::uint16:
        case FilerItemType::uint32:
        case FilerItemType::uint64: item.value = std::bit_cast<std::uint64_t>(g.asInt()); break;
        case FilerItemType::real: item.value = g.asReal(); break;
        case FilerItemType::point2d:
        case FilerItemType::point3d:
        case FilerItemType::vector2d:
        case FilerItemType::vector3d:
        case FilerItemType::scale3d: item.value = g.asPoint(); break;
        case FilerItemType::string: item.value = g.asText(); break;
        case FilerItemType::handle: item.value = Handle(g.asText()).value(); break;
        case FilerItemType::hardOwnershipId:
        case FilerItemType::softOwnershipId:
        case FilerItemType::hardPointerId:
        case FilerItemType::softPointerId: item.value = g.asId(); break;
        case FilerItemType::bytes: {
            const auto size = static_cast<std::size_t>(g.asInt());
            std::vector<std::uint8_t> bytes;
            // The index moves on with each chunk taken, so the outer loop goes on after the last
            // one. Chunks may differ in length as long as their sum meets the size exactly; too
            // few or too many bytes make the field damaged.
            while (bytes.size() < size && i + 1 < groups.size() && groups[i + 1].code() == kByteChunkCode) {
                const ByteArray& chunk = groups[++i].asBinary();
                bytes.insert(bytes.end(), chunk.begin(), chunk.end());
            }
            if (bytes.size() != size)
                return false;
            item.value = std::move(bytes);
            break;
        }
        default: item.value = g.asInt(); break;
        }
        items.push_back(std::move(item));
    }
    return true;
}

} // namespace cad
