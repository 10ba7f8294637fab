/*
 * Each command first gets a selection and returns if there is none, then works on its ids. Move
 * and copy share the question for a base point or displacement and reduce the answer to a world
 * vector, applied as a translation. Explode and list open the entities one at a time and close
 * each before going on to its pieces or to what it owns.
 */
#include "host/editor/commands/ModifyCommands.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionDrag.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"

#include <functional>

namespace cad {

namespace {

// The base point (user coordinates); with the Displacement option (or
// Enter) the displacement itself, as a world vector.
enum class Base { point, displacement, cancel };

// Fills base or displacement according to the value returned; on cancel neither is to be used.
// Enter counts as the Displacement keyword and leads to the second prompt.
Base askBase(Point3d& base, Vector3d& displacement)
{
    initGet(0, L"Displacement");
    const int rc = getPoint(nullptr, L"\nSpecify base point or [Displacement] <Displacement>: ", base);
    if (rc == rt::normal)
        return Base::point;
    if (rc != rt::keyword && rc != rt::none)
        return Base::cancel;
    Point3d given;
    initGet(initget::noNull);
    if (getPoint(nullptr, L"\nSpecify displacement <0,0,0>: ", given) != rt::normal)
        return Base::cancel;
    // Subtracting the transformed origin leaves the direction and length without the offset of the
    // user system. With its origin at 10,0,0 and axes parallel to the world, an input of 1,0,0
    // gives the vector 1,0,0 and not 11,0,0.
    displacement = ucsToWorld(given) - ucsToWorld(Point3d());
    return Base::displacement;
}

} // namespace

void ModifyCommands::erase()
{
    SelectionSet ss;
    if (CommandSupport::selectObjects(ss))
        CommandSupport::erase(ss.ids());
}

void ModifyCommands::move()
{
    SelectionSet ss;
    if (!CommandSupport::selectObjects(ss))
        return;
    Point3d base, second;
    Vector3d d;
    const Base kind = askBase(base, d);
    if (kind == Base::cancel)
        return;
    if (kind == Base::point) {
        const int rc = SelectionDrag::point(ss.ids(), SelectionDrag::Kind::move, base,
                                            L"\nSpecify second point or <use first point as displacement>: ", true,
                                            second);
        // Enter takes the base point itself as the displacement: a base of 5,2,0 moves the objects
        // by 5 and 2 along the user axes.
        if (rc == rt::none)
            d = ucsToWorld(base) - ucsToWorld(Point3d());
        else if (rc == rt::normal)
            d = ucsToWorld(second) - ucsToWorld(base);
        else
            return;
    }
    CommandSupport::transform(ss.ids(), Matrix3d::translation(d));
}

void ModifyCommands::copy()
{
    SelectionSet ss;
    if (!CommandSupport::selectObjects(ss))
        return;
    // Copies go into the space that is current when the command starts.
    const ObjectId space = CommandSupport::database()->currentSpaceId();
    Point3d base, second;
    Vector3d d;
    const Base kind = askBase(base, d);
    if (kind == Base::cancel)
        return;
    if (kind == Base::displacement) {
        CommandSupport::cloneInto(ss.ids(), space, Matrix3d::translation(d));
        return;
    }
    const wchar_t* prompt = L"\nSpecify second point or <use first point as displacement>: ";
    // Enter at the first prompt copies once by the base point as displacement; at later prompts it
    // ends the command. Each copy is measured from the same base, not from the copy before: base
    // 0,0 with points 5,0 and 8,0 puts copies 5 and 8 from the original.
    for (bool first = true;; first = false) {
        const int rc = SelectionDrag::point(ss.ids(), SelectionDrag::Kind::move, base, prompt, true, second);
        if (rc == rt::none && first) {
            CommandSupport::cloneInto(ss.ids(), space, Matrix3d::translation(ucsToWorld(base) - ucsToWorld(Point3d())));
            return;
        }
        if (rc != rt::normal)
            return;
        CommandSupport::cloneInto(ss.ids(), space, Matrix3d::translation(ucsToWorld(second) - ucsToWorld(base)));
        prompt = L"\nSpecify second point or <exit>: ";
    }
}

void ModifyCommands::explode()
{
    SelectionSet ss;
    if (!CommandSupport::selectObjects(ss))
        return;
    int kept = 0;
    for (const ObjectId& id : ss.ids()) {
        Entity* entity = nullptr;
        if (openObject(entity, id, OpenMode::forRead) != Status::ok)
            continue;
        EntityArray pieces;
        const Status s = entity->explode(pieces);
        // The pieces are held apart from the entity by now, so it can be closed before it is
        // erased by id further down.
        entity->close();
        // An entity that answers ok with no pieces has put what it explodes
        // into the drawing itself: it goes like any other.
        if (s != Status::ok) {
            // Pieces handed out along with a failure are not in the drawing and belong to this
            // function, so they are deleted. The entity stays and is counted for the closing
            // message.
            for (Entity* piece : pieces)
                delete piece;
            ++kept;
            continue;
        }
        for (Entity* piece : pieces)
            CommandSupport::post(piece, false);
        // Erased after its pieces are posted, and only when explode answered ok.
        CommandSupport::erase({id});
    }
    if (kept)
        CommandSupport::print(L"\n" + std::to_wstring(kept) + L" could not be exploded.\n");
}

void ModifyCommands::list()
{
    SelectionSet ss;
    if (!CommandSupport::selectObjects(ss))
        return;
    // An entity, then what it owns (a reference's attributes).
    std::function<void(ObjectId)> listOne = [&](ObjectId id) {
        Entity* entity = nullptr;
        if (openObject(entity, id, OpenMode::forRead) != Status::ok)
            return;
        entity->list();
        // The ids are taken while the entity is open, so it can be closed before the recursion
        // opens what it owns.
        const ObjectIdArray owned = entity->subentityIds();
        entity->close();
        CommandSupport::print(L"\n");
        // The function calls itself, so owned entities of deeper levels are listed too, each after
        // its owner.
        for (const ObjectId& sub : owned)
            listOne(sub);
    };
    for (const ObjectId& id : ss.ids())
        listOne(id);
}

} // namespace cad
