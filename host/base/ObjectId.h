#pragma once

#include "host/base/Handle.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace cad {

class Database;
class DbObject;
class RxClass;
struct ObjectStub;

// Identifies one object of one open database. Ids stay valid while their
// database lives; an erased object keeps its id (and can be unerased).
class CAD_API ObjectId {
public:
    constexpr ObjectId() = default;
    static const ObjectId kNull;

    bool isNull() const { return stub_ == nullptr; }
    // Not null and the object exists (erased or not).
    bool isValid() const;
    bool isErased() const;
    // Erased itself or through an erased owner.
    bool isEffectivelyErased() const;
    Handle handle() const;
    Database* database() const;
    // The object's runtime class, or null for a null id.
    RxClass* objectClass() const;

    // The raw value of the id as the old 64-bit form; 0 for the null id.
    std::int64_t asOldId() const { return reinterpret_cast<std::int64_t>(stub_); }
    // Accepts only values that name a live object of an open database.
    static ObjectId fromOldId(std::int64_t oldId);
    ObjectId& setFromOldId(std::int64_t oldId) { return *this = fromOldId(oldId); }

    bool operator==(const ObjectId& o) const { return stub_ == o.stub_; }
    bool operator!=(const ObjectId& o) const { return stub_ != o.stub_; }
    bool operator<(const ObjectId& o) const { return stub_ < o.stub_; }
    explicit operator bool() const { return stub_ != nullptr; }

    // Host internals.
    explicit ObjectId(ObjectStub* stub) : stub_(stub) {}
    ObjectStub* stub() const { return stub_; }
    DbObject* object() const;

private:
    ObjectStub* stub_ = nullptr;
};

using ObjectIdArray = std::vector<ObjectId>;

} // namespace cad

template <> struct std::hash<cad::ObjectId> {
    std::size_t operator()(const cad::ObjectId& id) const noexcept
    {
        return std::hash<const void*>()(id.stub());
    }
};
