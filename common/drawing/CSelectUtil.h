#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"

namespace cad {
class Entity;
class RxClass;
} // namespace cad

// Getting entities from the user. An entity is of a class when it is of
// that class or derived from it; a null class takes every entity.
class VRELCOMMONLIB_API CSelectUtil {
public:
    CSelectUtil() = default;
    virtual ~CSelectUtil();

    // Asks for one entity until one of the class is picked (a wrong one is
    // refused with a message). True with the entity left open for write,
    // whatever bOpenForWrite says; false with a null entity on cancel, or
    // when the picked entity cannot be opened (reported with the status).
    static bool PromptSelectEntity(const wchar_t* szPrompt, cad::Entity*& pEnt, cad::RxClass* classDesc,
                                   bool bOpenForWrite = true);
    // Clears the ids, prints the prompt, lets the user select and keeps the
    // entities of the class in selection order; true when any was kept.
    static bool PromptSelectEnts(const wchar_t* szPrompt, cad::ObjectIdArray& ids, cad::RxClass* classDesc);
};
