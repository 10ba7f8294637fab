/*
 * Keeps a growing list of typed items with one read cursor and one status shared by reads and
 * writes. Writes append at the end and reads advance the cursor from the front, so an object can
 * file its fields out and another can read them back in the same order from the same filer. A
 * second pass over the items needs rewind, which also clears an error.
 */
#pragma once

#include "host/filer/DwgFiler.h"
#include "host/filer/FilerItem.h"

namespace cad {

// The host's binary filer: items kept in memory with their types. Used for
// clones and copies, for proxies that keep an unknown object's data, and by
// the drawing-file writer and reader for custom objects' fields.
class CAD_API MemoryFiler : public DwgFiler {
public:
    // Starts empty, to be written first; the other constructor takes over a finished list, ready
    // to be read from its first item.
    explicit MemoryFiler(FilerType type = FilerType::copy, Database* db = nullptr) : type_(type), db_(db) {}
    MemoryFiler(FilerItems items, FilerType type, Database* db = nullptr)
        : type_(type), db_(db), items_(std::move(items)) {}

    const FilerItems& items() const { return items_; }
    // Editing the list here does not adjust pos_, so insert or erase before reading, or rewind
    // afterwards.
    FilerItems& items() { return items_; }
    // Moves the list out without copying it. pos_ keeps its value, so call rewind before the filer
    // is filled and read again.
    FilerItems takeItems() { return std::move(items_); }
    void rewind() { pos_ = 0; status_ = Status::ok; }
    std::size_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= items_.size(); }
    // The atEnd test comes first because the sizes are unsigned: a cursor beyond a list that was
    // emptied or shortened would wrap to a huge number. With 10 items and pos_ at 4 it answers 6,
    // which readEntryCount uses as its limit.
    std::size_t itemsLeft() const override { return atEnd() ? 0 : items_.size() - pos_; }
    void setFilerType(FilerType t) { type_ = t; }
    void setDatabase(Database* db) { db_ = db; }

    Status filerStatus() const override { return status_; }
    // Replaces whatever status was there, an earlier error included, and leaves the cursor alone.
    void setFilerStatus(Status s) override { status_ = s; }
    FilerType filerType() const override { return type_; }
    Database* database() const override { return db_; }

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
    Status put(FilerItemType t, FilerItem::Value v);
    // The next item if it has this type; sets the status otherwise.
    const FilerItem* take(FilerItemType t);
    // Defined in the source file, so it can be used only there; the integer, boolean and handle
    // reads are its callers.
    template <class T> Status readIntegral(FilerItemType t, T* out);
    Status readTriple(FilerItemType t, Point3d* out);
    Status readId(FilerItemType t, ObjectId* out);

    FilerType type_;
    // Not owned: the class returns it from database() and never deletes it.
    Database* db_;
    FilerItems items_;
    // Index of the next item to read; only a successful take advances it and only rewind sets it
    // back.
    std::size_t pos_ = 0;
    // Anything but ok blocks put and take alike, until setFilerStatus or rewind clears it.
    Status status_ = Status::ok;
};

} // namespace cad
