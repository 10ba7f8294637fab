#pragma once

#include "host/base/Status.h"
#include "host/base/TypedValue.h"
#include "host/filer/FilerType.h"

#include <string>

namespace cad {

class Database;

// The group-code filer objects write their drawing-file form through.
// Writing appends groups; reading hands them out one at a time, and a group
// read too far can be pushed back.
class CAD_API DxfFiler {
public:
    virtual ~DxfFiler();

    virtual Status filerStatus() const = 0;
    virtual void setError(Status s, const std::wstring& message) = 0;
    virtual const std::wstring& errorMessage() const = 0;
    virtual FilerType filerType() const { return FilerType::file; }
    virtual Database* database() const { return nullptr; }
    // Whether writers must emit groups that hold default values.
    virtual bool includesDefaultValues() const { return false; }

    virtual Status writeItem(const TypedValue& value) = 0;
    Status writeString(int code, const std::wstring& s) { return writeItem(TypedValue(code, s)); }
    Status writeInt16(int code, std::int16_t v) { return writeItem(TypedValue(code, std::int64_t{v})); }
    Status writeInt32(int code, std::int32_t v) { return writeItem(TypedValue(code, std::int64_t{v})); }
    Status writeInt64(int code, std::int64_t v) { return writeItem(TypedValue(code, v)); }
    Status writeBool(int code, bool v) { return writeItem(TypedValue(code, std::int64_t{v})); }
    Status writeDouble(int code, double v) { return writeItem(TypedValue(code, v)); }
    Status writePoint2d(int code, const Point2d& p) { return writeItem(TypedValue(code, p)); }
    Status writePoint3d(int code, const Point3d& p) { return writeItem(TypedValue(code, p)); }
    Status writeVector3d(int code, const Vector3d& v) { return writeItem(TypedValue(code, v)); }
    Status writeObjectId(int code, ObjectId id) { return writeItem(TypedValue(code, id)); }
    Status writeBytes(int code, const ByteArray& b) { return writeItem(TypedValue(code, b)); }

    virtual Status readItem(TypedValue& value) = 0;
    // The last group read is handed out again by the next read.
    virtual Status pushBackItem() = 0;
    virtual bool atEOF() const = 0;
    // True at the end of the object's groups (the next group is a 0 or none).
    virtual bool atEndOfObject() = 0;
    // Consumes a subclass marker (100) with this name when it is next.
    virtual bool atSubclassData(const std::wstring& subclassName) = 0;
};

} // namespace cad
