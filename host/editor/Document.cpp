/*
 * Holds the state of one open drawing and answers questions about its locks, name and changes.
 * Locks form a stack, and the strongest one on it decides whether writing is allowed. The modified
 * flags, change count and file handle seed are passed on to DocumentChanges, which is built on the
 * drawing's database.
 */
#include "host/editor/Document.h"

#include "host/database/Database.h"
#include "host/editor/DocumentChanges.h"
#include "host/editor/DrawingLockNote.h"

namespace cad {

namespace {

// Stronger locks first.
int strength(DocLockMode mode)
{
    switch (mode) {
    case DocLockMode::exclusiveWrite: return 6;
    case DocLockMode::write: return 5;
    case DocLockMode::protectedAutoWrite: return 4;
    case DocLockMode::autoWrite: return 3;
    case DocLockMode::read: return 2;
    default: return 0;
    }
}

} // namespace

// Members are initialised in declaration order, db_ first; the later ones must read db_, as the
// parameter db is empty after the move.
Document::Document(std::unique_ptr<Database> db, std::wstring fileName, bool named)
    : db_(std::move(db)), changes_(std::make_unique<DocumentChanges>(db_.get())), fileName_(std::move(fileName)),
      named_(named), openedHandseed_(db_ ? db_->handseed() : Handle())
{
}

// Defined here because the header just forward-declares types held by unique_ptr, and deleting
// them needs their full definitions.
Document::~Document() = default;

std::wstring Document::docTitle() const
{
    // For "plans/house.dwg" the slash is at 5 and the title is "house.dwg".
    const size_t slash = fileName_.find_last_of(L"/\\");
    return slash == std::wstring::npos ? fileName_ : fileName_.substr(slash + 1);
}

void Document::setFileName(const std::wstring& path, bool named)
{
    fileName_ = path;
    named_ = named;
    if (db_)
        db_->setFilename(named ? path : std::wstring());
}

void Document::setLockNote(std::unique_ptr<DrawingLockNote> note) { lockNote_ = std::move(note); }

int Document::modifiedFlags() const { return changes_->flags(); }

std::uint64_t Document::changeCount() const { return changes_->count(); }

void Document::setModifiedFlags(int flags) { changes_->setFlags(flags); }

Handle Document::fileHandseed() const { return changes_->fileSeed(); }

void Document::setFileHandseed(Handle seed) { changes_->setFileSeed(seed); }

DocLockMode Document::lockMode() const
{
    // The order of the locks does not matter: autoWrite (3) pushed over write (5) still gives
    // write.
    DocLockMode best = DocLockMode::notLocked;
    for (const Lock& lock : locks_)
        if (strength(lock.mode) > strength(best))
            best = lock.mode;
    return best;
}

bool Document::canWrite() const { return allowsWrite(lockMode()); }

bool Document::popLock(bool* undoGroup)
{
    if (locks_.empty())
        return false;
    // Read before the pop destroys the entry; with no lock held the caller's value stays
    // untouched.
    if (undoGroup)
        *undoGroup = locks_.back().undoGroup;
    locks_.pop_back();
    return true;
}

std::shared_ptr<void> Document::data(const void* key) const
{
    const auto it = data_.find(key);
    return it == data_.end() ? nullptr : it->second;
}

void Document::setData(const void* key, std::shared_ptr<void> value)
{
    // A null value removes the key, so the map holds no null entries.
    if (value)
        data_[key] = std::move(value);
    else
        data_.erase(key);
}

} // namespace cad
