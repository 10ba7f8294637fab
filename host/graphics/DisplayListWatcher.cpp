/*
 * Turns database notifications into invalidations of one display list. Appended, modified and
 * erased objects all pass through changed(), which chooses between marking one entity and marking
 * everything; a few header variables mark everything too. The watcher is registered as a reactor
 * for its own lifetime, unless goodbye() comes first and cuts both it and the list off from the
 * database.
 */
#include "host/graphics/DisplayListWatcher.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/DimStyleTableRecord.h"
#include "host/database/Entity.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/graphics/DisplayList.h"

namespace cad {

namespace {

// Header variables that change how entities already drawn look.
bool changesPictures(const std::wstring& name) { return name == L"LTSCALE" || name == L"PDMODE" || name == L"PDSIZE"; }

} // namespace

DisplayListWatcher::DisplayListWatcher(DisplayList& list, Database* db) : list_(list), db_(db)
{
    if (db_)
        db_->addReactor(this);
}

DisplayListWatcher::~DisplayListWatcher()
{
    if (db_)
        db_->removeReactor(this);
}

void DisplayListWatcher::changed(const DbObject* obj)
{
    if (const auto* entity = Entity::cast(obj)) {
        // An entity with a null owner matches neither branch and marks nothing.
        if (entity->ownerId() == list_.blockId())
            list_.invalidate(entity->objectId());
        else if (!entity->ownerId().isNull())
            list_.invalidateAll(); // inside a block definition: its references change
        return;
    }
    if (const auto* block = BlockTableRecord::cast(obj)) {
        // A notice about the list's own block record marks nothing; its entities are marked by
        // their own notices.
        if (block->objectId() != list_.blockId())
            list_.invalidateAll();
        return;
    }
    if (LayerTableRecord::cast(obj) || LinetypeTableRecord::cast(obj) || TextStyleTableRecord::cast(obj) ||
        DimStyleTableRecord::cast(obj))
        list_.invalidateAll();
}

void DisplayListWatcher::objectAppended(const Database*, const DbObject* obj) { changed(obj); }

void DisplayListWatcher::objectModified(const Database*, const DbObject* obj) { changed(obj); }

void DisplayListWatcher::objectErased(const Database*, const DbObject* obj, bool) { changed(obj); }

void DisplayListWatcher::headerSysVarChanged(const Database*, const std::wstring& name)
{
    if (changesPictures(name))
        list_.invalidateAll();
}

void DisplayListWatcher::goodbye(const Database*)
{
    // Cleared so that the destructor does not call removeReactor() on a database that has gone.
    db_ = nullptr;
    list_.forgetDatabase();
}

} // namespace cad
