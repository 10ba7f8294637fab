#pragma once

#include "host/CadApi.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Vector3d.h"

#include <memory>

namespace cad {

class Entity;

// What dragging one grip of an entity by an offset makes of it, worked out
// on a copy outside the database: the GRIP command edits only what such a
// copy shows moving, and a drawing window shows a drag only then, so that
// no picture shows an edit that does not happen.
class CAD_API GripMove {
public:
    // What a drag of a grip that moves nothing tells the person.
    static constexpr const wchar_t* kCannotMove = L"The grip cannot be moved.";

    // The copy with grip `index` moved by the offset (world); null when the
    // entity cannot be read or copied, has no such grip, refuses the move,
    // or leaves every grip where it was (grips that mark places but move
    // nothing, as an axis grid's corners).
    static std::unique_ptr<Entity> copy(ObjectId entity, int index, const Vector3d& offset);
};

} // namespace cad
