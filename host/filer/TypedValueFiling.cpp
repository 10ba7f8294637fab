/*
 * Stores typed values as a group code followed by a payload and reads them back. Writing picks the
 * payload from the type the value holds, while reading has just the code and picks it through
 * dxfValueType, so the two agree only when a value's type matches its code. Lists are a 32-bit
 * count followed by that many such values. Failed payload reads reach the caller through the
 * filer's own status.
 */
#include "host/filer/TypedValueFiling.h"

namespace cad {

namespace {

enum class IdKind { softPointer, hardPointer, softOwnership, hardOwnership };

// Codes outside the three tested ranges count as hard pointers, so 340, 390 and 480 need no test
// of their own; 365 gives hard ownership.
IdKind idKind(int code)
{
    if (code >= 330 && code <= 339)
        return IdKind::softPointer;
    if (code >= 350 && code <= 359)
        return IdKind::softOwnership;
    if (code >= 360 && code <= 369)
        return IdKind::hardOwnership;
    return IdKind::hardPointer;
}

// Upper bound, 16,777,216 values, on a count read from the filer, so that a damaged count is
// refused before the loop starts.
constexpr std::int32_t kMaxItems = 1 << 24;

} // namespace

Status writeTypedValue(DwgFiler* filer, const TypedValue& v)
{
    filer->writeInt16(static_cast<std::int16_t>(v.code()));
    if (v.isText())
        return filer->writeString(v.asText());
    if (v.isReal())
        return filer->writeDouble(v.asReal());
    if (v.isPoint())
        return filer->writePoint3d(v.asPoint());
    if (v.isBinary())
        return filer->writeBytes(v.asBinary());
    if (v.isId()) {
        switch (idKind(v.code())) {
        case IdKind::softPointer: return filer->writeSoftPointerId(v.asId());
        case IdKind::hardPointer: return filer->writeHardPointerId(v.asId());
        case IdKind::softOwnership: return filer->writeSoftOwnershipId(v.asId());
        case IdKind::hardOwnership: return filer->writeHardOwnershipId(v.asId());
        }
    }
    // What is left is filed as a 64-bit integer whatever its code, matching the default case of
    // readTypedValue.
    return filer->writeInt64(v.asInt());
}

Status readTypedValue(DwgFiler* filer, TypedValue& value)
{
    std::int16_t code = 0;
    if (const Status s = filer->readInt16(&code); s != Status::ok)
        return s;
    switch (dxfValueType(code)) {
    case DxfValueType::text:
    // Handles travel as strings, like text.
    case DxfValueType::handle: {
        std::wstring s;
        filer->readString(&s);
        value = TypedValue(code, s);
        break;
    }
    case DxfValueType::real: {
        double d = 0;
        filer->readDouble(&d);
        value = TypedValue(code, d);
        break;
    }
    case DxfValueType::point: {
        Point3d p;
        filer->readPoint3d(&p);
        value = TypedValue(code, p);
        break;
    }
    case DxfValueType::binary: {
        ByteArray b;
        filer->readBytes(&b);
        value = TypedValue(code, std::move(b));
        break;
    }
    case DxfValueType::objectId: {
        ObjectId id;
        switch (idKind(code)) {
        case IdKind::softPointer: filer->readSoftPointerId(&id); break;
        case IdKind::hardPointer: filer->readHardPointerId(&id); break;
        case IdKind::softOwnership: filer->readSoftOwnershipId(&id); break;
        case IdKind::hardOwnership: filer->readHardOwnershipId(&id); break;
        }
        value = TypedValue(code, id);
        break;
    }
    // The code gives no payload kind, so nothing more is read and value keeps its old content.
    case DxfValueType::invalid:
        filer->setFilerStatus(Status::invalidInput);
        break;
    default: {
        std::int64_t i = 0;
        filer->readInt64(&i);
        value = TypedValue(code, i);
    }
    }
    return filer->filerStatus();
}

Status writeTypedValues(DwgFiler* filer, const ResBuf::Items& items)
{
    filer->writeInt32(static_cast<std::int32_t>(items.size()));
    for (const TypedValue& v : items)
        writeTypedValue(filer, v);
    return filer->filerStatus();
}

Status readTypedValues(DwgFiler* filer, ResBuf::Items& items)
{
    std::int32_t n = 0;
    if (const Status s = filer->readInt32(&n); s != Status::ok)
        return s;
    if (n < 0 || n > kMaxItems) {
        filer->setFilerStatus(Status::invalidInput);
        return Status::invalidInput;
    }
    // Gathered aside so that items keeps its old content when a value in the middle fails.
    ResBuf::Items out;
    for (std::int32_t i = 0; i < n; ++i) {
        TypedValue v;
        if (readTypedValue(filer, v) != Status::ok)
            return filer->filerStatus();
        out.push_back(std::move(v));
    }
    items = std::move(out);
    return Status::ok;
}

} // namespace cad
