#pragma once

#include "host/CadApi.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace cad {

// How an object came into a selection set.
enum class SelectMethod : int { none = 0, pick = 1, window = 2, crossing = 3, fence = 4 };

// One selected object with its sub-entity marker and, for picks, the
// picked point (world coordinates).
struct SelectedObject {
    ObjectId id;
    SelectMethod method = SelectMethod::none;
    std::intptr_t gsMarker = 0;
    Point3d pickPoint;
};

// A selection set: objects in the order they were selected, each once.
class CAD_API SelectionSet {
public:
    int length() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    // The id at an index (null past the end).
    ObjectId name(int index) const;
    // Id, method, marker and pick point at an index; false past the end.
    bool nameX(int index, SelectedObject& out) const;
    // False when the object is in the set already.
    bool add(const SelectedObject& object);
    bool add(ObjectId id)
    {
        SelectedObject object;
        object.id = id;
        return add(object);
    }
    bool remove(ObjectId id);
    bool contains(ObjectId id) const;
    void clear()
    {
        items_.clear();
        members_.clear();
    }
    ObjectIdArray ids() const;
    const std::vector<SelectedObject>& items() const { return items_; }

private:
    std::vector<SelectedObject> items_;
    // The ids of items_, so that selecting everything stays linear.
    std::unordered_set<ObjectId> members_;
};

} // namespace cad
