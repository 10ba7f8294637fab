#pragma once

#include "host/base/RxObject.h"
#include "host/geometry/Point3d.h"

namespace cad {

class Entity;

// The double-click protocol: a module attaches an object of a subclass to
// an entity class as its protocol extension (RxClass::addX with
// DoubleClickEdit::desc(); the class is also found by its name
// "DoubleClickEdit" in the class dictionary). A double click on an entity
// finds the extension of its class or the nearest ancestor, calls
// startEdit with the entity open for read and the picked point (world),
// then finishEdit; the host closes the entity afterwards when the handler
// left it open.
class CAD_API DoubleClickEdit : public RxObject {
    CAD_RX_DECLARE_MEMBERS(DoubleClickEdit)
public:
    ~DoubleClickEdit() override;
    virtual void startEdit(Entity* entity, Point3d pickPoint);
    virtual void finishEdit();
};

} // namespace cad
