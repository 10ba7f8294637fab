#pragma once

#include "host/filer/DwgFiler.h"
#include "host/filer/FilerItem.h"

#include <cstdint>
#include <vector>

namespace cad {

// A binary filer over a compact byte buffer: each item is its kind followed
// by its value. Undo keeps the states of thousands of objects this way, at a
// fraction of the memory of filer items. Ids are kept as they are (no
// translation), so the bytes are only meaningful within one session.
class CAD_API ByteFiler : public DwgFiler {
public:
    // A filer that appends what is written to `out`.
    ByteFiler(std::vector<std::uint8_t>& out, FilerType type, Database* db = nullptr);
    // A filer that reads `size` bytes from `data`.
    ByteFiler(const std::uint8_t* data, std::size_t size, FilerType type, Database* db = nullptr);

    Status filerStatus() const override { return status_; }
    void setFilerStatus(Status s) override { status_ = s; }
    FilerType filerType() const override { return type_; }
    Database* database() const override { return db_; }
    bool atEnd() const { return pos_ >= size_; }

    Status writeInt8(std::int8_t v) override;
    Status writeUInt8(std::uint8_t v) override;
    Status writeInt16(std::int16_t v) override;
    Status writeUInt16(std::uint16_t v) override;
    Status writeInt32(std::int32_t v) override;
    Status writeUInt32(std::uint32_t v) override;
    Status writeInt64(std::int64_t v) override;
    Status writeUInt64(std::uint64_t v) override;
    Status writeBool(bool v) override;
    Status writeBoolean(bool v) override;
    Status writeDouble(double v) override;
    Status writePoint2d(const Point2d& v) override;
    Status writePoint3d(const Point3d& v) override;
    Status writeVector2d(const Vector2d& v) override;
    Status writeVector3d(const Vector3d& v) override;
    Status writeScale3d(const Scale3d& v) override;
    Status writeString(const std::wstring& v) override;
    Status writeBytes(const std::vector<std::uint8_t>& v) override;
    Status writeHandle(const Handle& v) override;
    Status writeHardOwnershipId(ObjectId id) override;
    Status writeSoftOwnershipId(ObjectId id) override;
    Status writeHardPointerId(ObjectId id) override;
    Status writeSoftPointerId(ObjectId id) override;

    Status readInt8(std::int8_t* v) override;
    Status readUInt8(std::uint8_t* v) override;
    Status readInt16(std::int16_t* v) override;
    Status readUInt16(std::uint16_t* v) override;
    Status readInt32(std::int32_t* v) override;
    Status readUInt32(std::uint32_t* v) override;
    Status readInt64(std::int64_t* v) override;
    Status readUInt64(std::uint64_t* v) override;
    Status readBool(bool* v) override;
    Status readBoolean(bool* v) override;
    Status readDouble(double* v) override;
    Status readPoint2d(Point2d* v) override;
    Status readPoint3d(Point3d* v) override;
    Status readVector2d(Vector2d* v) override;
    Status readVector3d(Vector3d* v) override;
    Status readScale3d(Scale3d* v) override;
    Status readString(std::wstring* v) override;
    Status readBytes(std::vector<std::uint8_t>* v) override;
    Status readHandle(Handle* v) override;
    Status readHardOwnershipId(ObjectId* id) override;
    Status readSoftOwnershipId(ObjectId* id) override;
    Status readHardPointerId(ObjectId* id) override;
    Status readSoftPointerId(ObjectId* id) override;

private:
    // Writes the kind, then the raw bytes of each value.
    template <class... T> Status put(FilerItemType t, const T&... values);
    // Reads a value of the kind; a missing or other kind sets the status.
    template <class... T> Status get(FilerItemType t, T*... values);
    Status putSized(FilerItemType t, const void* data, std::uint32_t count, std::size_t unit);
    // Checks the kind and takes the count of a sized item.
    bool takeSized(FilerItemType t, std::size_t unit, std::uint32_t& count);
    bool take(void* out, std::size_t n);

    FilerType type_;
    Database* db_;
    std::vector<std::uint8_t>* out_ = nullptr;
    const std::uint8_t* in_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    Status status_ = Status::ok;
};

} // namespace cad
