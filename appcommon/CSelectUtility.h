#pragma once

#include "host/base/ObjectId.h"
#include "host/base/ResBuf.h"

#include <vector>

namespace cad {
class DbObject;
class RxClass;
} // namespace cad

// The selections and pick loops of the application's commands. An entity
// is of a class when its class is that class or derives from it. Entities
// handed back open are open for write and the caller closes them.
class CSelectUtility {
public:
    CSelectUtility() = default;
    virtual ~CSelectUtility();

    // Prints the prompt and lets the user select through the filter (none:
    // everything); on success the ids are replaced by the selection, else
    // they stay as they were.
    static bool SelectEntitiesWithFilter(const wchar_t* prompt, const cad::ResBuf* filter, cad::ObjectIdArray& ids);
    static bool SelectEntities(const wchar_t* prompt, cad::ObjectIdArray& ids);
    // Empties the ids, then keeps the selected entities of any of the
    // classes; true when any was kept.
    static bool SelectEntitiesOfClasses(const wchar_t* prompt, cad::ObjectIdArray& ids,
                                        std::vector<cad::RxClass*> classes);
    static bool SelectEntitiesOfClass(const wchar_t* prompt, cad::ObjectIdArray& ids, cad::RxClass* classDesc);

    // Picks until an entity of the class is picked (true, open for write),
    // the user cancels (false, null) or the picked entity cannot be opened
    // for write (false, null); an empty pick and an entity of another class
    // are told and asked again.
    static bool PickEntity(const wchar_t* prompt, cad::DbObject*& pObj, cad::RxClass* classDesc);
    // PickEntity, giving the id of the entity, which is closed again.
    static bool PickEntityIdOfClass(const wchar_t* prompt, cad::ObjectId& id, cad::RxClass* classDesc);
    // Picks until an entity of any of the classes is picked; a cancel, an
    // empty pick or an entity that cannot be opened for write ends with
    // false and null.
    static bool PickEntityOfClasses(const wchar_t* prompt, cad::DbObject*& pObj, std::vector<cad::RxClass*> classes);
    // The pick loop that also takes the keyword "P": true with the null id
    // for it, true with the id (closed) for an entity of the class.
    static bool PickEntityOrKeyword(const wchar_t* prompt, cad::ObjectId& id, cad::RxClass* classDesc);
};
