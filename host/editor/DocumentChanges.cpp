/*
 * Turns the database's notifications into change flags and a running count. Nothing is noted while
 * a file save or a host write is under way. A successful save clears the flags and takes the new
 * handle seed.
 */
#include "host/editor/DocumentChanges.h"

#include "host/database/Database.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DrawingInUse.h"

namespace cad {

DocumentChanges::DocumentChanges(Database* db) : db_(db)
{
    if (db_) {
        db_->addReactor(this);
        fileSeed_ = db_->handseed();
    }
}

DocumentChanges::~DocumentChanges()
{
    if (db_)
        db_->removeReactor(this);
}

void DocumentChanges::note(int flag)
{
    if (writingFile_ > 0 || DocumentManager::instance().isHostWriting())
        return;
    flags_ |= flag;
    ++count_;
}

void DocumentChanges::objectAppended(const Database*, const DbObject*) { note(kObjects); }

void DocumentChanges::objectModified(const Database*, const DbObject*) { note(kObjects); }

void DocumentChanges::objectErased(const Database*, const DbObject*, bool) { note(kObjects); }

void DocumentChanges::headerSysVarChanged(const Database*, const std::wstring&) { note(kHeaderVariables); }

void DocumentChanges::beginSave(const Database*) { ++writingFile_; }

void DocumentChanges::endSave(const Database* db, bool saved)
{
    --writingFile_;
    // A failed save keeps the flags, so the drawing still counts as changed.
    if (!saved)
        return;
    flags_ = 0;
    fileSeed_ = db->handseed();
    if (Document* doc = DocumentManager::instance().document(db))
        DrawingInUse::databaseWritten(*doc);
}

// With db_ null, the destructor does not call removeReactor on a database that is already gone.
void DocumentChanges::goodbye(const Database*) { db_ = nullptr; }

} // namespace cad
