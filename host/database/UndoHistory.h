#pragma once

#include "host/CadApi.h"
#include "host/base/ObjectId.h"
#include "host/database/BringBackIndex.h"
#include "host/database/DatabaseHeader.h"
#include "host/database/ObjectStub.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cad {

class Database;
class DbObject;

// The undo and redo groups of one drawing. While a group is open, the first
// change of each object (opening it for write, appending or erasing it) keeps
// the object's state as it was before, through the filing every object
// implements, and the first change of a header variable keeps the header.
// Undoing a group gives every object and the header back the state it kept,
// and keeps the state they had instead, so that redo can give that back in
// turn. Only drawings of documents record (the editor switches them on);
// a drawing read aside or made in memory records nothing.
class CAD_API UndoHistory {
public:
    explicit UndoHistory(Database& db);
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Groups kept at most (the session's UNDOLIMIT); 0 records nothing.
    static void setGroupLimit(int groups);
    static int groupLimit();

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // Groups nest: the outermost pair makes one group, named by its begin.
    // A group that changed nothing is dropped.
    void beginGroup(const std::wstring& name);
    void endGroup();
    bool isGroupOpen() const { return depth_ > 0; }
    // Groups begun and not yet ended: 1 inside the outermost.
    int depth() const { return depth_; }
    // Host writes (the view kept in the drawing, what saving adds) are not
    // the user's changes: while suspended nothing is recorded.
    void suspend() { ++suspended_; updateRecording(); }
    void resume()
    {
        if (suspended_ > 0)
            --suspended_;
        updateRecording();
    }

    // Called before an object changes for the first time in the open group.
    void recordChange(ObjectStub* stub)
    {
        if (recording_ && stub->undoGroup != serial_)
            keepObject(stub, false);
    }
    // Called once a new object is in the database.
    void recordAppend(ObjectStub* stub)
    {
        if (recording_)
            keepObject(stub, true);
    }
    // Called before a header variable changes.
    void recordHeader()
    {
        if (recording_ && !headerKept_)
            keepHeader();
    }

    // Gives every object and the header the state they had when the open
    // group began, and forgets what the group kept: the group stays open,
    // as if nothing had changed in it. False when no group records.
    bool revertOpenGroup();

    // A mark that UNDO Back returns to.
    void addMark();
    bool hasMark() const;

    // Undoes the last group (marks are passed over and dropped); the name of
    // what was undone, or nothing when there was nothing to undo.
    std::optional<std::wstring> undo();
    // Undoes back to the last mark (dropped) or everything without one;
    // the names of the groups undone, last first.
    std::vector<std::wstring> undoToMark();
    // Redoes the group undone last; nothing when no undo came last.
    std::optional<std::wstring> redo();
    // After another change nothing can be redone.
    void clearRedo();
    void clear();

    std::size_t undoCount() const;
    std::size_t redoCount() const { return redo_.size(); }
    // Objects the last undo or redo could not give their state (held open
    // elsewhere, or no longer writable); they keep the state they had.
    std::size_t skippedByLastApply() const { return skipped_; }
    // How many groups were closed with changes so far (kept or since dropped).
    std::uint64_t groupsClosed() const { return closed_; }
    // The bytes of object states the groups keep.
    std::size_t keptBytes() const;
    // Whether undoing can give the object a state in which it is in the
    // drawing: the open group or a group still to be undone kept one before
    // it changed or erased the object. What refers to an object erased by
    // a step the user can still undo is so told apart from what refers to
    // an object gone for good.
    bool canBringBack(ObjectId id) const;
    // The same answer for every object, the kept states scanned once: for
    // a caller that asks about many objects.
    BringBackIndex bringBackIndex() const;

private:
    struct Kept;
    struct KeptBytes;
    struct Group;

    // Calls visit with each object a state kept by the open group or a
    // group still to be undone holds in the drawing, until visit answers
    // true; whether it did.
    template <class Visit> bool visitBroughtBack(const Visit& visit) const;
    void keepObject(ObjectStub* stub, bool appended);
    void keepHeader();
    void updateRecording();
    void closeOpenGroup();
    void apply(Group& group, bool backwards);
    void restoreObject(Group& group, Kept& kept, KeptBytes& swapped);
    void trimToLimit();
    std::optional<std::wstring> undoOne();

    Database& db_;
    bool enabled_ = false;
    bool recording_ = false;
    bool headerKept_ = false;
    int depth_ = 0;
    int suspended_ = 0;
    std::uint32_t serial_ = 0;
    std::uint64_t closed_ = 0;
    std::size_t skipped_ = 0;
    std::unique_ptr<Group> open_;
    std::deque<std::unique_ptr<Group>> undo_;
    std::vector<std::unique_ptr<Group>> redo_;
};

} // namespace cad
