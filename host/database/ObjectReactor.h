#pragma once

#include "host/base/RxObject.h"

namespace cad {

class DbObject;

// A transient reactor attached to one object; callbacks run on the
// notification after the object is closed from write, erased or deleted.
class CAD_API ObjectReactor : public RxObject {
public:
    ~ObjectReactor() override;
    virtual void modified(const DbObject* obj);
    virtual void erased(const DbObject* obj, bool erasing);
    virtual void openedForModify(const DbObject* obj);
    virtual void copied(const DbObject* obj, const DbObject* newObj);
    virtual void modifiedXData(const DbObject* obj);
    virtual void goodbye(const DbObject* obj);
};

} // namespace cad
