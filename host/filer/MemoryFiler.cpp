/*
 * Files typed items into memory and back, and turns item lists into a self-describing stream that
 * any binary filer can carry. Each write of the memory filer ends in put, which appends a kind
 * with its value, and each read goes through take, which demands the expected kind before it moves
 * the cursor. The first error stays in the status and makes later calls fail without effect, so a
 * caller may file a run of fields and check once at the end. replayFilerItems sends bare items,
 * while writeFilerItems adds the count and kinds that readFilerItems needs to rebuild the list.
 */
#include "host/filer/MemoryFiler.h"

#include <algorithm>
#include <limits>

namespace cad {

// Defined out of line although it does nothing, so the abstract base has one source file that
// holds its destructor.
DwgFiler::~DwgFiler() = default;

// With this default and one item per entry, no 32-bit count reaches the limit in readEntryCount,
// which then refuses only negative counts.
std::size_t DwgFiler::itemsLeft() const
{
    return std::numeric_limits<std::size_t>::max();
}

Status DwgFiler::readEntryCount(std::int32_t* count, std::size_t itemsPerEntry)
{
    // The count is read into a local and *count zeroed first, so a caller that loops on *count
    // after any failure does nothing.
    std::int32_t read = 0;
    *count = 0;
    if (const Status s = readInt32(&read); s != Status::ok)
        return s;
    // Dividing the items left, rather than multiplying the count, keeps the test from overflowing,
    // and the max keeps a divisor of 0 out. The count itself is already consumed here: with 10
    // items left and 3 per entry the limit is 10 / 3 = 3, so a count of 3 passes and 4 is refused.
    // The negative test must come first, as a negative count would turn into a huge size_t.
    if (read < 0 || static_cast<std::size_t>(read) > itemsLeft() / std::max<std::size_t>(itemsPerEntry, 1)) {
        // Stored as well as returned, so that a filer that keeps its status also refuses the reads
        // that follow.
        setFilerStatus(Status::invalidInput);
        return Status::invalidInput;
    }
    *count = read;
    return Status::ok;
}

const char* filerItemTypeName(FilerItemType t)
{
    // There is no default label, which lets a compiler warn when a new kind is added without a
    // name; values outside the enum fall through to "unknown".
    switch (t) {
    case FilerItemType::int8: return "int8";
    case FilerItemType::uint8: return "uint8";
    case FilerItemType::int16: return "int16";
    case FilerItemType::uint16: return "uint16";
    case FilerItemType::int32: return "int32";
    case FilerItemType::uint32: return "uint32";
    case FilerItemType::int64: return "int64";
    case FilerItemType::uint64: return "uint64";
    case FilerItemType::bool8: return "bool8";
    case FilerItemType::boolean32: return "boolean32";
    case FilerItemType::real: return "real";
    case FilerItemType::point2d: return "point2d";
    case FilerItemType::point3d: return "point3d";
    case FilerItemType::vector2d: return "vector2d";
    case FilerItemType::vector3d: return "vector3d";
    case FilerItemType::scale3d: return "scale3d";
    case FilerItemType::string: return "string";
    case FilerItemType::bytes: return "bytes";
    case FilerItemType::handle: return "handle";
    case FilerItemType::hardOwnershipId: return "hardOwnershipId";
    case FilerItemType::softOwnershipId: return "softOwnershipId";
    case FilerItemType::hardPointerId: return "hardPointerId";
    case FilerItemType::softPointerId: return "softPointerId";
    }
    return "unknown";
}

bool isIdItem(FilerItemType t)
{
    return t == FilerItemType::hardOwnershipId || t == FilerItemType::softOwnershipId ||
           t == FilerItemType::hardPointerId || t == FilerItemType::softPointerId;
}

// The ownership kinds are a subset of those isIdItem accepts; pointer kinds give true there and
// false here.
bool isOwnershipItem(FilerItemType t)
{
    return t == FilerItemType::hardOwnershipId || t == FilerItemType::softOwnershipId;
}

bool FilerItem::operator==(const FilerItem& o) const
{
    // The kind counts as well as the value: int32 5 and int16 5 differ although both hold the same
    // int64. Equal indexes also guarantee that the std::get below finds a Point3d and cannot
    // throw.
    if (type != o.type || value.index() != o.value.index())
        return false;
    // Triples are compared coordinate by coordinate and exactly, with no tolerance, so a NaN
    // coordinate makes an item unequal even to itself.
    if (const auto* p = std::get_if<Point3d>(&value)) {
        const Point3d& q = std::get<Point3d>(o.value);
        return p->x == q.x && p->y == q.y && p->z == q.z;
    }
    return value == o.value;
}

// The single way in for all the write methods. It appends at the end and does not touch pos_, so
// writing never disturbs a read in progress.
Status MemoryFiler::put(FilerItemType t, FilerItem::Value v)
{
    // After an error nothing more is appended, so the list ends at the last item filed before it.
    if (status_ != Status::ok)
        return status_;
    items_.push_back(FilerItem{t, std::move(v)});
    return Status::ok;
}

// Signed integers are widened to int64 and unsigned ones to uint64; the kind filed beside the
// value records the original width, which the reader must ask for again.
Status MemoryFiler::writeInt8(std::int8_t v) { return put(FilerItemType::int8, std::int64_t{v}); }
Status MemoryFiler::writeUInt8(std::uint8_t v) { return put(FilerItemType::uint8, std::uint64_t{v}); }
Status MemoryFiler::writeInt16(std::int16_t v) { return put(FilerItemType::int16, std::int64_t{v}); }
Status MemoryFiler::writeUInt16(std::uint16_t v) { return put(FilerItemType::uint16, std::uint64_t{v}); }
Status MemoryFiler::writeInt32(std::int32_t v) { return put(FilerItemType::int32, std::int64_t{v}); }
Status MemoryFiler::writeUInt32(std::uint32_t v) { return put(FilerItemType::uint32, std::uint64_t{v}); }
Status MemoryFiler::writeInt64(std::int64_t v) { return put(FilerItemType::int64, v); }
Status MemoryFiler::writeUInt64(std::uint64_t v) { return put(FilerItemType::uint64, v); }
// Both booleans are held as int64 0 or 1 and differ only in kind, so one written with writeBool
// cannot be read with readBoolean.
Status MemoryFiler::writeBool(bool v) { return put(FilerItemType::bool8, std::int64_t{v}); }
Status MemoryFiler::writeBoolean(bool v) { return put(FilerItemType::boolean32, std::int64_t{v}); }
Status MemoryFiler::writeDouble(double v) { return put(FilerItemType::real, v); }
// The z of 0 is filler that lets 2D kinds share the Point3d alternative; readPoint2d drops it
// again.
Status MemoryFiler::writePoint2d(const Point2d& v) { return put(FilerItemType::point2d, Point3d(v.x, v.y, 0)); }
Status MemoryFiler::writePoint3d(const Point3d& v) { return put(FilerItemType::point3d, v); }
Status MemoryFiler::writeVector2d(const Vector2d& v) { return put(FilerItemType::vector2d, Point3d(v.x, v.y, 0)); }
Status MemoryFiler::writeVector3d(const Vector3d& v) { return put(FilerItemType::vector3d, Point3d(v.x, v.y, v.z)); }
Status MemoryFiler::writeScale3d(const Scale3d& v) { return put(FilerItemType::scale3d, Point3d(v.sx, v.sy, v.sz)); }
Status MemoryFiler::writeString(const std::wstring& v) { return put(FilerItemType::string, v); }
Status MemoryFiler::writeBytes(const std::vector<std::uint8_t>& v) { return put(FilerItemType::bytes, v); }
Status MemoryFiler::writeHandle(const Handle& v) { return put(FilerItemType::handle, v.value()); }
Status MemoryFiler::writeHardOwnershipId(ObjectId id) { return put(FilerItemType::hardOwnershipId, id); }
Status MemoryFiler::writeSoftOwnershipId(ObjectId id) { return put(FilerItemType::softOwnershipId, id); }
Status MemoryFiler::writeHardPointerId(ObjectId id) { return put(FilerItemType::hardPointerId, id); }
Status MemoryFiler::writeSoftPointerId(ObjectId id) { return put(FilerItemType::softPointerId, id); }

// The returned pointer aims into items_, so it holds only until the list changes; the read methods
// copy the value out at once. On null the reason is in status_, which is what they return.
const FilerItem* MemoryFiler::take(FilerItemType t)
{
    if (status_ != Status::ok)
        return nullptr;
    // Unlike the group-code filer, reading past the end is kept as an error, and later reads and
    // writes fail until the status is reset or the filer rewound.
    if (pos_ >= items_.size()) {
        status_ = Status::endOfFile;
        return nullptr;
    }
    // The cursor stays on the mismatched item, so after resetFilerStatus the same item can be read
    // with its right kind.
    if (items_[pos_].type != t) {
        status_ = Status::invalidInput;
        return nullptr;
    }
    return &items_[pos_++];
}

// Shared by the integer, boolean and handle reads. T is deduced from the output pointer, and *out
// is written only on success.
template <class T> Status MemoryFiler::readIntegral(FilerItemType t, T* out)
{
    const FilerItem* item = take(t);
    if (!item)
        return status_;
    // Either signedness is accepted, because item lists can also be handed to the filer ready-made
    // and need not have passed through put. A value of any other alternative is refused even
    // though its kind matched.
    if (const auto* s = std::get_if<std::int64_t>(&item->value))
        *out = static_cast<T>(*s);
    else if (const auto* u = std::get_if<std::uint64_t>(&item->value))
        *out = static_cast<T>(*u);
    else
        return status_ = Status::invalidInput;
    return Status::ok;
}

// Serves points, vectors and the scale alike; the kind passed in is what keeps a point from being
// read as a vector.
Status MemoryFiler::readTriple(FilerItemType t, Point3d* out)
{
    const FilerItem* item = take(t);
    if (!item)
        return status_;
    const auto* p = std::get_if<Point3d>(&item->value);
    // Reached when an item's kind and value disagree. take has already moved past the item, so
    // resetting the status continues with the next one.
    if (!p)
        return status_ = Status::invalidInput;
    *out = *p;
    return Status::ok;
}

// The four id kinds hold the same ObjectId alternative, so only the kind separates an ownership
// link from a pointer.
Status MemoryFiler::readId(FilerItemType t, ObjectId* out)
{
    const FilerItem* item = take(t);
    if (!item)
        return status_;
    const auto* id = std::get_if<ObjectId>(&item->value);
    if (!id)
        return status_ = Status::invalidInput;
    *out = *id;
    return Status::ok;
}

Status MemoryFiler::readInt8(std::int8_t* v) { return readIntegral(FilerItemType::int8, v); }
Status MemoryFiler::readUInt8(std::uint8_t* v) { return readIntegral(FilerItemType::uint8, v); }
Status MemoryFiler::readInt16(std::int16_t* v) { return readIntegral(FilerItemType::int16, v); }
Status MemoryFiler::readUInt16(std::uint16_t* v) { return readIntegral(FilerItemType::uint16, v); }
Status MemoryFiler::readInt32(std::int32_t* v) { return readIntegral(FilerItemType::int32, v); }
Status MemoryFiler::readUInt32(std::uint32_t* v) { return readIntegral(FilerItemType::uint32, v); }
Status MemoryFiler::readInt64(std::int64_t* v) { return readIntegral(FilerItemType::int64, v); }
Status MemoryFiler::readUInt64(std::uint64_t* v) { return readIntegral(FilerItemType::uint64, v); }

Status MemoryFiler::readBool(bool* v)
{
    // The value goes through an int64 local so that *v stays unchanged on failure; any non-zero
    // value reads as true.
    std::int64_t i = 0;
    const Status s = readIntegral(FilerItemType::bool8, &i);
    if (s == Status::ok)
        *v = i != 0;
    return s;
}

Status MemoryFiler::readBoolean(bool* v)
{
    std::int64_t i = 0;
    const Status s = readIntegral(FilerItemType::boolean32, &i);
    if (s == Status::ok)
        *v = i != 0;
    return s;
}

Status MemoryFiler::readDouble(double* v)
{
    const FilerItem* item = take(FilerItemType::real);
    if (!item)
        return status_;
    const auto* d = std::get_if<double>(&item->value);
    if (!d)
        return status_ = Status::invalidInput;
    *v = *d;
    return Status::ok;
}

Status MemoryFiler::readPoint2d(Point2d* v)
{
    // Reads into a temporary triple and converts only on success, as do the vector and scale reads
    // below, so a failed read leaves *v as it was.
    Point3d p;
    const Status s = readTriple(FilerItemType::point2d, &p);
    if (s == Status::ok)
        *v = p.convert2d();
    return s;
}

Status MemoryFiler::readPoint3d(Point3d* v) { return readTriple(FilerItemType::point3d, v); }

Status MemoryFiler::readVector2d(Vector2d* v)
{
    Point3d p;
    const Status s = readTriple(FilerItemType::vector2d, &p);
    if (s == Status::ok)
        *v = {p.x, p.y};
    return s;
}

Status MemoryFiler::readVector3d(Vector3d* v)
{
    Point3d p;
    const Status s = readTriple(FilerItemType::vector3d, &p);
    if (s == Status::ok)
        *v = p.asVector();
    return s;
}

Status MemoryFiler::readScale3d(Scale3d* v)
{
    // The triple carries the three scale factors in x, y and z, in the order writeScale3d stored
    // them.
    Point3d p;
    const Status s = readTriple(FilerItemType::scale3d, &p);
    if (s == Status::ok)
        *v = {p.x, p.y, p.z};
    return s;
}

Status MemoryFiler::readString(std::wstring* v)
{
    const FilerItem* item = take(FilerItemType::string);
    if (!item)
        return status_;
    const auto* s = std::get_if<std::wstring>(&item->value);
    if (!s)
        return status_ = Status::invalidInput;
    *v = *s;
    return Status::ok;
}

Status MemoryFiler::readBytes(std::vector<std::uint8_t>* v)
{
    const FilerItem* item = take(FilerItemType::bytes);
    if (!item)
        return status_;
    const auto* b = std::get_if<std::vector<std::uint8_t>>(&item->value);
    if (!b)
        return status_ = Status::invalidInput;
    *v = *b;
    return Status::ok;
}

Status MemoryFiler::readHandle(Handle* v)
{
    // Handles travel as plain uint64 values and are wrapped again only after the read succeeded.
    std::uint64_t h = 0;
    const Status s = readIntegral(FilerItemType::handle, &h);
    if (s == Status::ok)
        *v = Handle(h);
    return s;
}

Status MemoryFiler::readHardOwnershipId(ObjectId* id) { return readId(FilerItemType::hardOwnershipId, id); }
Status MemoryFiler::readSoftOwnershipId(ObjectId* id) { return readId(FilerItemType::softOwnershipId, id); }
Status MemoryFiler::readHardPointerId(ObjectId* id) { return readId(FilerItemType::hardPointerId, id); }
Status MemoryFiler::readSoftPointerId(ObjectId* id) { return readId(FilerItemType::softPointerId, id); }

} // namespace cad

