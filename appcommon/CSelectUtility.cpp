/*
 * Runs the selection prompts and single-pick loops and filters what the user chose by class.
 * Window selections pass through SelectEntitiesWithFilter and are then tested entity by entity.
 * Single picks share PickLoop, which repeats PickOnce and decides which results are worth asking
 * about again; the public methods differ in the keywords, the treatment of an empty pick and
 * whether the entity is returned open. An object pointer leaves PickOnce non-null only for an
 * accepted entity, which somebody must then close.
 */
#include "appcommon/CSelectUtility.h"

#include "common/drawing/CSelectUtil.h"

#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/EntitySelection.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>

namespace select_utility {

const wchar_t* const kNothingPicked = L"未选择任何的实体, 继续选择或者按下Esc键取消操作.\n";
const wchar_t* const kPickNotOpened = L"\n拾取实体失败!";
const wchar_t* const kWrongClass = L"选择的实体类型不合要求, 请再次选择...\n";

// An empty class list matches nothing, so PickLoop would then reject every entity picked.
bool IsOfAny(const cad::DbObject& object, const std::vector<cad::RxClass*>& classes)
{
    return std::any_of(classes.begin(), classes.end(), [&](const cad::RxClass* c) { return object.isKindOf(c); });
}

// What one pick gave: an entity open for write, or why there is none.
enum class Picked { entity, wrongClass, notOpened, keyword, nothing, cancelled, failed };

// One pick, its entity opened for write and tested against the classes.
// The entity is handed back open only when it is of a class.
Picked PickOnce(const wchar_t* prompt, const std::vector<cad::RxClass*>& classes, cad::DbObject*& pObj,
                cad::ObjectId& id)
{
    pObj = nullptr;
    cad::Point3d point;
    switch (cad::entSel(prompt, id, point)) {
    case cad::rt::normal: break;
    case cad::rt::cancel: return Picked::cancelled;
    case cad::rt::keyword: return Picked::keyword;
    case cad::rt::none: return Picked::nothing;
    // No drawing to pick from: asking again would never end.
    default: return Picked::failed;
    }
    // The entity is opened for write before its class is known, so one that cannot be opened for
    // write ends the loop even if its class would have been rejected.
    if (cad::openObject(pObj, id, cad::OpenMode::forWrite) != cad::Status::ok) {
        pObj = nullptr;
        return Picked::notOpened;
    }
    if (IsOfAny(*pObj, classes))
        return Picked::entity;
    // A rejected entity has to be closed before the next pick, or it would stay open for write and
    // the caller would have no pointer to close it with.
    pObj->close();
    pObj = nullptr;
    return Picked::wrongClass;
}

// The pick loop: asks again after a wrong class (and, with askAgainOnEmpty,
// after an empty pick), telling the user why; ends on anything else. The
// entity of a class is handed back open.
Picked PickLoop(const wchar_t* prompt, const std::vector<cad::RxClass*>& classes, bool askAgainOnEmpty,
                const wchar_t* keywords, cad::DbObject*& pObj, cad::ObjectId& id)
{
    for (;;) {
        // The keywords are set again before every pick, because each retry is a new input request.
        if (keywords)
            cad::initGet(0, keywords);
        const Picked picked = PickOnce(prompt, classes, pObj, id);
        if (picked == Picked::wrongClass) {
            cad::printToCommandLine(kWrongClass);
        } else if (picked == Picked::nothing && askAgainOnEmpty) {
            cad::printToCommandLine(kNothingPicked);
        } else {
            if (picked == Picked::notOpened)
                cad::printToCommandLine(kPickNotOpened);
            return picked;
        }
    }
}

} // namespace select_utility

CSelectUtility::~CSelectUtility() = default;

bool CSelectUtility::SelectEntitiesWithFilter(const wchar_t* prompt, const cad::ResBuf* filter, cad::ObjectIdArray& ids)
{
    return CSelectUtil::PromptSelectEnts(prompt, filter, ids);
}

bool CSelectUtility::SelectEntities(const wchar_t* prompt, cad::ObjectIdArray& ids)
{
    return SelectEntitiesWithFilter(prompt, nullptr, ids);
}

bool CSelectUtility::SelectEntitiesOfClasses(const wchar_t* prompt, cad::ObjectIdArray& ids,
                                             std::vector<cad::RxClass*> classes)
{
    // Cleared before prompting, so a cancelled selection also leaves the array empty, unlike
    // SelectEntitiesWithFilter, which then keeps the old ids.
    ids.clear();
    cad::ObjectIdArray selected;
    if (!SelectEntities(prompt, selected))
        return false;
    for (const cad::ObjectId& id : selected) {
        // Entities that cannot be opened for reading are dropped silently, and the others are
        // still returned.
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity && select_utility::IsOfAny(*entity.object(), classes))
            ids.push_back(id);
    }
    return !ids.empty();
}

bool CSelectUtility::SelectEntitiesOfClass(const wchar_t* prompt, cad::ObjectIdArray& ids, cad::RxClass* classDesc)
{
    return SelectEntitiesOfClasses(prompt, ids, {classDesc});
}

bool CSelectUtility::PickEntity(const wchar_t* prompt, cad::DbObject*& pObj, cad::RxClass* classDesc)
{
    cad::ObjectId id;
    // A keyword, cancel or failure all come back as false; only an accepted entity gives true.
    return select_utility::PickLoop(prompt, {classDesc}, true, nullptr, pObj, id) == select_utility::Picked::entity;
}

bool CSelectUtility::PickEntityIdOfClass(const wchar_t* prompt, cad::ObjectId& id, cad::RxClass* classDesc)
{
    cad::DbObject* object = nullptr;
    if (!PickEntity(prompt, object, classDesc))
        return false;
    // The id has to be read before the close, after which the pointer must not be used.
    id = object->objectId();
    object->close();
    return true;
}

bool CSelectUtility::PickEntityOfClasses(const wchar_t* prompt, cad::DbObject*& pObj,
                                         std::vector<cad::RxClass*> classes)
{
    cad::ObjectId id;
    // Here an empty pick ends the loop, so the user can finish by pressing Enter, whereas
    // PickEntity asks again.
    return select_utility::PickLoop(prompt, classes, false, nullptr, pObj, id) == select_utility::Picked::entity;
}

bool CSelectUtility::PickEntityOrKeyword(const wchar_t* prompt, cad::ObjectId& id, cad::RxClass* classDesc)
{
    // The caller's id is cleared first and set only for an accepted entity. PickLoop works on a
    // local id, so the id of a rejected entity cannot reach the caller.
    id = cad::ObjectId();
    cad::DbObject* object = nullptr;
    cad::ObjectId picked;
    switch (select_utility::PickLoop(prompt, {classDesc}, true, L"P", object, picked)) {
    // No entity is open in this case, and the id is still null, which is how the caller tells the
    // keyword from a pick.
    case select_utility::Picked::keyword: return true;
    case select_utility::Picked::entity:
        object->close();
        id = picked;
        return true;
    default: return false;
    }
}
