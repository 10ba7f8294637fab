#pragma once

#include "host/base/ObjectId.h"
#include "host/base/Status.h"
#include "host/filer/FilerType.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Scale3d.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cad {

class Database;

// The binary filer: a typed stream of items through which objects write and
// read their fields (copies, deep clones, and the typed groups of drawing
// files). Reads after an error or of the wrong type fail with a status and
// leave the output unchanged.
class CAD_API DwgFiler {
public:
    virtual ~DwgFiler();

    virtual Status filerStatus() const = 0;
    virtual void setFilerStatus(Status s) = 0;
    virtual void resetFilerStatus() { setFilerStatus(Status::ok); }
    virtual FilerType filerType() const = 0;
    virtual Database* database() const { return nullptr; }
    // The items left to read; a filer that cannot tell answers the largest
    // size, and counts in it are then trusted as far as reads succeed.
    virtual std::size_t itemsLeft() const;

    virtual Status writeInt8(std::int8_t v) = 0;
    virtual Status writeUInt8(std::uint8_t v) = 0;
    virtual Status writeInt16(std::int16_t v) = 0;
    virtual Status writeUInt16(std::uint16_t v) = 0;
    virtual Status writeInt32(std::int32_t v) = 0;
    virtual Status writeUInt32(std::uint32_t v) = 0;
    virtual Status writeInt64(std::int64_t v) = 0;
    virtual Status writeUInt64(std::uint64_t v) = 0;
    // An 8-bit boolean and a 32-bit boolean, filed as different items.
    virtual Status writeBool(bool v) = 0;
    virtual Status writeBoolean(bool v) = 0;
    virtual Status writeDouble(double v) = 0;
    virtual Status writePoint2d(const Point2d& v) = 0;
    virtual Status writePoint3d(const Point3d& v) = 0;
    virtual Status writeVector2d(const Vector2d& v) = 0;
    virtual Status writeVector3d(const Vector3d& v) = 0;
    virtual Status writeScale3d(const Scale3d& v) = 0;
    virtual Status writeString(const std::wstring& v) = 0;
    virtual Status writeBytes(const std::vector<std::uint8_t>& v) = 0;
    virtual Status writeHandle(const Handle& v) = 0;
    virtual Status writeHardOwnershipId(ObjectId id) = 0;
    virtual Status writeSoftOwnershipId(ObjectId id) = 0;
    virtual Status writeHardPointerId(ObjectId id) = 0;
    virtual Status writeSoftPointerId(ObjectId id) = 0;

    virtual Status readInt8(std::int8_t* v) = 0;
    virtual Status readUInt8(std::uint8_t* v) = 0;
    virtual Status readInt16(std::int16_t* v) = 0;
    virtual Status readUInt16(std::uint16_t* v) = 0;
    virtual Status readInt32(std::int32_t* v) = 0;
    virtual Status readUInt32(std::uint32_t* v) = 0;
    virtual Status readInt64(std::int64_t* v) = 0;
    virtual Status readUInt64(std::uint64_t* v) = 0;
    virtual Status readBool(bool* v) = 0;
    virtual Status readBoolean(bool* v) = 0;
    virtual Status readDouble(double* v) = 0;
    virtual Status readPoint2d(Point2d* v) = 0;
    virtual Status readPoint3d(Point3d* v) = 0;
    virtual Status readVector2d(Vector2d* v) = 0;
    virtual Status readVector3d(Vector3d* v) = 0;
    virtual Status readScale3d(Scale3d* v) = 0;
    virtual Status readString(std::wstring* v) = 0;
    virtual Status readBytes(std::vector<std::uint8_t>* v) = 0;
    virtual Status readHandle(Handle* v) = 0;
    virtual Status readHardOwnershipId(ObjectId* id) = 0;
    virtual Status readSoftOwnershipId(ObjectId* id) = 0;
    virtual Status readHardPointerId(ObjectId* id) = 0;
    virtual Status readSoftPointerId(ObjectId* id) = 0;

    // Reads the 32-bit count of a list whose entries follow, each filed as
    // at least itemsPerEntry items. A count below 0 or above what the items
    // left can hold is refused before the caller allocates or loops:
    // invalidInput, kept as the filer's status, and a count of 0.
    Status readEntryCount(std::int32_t* count, std::size_t itemsPerEntry = 1);
};

} // namespace cad
