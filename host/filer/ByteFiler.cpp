/*
 * Serializes values into a flat byte buffer and reads them back in the same order. Each item
 * starts with one byte for its kind, which the reader compares with the kind it expects, so a read
 * that does not match the write is reported instead of misread. The typed methods are thin
 * wrappers over put and get, while strings and byte arrays use putSized and takeSized to add a
 * count. The status is shared by all of them: after the first failure further reads and writes do
 * nothing and return it until it is set again.
 */
#include "host/filer/ByteFiler.h"

#include <cstring>
#include <tuple>
#include <type_traits>

namespace cad {

// The filer keeps only a pointer to the buffer, which must outlive it. New items go after any
// bytes already there.
ByteFiler::ByteFiler(std::vector<std::uint8_t>& out, FilerType type, Database* db)
    : type_(type), db_(db), out_(&out)
{
}

// The bytes are not copied, so they must stay in place and unchanged while the filer reads.
ByteFiler::ByteFiler(const std::uint8_t* data, std::size_t size, FilerType type, Database* db)
    : type_(type), db_(db), in_(data), size_(size)
{
}

// Defined here rather than in the header, so it can only be used by the methods of this file.
template <class... T> Status ByteFiler::put(FilerItemType t, const T&... values)
{
    // The values are copied byte by byte with memcpy, which is valid only for trivially copyable
    // types.
    static_assert((std::is_trivially_copyable_v<T> && ...));
    if (status_ != Status::ok)
        return status_;
    // A filer made for reading has no output buffer, so a write to it fails.
    if (!out_)
        return status_ = Status::invalidInput;
    const std::size_t at = out_->size();
    // One byte for the kind plus the sizes of the values: a 3D point takes 1 + 3 * 8 = 25 bytes.
    // The pointer is taken after the resize, which may move the buffer.
    out_->resize(at + 1 + (sizeof(T) + ... + 0));
    std::uint8_t* p = out_->data() + at;
    *p++ = static_cast<std::uint8_t>(t);
    ((std::memcpy(p, &values, sizeof(T)), p += sizeof(T)), ...);
    return Status::ok;
}

bool ByteFiler::take(void* out, std::size_t n)
{
    // The position never passes the size, so the subtraction cannot wrap, whereas adding n to the
    // position could. On failure nothing is consumed.
    if (size_ - pos_ < n) {
        status_ = Status::endOfFile;
        return false;
    }
    std::memcpy(out, in_ + pos_, n);
    pos_ += n;
    return true;
}

template <class... T> Status ByteFiler::get(FilerItemType t, T*... values)
{
    if (status_ != Status::ok)
        return status_;
    std::uint8_t kind = 0;
    if (!take(&kind, 1))
        return status_;
    if (kind != static_cast<std::uint8_t>(t))
        return status_ = Status::invalidInput;
    // The values are read into a temporary first, so the caller's variables change only when the
    // whole item was there. The fold stops at the first value that does not fit.
    std::tuple<T...> read;
    const bool complete = std::apply([&](auto&... v) { return (take(&v, sizeof(v)) && ...); }, read);
    if (!complete)
        return status_;
    std::apply([&](const auto&... v) { ((*values = v), ...); }, read);
    return Status::ok;
}

// The count is in elements of the given unit, not bytes. Where wchar_t is 2 bytes, the string
// \"AB\" takes 1 + 4 + 2 * 2 = 9 bytes.
Status ByteFiler::putSized(FilerItemType t, const void* data, std::uint32_t count, std::size_t unit)
{
    if (put(t, count) != Status::ok)
        return status_;
    const std::size_t at = out_->size();
    out_->resize(at + count * unit);
    // An empty container may hand over a null pointer, which memcpy must not get.
    if (count > 0)
        std::memcpy(out_->data() + at, data, count * unit);
    return Status::ok;
}

bool ByteFiler::takeSized(FilerItemType t, std::size_t unit, std::uint32_t& count)
{
    if (get(t, &count) != Status::ok)
        return false;
    // Checked before the caller resizes anything, so a damaged count cannot cause a huge
    // allocation. Dividing avoids overflow in count * unit: with 11 bytes left and a unit of 2, at
    // most 5 elements fit and a count of 6 fails.
    if ((size_ - pos_) / unit < count) {
        status_ = Status::endOfFile;
        return false;
    }
    return true;
}

Status ByteFiler::writeInt8(std::int8_t v) { return put(FilerItemType::int8, v); }
Status ByteFiler::writeUInt8(std::uint8_t v) { return put(FilerItemType::uint8, v); }
Status ByteFiler::writeInt16(std::int16_t v) { return put(FilerItemType::int16, v); }
Status ByteFiler::writeUInt16(std::uint16_t v) { return put(FilerItemType::uint16, v); }
Status ByteFiler::writeInt32(std::int32_t v) { return put(FilerItemType::int32, v); }
Status ByteFiler::writeUInt32(std::uint32_t v) { return put(FilerItemType::uint32, v); }
Status ByteFiler::writeInt64(std::int64_t v) { return put(FilerItemType::int64, v); }
Status ByteFiler::writeUInt64(std::uint64_t v) { return put(FilerItemType::uint64, v); }
Status ByteFiler::writeBool(bool v) { return put(FilerItemType::bool8, v); }
// Stores the same bytes as writeBool, a plain bool; only the kind differs, so the two cannot be
// read in place of each other.
Status ByteFiler::writeBoolean(bool v) { return put(FilerItemType::boolean32, v); }
Status ByteFiler::writeDouble(double v) { return put(FilerItemType::real, v); }
Status ByteFiler::writePoint2d(const Point2d& v) { return put(FilerItemType::point2d, v.x, v.y); }
Status ByteFiler::writePoint3d(const Point3d& v) { return put(FilerItemType::point3d, v.x, v.y, v.z); }
Status ByteFiler::writeVector2d(const Vector2d& v) { return put(FilerItemType::vector2d, v.x, v.y); }
Status ByteFiler::writeVector3d(const Vector3d& v) { return put(FilerItemType::vector3d, v.x, v.y, v.z); }
Status ByteFiler::writeScale3d(const Scale3d& v) { return put(FilerItemType::scale3d, v.sx, v.sy, v.sz); }
Status ByteFiler::writeHandle(const Handle& v) { return put(FilerItemType::handle, v.value()); }
// The four id kinds share one layout and differ in the kind byte alone. Reading one as another
// fails with invalidInput.
Status ByteFiler::writeHardOwnershipId(ObjectId id) { return put(FilerItemType::hardOwnershipId, id); }
Status ByteFiler::writeSoftOwnershipId(ObjectId id) { return put(FilerItemType::softOwnershipId, id); }
Status ByteFiler::writeHardPointerId(ObjectId id) { return put(FilerItemType::hardPointerId, id); }
Status ByteFiler::writeSoftPointerId(ObjectId id) { return put(FilerItemType::softPointerId, id); }

Status ByteFiler::writeString(const std::wstring& v)
{
    return putSized(FilerItemType::string, v.data(), static_cast<std::uint32_t>(v.size()), sizeof(wchar_t));
}

Status ByteFiler::writeBytes(const std::vector<std::uint8_t>& v)
{
    return putSized(FilerItemType::bytes, v.data(), static_cast<std::uint32_t>(v.size()), 1);
}

Status ByteFiler::readInt8(std::int8_t* v) { return get(FilerItemType::int8, v); }
Status ByteFiler::readUInt8(std::uint8_t* v) { return get(FilerItemType::uint8, v); }
Status ByteFiler::readInt16(std::int16_t* v) { return get(FilerItemType::int16, v); }
Status ByteFiler::readUInt16(std::uint16_t* v) { return get(FilerItemType::uint16, v); }
Status ByteFiler::readInt32(std::int32_t* v) { return get(FilerItemType::int32, v); }
Status ByteFiler::readUInt32(std::uint32_t* v) { return get(FilerItemType::uint32, v); }
Status ByteFiler::readInt64(std::int64_t* v) { return get(FilerItemType::int64, v); }
Status ByteFiler::readUInt64(std::uint64_t* v) { return get(FilerItemType::uint64, v); }
Status ByteFiler::readBool(bool* v) { return get(FilerItemType::bool8, v); }
Status ByteFiler::readBoolean(bool* v) { return get(FilerItemType::boolean32, v); }
Status ByteFiler::readDouble(double* v) { return get(FilerItemType::real, v); }
Status ByteFiler::readPoint2d(Point2d* v) { return get(FilerItemType::point2d, &v->x, &v->y); }
Status ByteFiler::readPoint3d(Point3d* v) { return get(FilerItemType::point3d, &v->x, &v->y, &v->z); }
Status ByteFiler::readVector2d(Vector2d* v) { return get(FilerItemType::vector2d, &v->x, &v->y); }
Status ByteFiler::readVector3d(Vector3d* v) { return get(FilerItemType::vector3d, &v->x, &v->y, &v->z); }
Status ByteFiler::readScale3d(Scale3d* v) { return get(FilerItemType::scale3d, &v->sx, &v->sy, &v->sz); }
Status ByteFiler::readHardOwnershipId(ObjectId* id) { return get(FilerItemType::hardOwnershipId, id); }
Status ByteFiler::readSoftOwnershipId(ObjectId* id) { return get(FilerItemType::softOwnershipId, id); }
Status ByteFiler::readHardPointerId(ObjectId* id) { return get(FilerItemType::hardPointerId, id); }
Status ByteFiler::readSoftPointerId(ObjectId* id) { return get(FilerItemType::softPointerId, id); }

Status ByteFiler::readHandle(Handle* v)
{
    // Read through a plain integer, so the handle is assigned only when the read succeeded.
    std::uint64_t value = 0;
    if (get(FilerItemType::handle, &value) == Status::ok)
        *v = Handle(value);
    return status_;
}

Status ByteFiler::readString(std::wstring* v)
{
    std::uint32_t count = 0;
    if (!takeSized(FilerItemType::string, sizeof(wchar_t), count))
        return status_;
    v->resize(count);
    // takeSized has already made sure that these bytes are there, so this copy does not run short.
    take(v->data(), count * sizeof(wchar_t));
    return status_;
}

Status ByteFiler::readBytes(std::vector<std::uint8_t>* v)
{
    std::uint32_t count = 0;
    if (!takeSized(FilerItemType::bytes, 1, count))
        return status_;
    v->resize(count);
    take(v->data(), count);
    return status_;
}

} // namespace cad
