#pragma once

#include "host/base/ObjectId.h"
#include "host/editor/SelectionSet.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Point3d.h"

#include <string>

namespace cad {

class Database;
class Document;
class Entity;

// What the built-in commands share.
class CommandSupport {
public:
    static Document* document();
    static Database* database();
    // Appends a new entity to the current space, first giving it the
    // drawing's current layer, colour and linetype when asked; the id, or
    // null (the entity is then deleted).
    static ObjectId post(Entity* entity, bool currentProperties = true);
    // The user's selection (or the pick-first set); false when nothing.
    static bool selectObjects(SelectionSet& ss);
    // A number as the prompts show it ("2.5000").
    static std::wstring number(double value);
    // Asks for a real with a default kept on Enter; false on cancel.
    static bool askReal(const std::wstring& prompt, double& value, int initGetFlags = 0);
    static bool askAngle(const std::wstring& prompt, const Point3d* base, double& radians);
    // A point in user coordinates converted to world coordinates.
    static Point3d toWorld(const Point3d& ucsPoint);
    static void print(const std::wstring& text);
    // Deep clones entities into a block (their owned objects with them),
    // transformed; the clones' ids in the order of the originals.
    static ObjectIdArray cloneInto(const ObjectIdArray& ids, ObjectId blockId, const Matrix3d& xform);
    static void erase(const ObjectIdArray& ids);
    // Transforms each entity in place; those that refuse are counted on
    // the command line.
    static void transform(const ObjectIdArray& ids, const Matrix3d& xform);
};

} // namespace cad