namespace cad {

// The results of the single writes are dropped, so an error shows only through the filer's status
// at the end; this relies on f keeping its first error, as MemoryFiler does. The kinds are not
// written, so whoever reads the items back must know their order.
Status replayFilerItems(DwgFiler* f, const FilerItems& items)
{
    for (const FilerItem& item : items) {
        // One integer route serves every width. A uint64 passes through int64 and is cast back by
        // its case with its bits intact: 18446744073709551615 becomes -1 here and the same large
        // number again in writeUInt64.
        const auto asInt = [&] {
            if (const auto* s = std::get_if<std::int64_t>(&item.value))
                return *s;
            if (const auto* u = std::get_if<std::uint64_t>(&item.value))
                return static_cast<std::int64_t>(*u);
            return std::int64_t{0};
        };
        // A value that does not fit its kind is replaced by a default triple, id, number or empty
        // text rather than skipped, so the number and order of items stay as the reader expects.
        const auto triple = [&] {
            const auto* p = std::get_if<Point3d>(&item.value);
            return p ? *p : Point3d();
        };
        const auto id = [&] {
            const auto* i = std::get_if<ObjectId>(&item.value);
            return i ? *i : ObjectId();
        };
        // Each case must call the write method of exactly its own kind, since the read side
        // matches kinds strictly.
        switch (item.type) {
        case FilerItemType::int8: f->writeInt8(static_cast<std::int8_t>(asInt())); break;
        case FilerItemType::uint8: f->writeUInt8(static_cast<std::uint8_t>(asInt())); break;
        case FilerItemType::int16: f->writeInt16(static_cast<std::int16_t>(asInt())); break;
        case FilerItemType::uint16: f->writeUInt16(static_cast<std::uint16_t>(asInt())); break;
        case FilerItemType::int32: f->writeInt32(static_cast<std::int32_t>(asInt())); break;
        case FilerItemType::uint32: f->writeUInt32(static_cast<std::uint32_t>(asInt())); break;
        case FilerItemType::int64: f->writeInt64(asInt()); break;
        case FilerItemType::uint64: f->writeUInt64(static_cast<std::uint64_t>(asInt())); break;
        case FilerItemType::bool8: f->writeBool(asInt() != 0); break;
        case FilerItemType::boolean32: f->writeBoolean(asInt() != 0); break;
        case FilerItemType::real: {
            const auto* d = std::get_if<double>(&item.value);
            f->writeDouble(d ? *d : 0.0);
            break;
        }
        case FilerItemType::point2d: f->writePoint2d(triple().convert2d()); break;
        case FilerItemType::point3d: f->writePoint3d(triple()); break;
        // The triple becomes a 3D vector first and then loses its z, which is 0 for this kind.
        case FilerItemType::vector2d: f->writeVector2d(triple().asVector().convert2d()); break;
        case FilerItemType::vector3d: f->writeVector3d(triple().asVector()); break;
        case FilerItemType::scale3d: {
            const Point3d p = triple();
            f->writeScale3d(Scale3d(p.x, p.y, p.z));
            break;
        }
        case FilerItemType::string: {
            const auto* s = std::get_if<std::wstring>(&item.value);
            f->writeString(s ? *s : std::wstring());
            break;
        }
        case FilerItemType::bytes: {
            const auto* b = std::get_if<std::vector<std::uint8_t>>(&item.value);
            f->writeBytes(b ? *b : std::vector<std::uint8_t>());
            break;
        }
        case FilerItemType::handle: f->writeHandle(Handle(static_cast<std::uint64_t>(asInt()))); break;
        case FilerItemType::hardOwnershipId: f->writeHardOwnershipId(id()); break;
        case FilerItemType::softOwnershipId: f->writeSoftOwnershipId(id()); break;
        case FilerItemType::hardPointerId: f->writeHardPointerId(id()); break;
        case FilerItemType::softPointerId: f->writeSoftPointerId(id()); break;
        }
    }
    return f->filerStatus();
}

// Files the count and then a kind and a value per item, so n items take 1 + 2n items in f: two
// items become five.
Status writeFilerItems(DwgFiler* f, const FilerItems& items)
{
    f->writeInt32(static_cast<std::int32_t>(items.size()));
    for (const FilerItem& item : items) {
        // The kind is filed as the enumerator's number, from int8 as 0 to softPointerId as 22.
        // Reordering FilerItemType or inserting in its middle would make lists filed earlier read
        // as other kinds.
        f->writeUInt8(static_cast<std::uint8_t>(item.type));
        // Goes through a list of one so that the mapping from kind to write method exists in one
        // place only.
        replayFilerItems(f, FilerItems{item});
    }
    return f->filerStatus();
}

// The reverse of writeFilerItems. The list is built aside and given to the caller only when every
// read succeeded; on failure items keeps its former content.
Status readFilerItems(DwgFiler* f, FilerItems& items)
{
    std::int32_t n = 0;
    if (const Status s = f->readInt32(&n); s != Status::ok)
        return s;
    // Checked before the reserve below, which a negative count cast to size_t would turn into an
    // enormous request. Counts from 0 to 16777216 pass.
    if (n < 0 || n > (1 << 24)) {
        f->setFilerStatus(Status::invalidInput);
        return Status::invalidInput;
    }
    FilerItems out;
    out.reserve(static_cast<std::size_t>(n));
    // The status is tested on each round because the reads in the body ignore their results; an
    // error ends the loop after the current item.
    for (std::int32_t i = 0; i < n && f->filerStatus() == Status::ok; ++i) {
        std::uint8_t tag = 0;
        f->readUInt8(&tag);
        // softPointerId must stay the last enumerator, as it is the upper bound here: 22 passes
        // and 23 is refused before the cast makes an unnamed kind of it.
        if (tag > static_cast<std::uint8_t>(FilerItemType::softPointerId)) {
            f->setFilerStatus(Status::invalidInput);
            break;
        }
        FilerItem item;
        item.type = static_cast<FilerItemType>(tag);
        // Each case widens its value to the same alternative that the MemoryFiler writes use, so a
        // rebuilt item compares equal to the one filed. The locals start at zero or their default,
        // so a failed read leaves a defined value in an item that is then discarded with the whole
        // list.
        switch (item.type) {
        case FilerItemType::int8: { std::int8_t v = 0; f->readInt8(&v); item.value = std::int64_t{v}; break; }
        case FilerItemType::uint8: { std::uint8_t v = 0; f->readUInt8(&v); item.value = std::uint64_t{v}; break; }
        case FilerItemType::int16: { std::int16_t v = 0; f->readInt16(&v); item.value = std::int64_t{v}; break; }
        case FilerItemType::uint16: { std::uint16_t v = 0; f->readUInt16(&v); item.value = std::uint64_t{v}; break; }
        case FilerItemType::int32: { std::int32_t v = 0; f->readInt32(&v); item.value = std::int64_t{v}; break; }
        case FilerItemType::uint32: { std::uint32_t v = 0; f->readUInt32(&v); item.value = std::uint64_t{v}; break; }
        case FilerItemType::int64: { std::int64_t v = 0; f->readInt64(&v); item.value = v; break; }
        case FilerItemType::uint64: { std::uint64_t v = 0; f->readUInt64(&v); item.value = v; break; }
        case FilerItemType::bool8: { bool v = false; f->readBool(&v); item.value = std::int64_t{v}; break; }
        case FilerItemType::boolean32: { bool v = false; f->readBoolean(&v); item.value = std::int64_t{v}; break; }
        case FilerItemType::real: { double v = 0; f->readDouble(&v); item.value = v; break; }
        // The 2D kinds are lifted back to triples, to match what writePoint2d and writeVector2d
        // store.
        case FilerItemType::point2d: { Point2d v; f->readPoint2d(&v); item.value = Point3d(v); break; }
        case FilerItemType::point3d: { Point3d v; f->readPoint3d(&v); item.value = v; break; }
        case FilerItemType::vector2d: { Vector2d v; f->readVector2d(&v); item.value = Point3d(v.x, v.y, 0); break; }
        case FilerItemType::vector3d: { Vector3d v; f->readVector3d(&v); item.value = Point3d(v.x, v.y, v.z); break; }
        case FilerItemType::scale3d: { Scale3d v; f->readScale3d(&v); item.value = Point3d(v.sx, v.sy, v.sz); break; }
        case FilerItemType::string: { std::wstring v; f->readString(&v); item.value = v; break; }
        case FilerItemType::bytes: { std::vector<std::uint8_t> v; f->readBytes(&v); item.value = v; break; }
        case FilerItemType::handle: { Handle v; f->readHandle(&v); item.value = v.value(); break; }
        case FilerItemType::hardOwnershipId: { ObjectId v; f->readHardOwnershipId(&v); item.value = v; break; }
        case FilerItemType::softOwnershipId: { ObjectId v; f->readSoftOwnershipId(&v); item.value = v; break; }
        case FilerItemType::hardPointerId: { ObjectId v; f->readHardPointerId(&v); item.value = v; break; }
        case FilerItemType::softPointerId: { ObjectId v; f->readSoftPointerId(&v); item.value = v; break; }
        }
        out.push_back(std::move(item));
    }
    // An item whose read failed has been pushed too, so out may be used only while the status is
    // ok.
    if (f->filerStatus() == Status::ok)
        items = std::move(out);
    return f->filerStatus();
}

} // namespace cad
