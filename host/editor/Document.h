#pragma once

#include "host/CadApi.h"
#include "host/base/Handle.h"
#include "host/base/ObjectId.h"
#include "host/editor/DocLockMode.h"
#include "host/editor/DrawingFileStamp.h"
#include "host/editor/InputPointManager.h"
#include "host/editor/ViewState.h"
#include "host/geometry/Matrix3d.h"
#include "host/ui/StatusBar.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cad {

class Database;
class DocumentChanges;
class DrawingLockNote;

// An open drawing: its database, file name, locks, current view and user
// coordinate system, pick-first set and the data modules keep per document.
// Documents are made and destroyed by the DocumentManager.
class CAD_API Document {
public:
    Document(std::unique_ptr<Database> db, std::wstring fileName, bool named);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Database* database() const { return db_.get(); }
    // The full path of the drawing file; for a drawing never saved, a bare
    // name ("Drawing1.dwg") without folder.
    const std::wstring& fileName() const { return fileName_; }
    // The file name without its folder.
    std::wstring docTitle() const;
    // Read from or saved to a file.
    bool isNamedDrawing() const { return named_; }
    void setFileName(const std::wstring& path, bool named);
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    // The drawing's file as this session read or last wrote it; none for a
    // drawing never saved (DrawingInUse).
    const std::optional<DrawingFileStamp>& diskStamp() const { return diskStamp_; }
    void setDiskStamp(std::optional<DrawingFileStamp> stamp) { diskStamp_ = stamp; }
    // The files (full paths) this session saved the drawing to, each as the
    // save left it: a later save replaces one that is still so without
    // asking (DrawingInUse).
    void noteWritten(const std::wstring& path, const DrawingFileStamp& stamp) { written_[path] = stamp; }
    bool wroteAsItIs(const std::wstring& path, const std::optional<DrawingFileStamp>& now) const
    {
        const auto it = written_.find(path);
        return now && it != written_.end() && it->second == *now;
    }
    // The lock note beside the drawing while this session holds it; it goes
    // with the document.
    bool hasLockNote() const { return lockNote_ != nullptr; }
    void setLockNote(std::unique_ptr<DrawingLockNote> note);

    // DBMOD: non-zero while the drawing has changes that no save put into
    // its file (DocumentChanges::kObjects, kHeaderVariables).
    int modifiedFlags() const;
    bool isModified() const { return modifiedFlags() != 0; }
    // Changes made since the document was opened; it only grows.
    std::uint64_t changeCount() const;
    // Host internals: what the drawing counts as (0 once it is opened).
    void setModifiedFlags(int flags);
    // The handle seed of the drawing's file as this session read or last
    // wrote it: an object whose handle is at or above it is not in that
    // file (handles are never given twice in a session). Null where the
    // session cannot tell: work kept by an ended session, opened in the
    // file's place, holds objects that file may lack.
    Handle fileHandseed() const;
    // Host internals.
    void setFileHandseed(Handle seed);
    // The handle seed of the drawing as this session opened it (from its
    // file, or from work kept in its place): an object whose handle is at
    // or above it was made in this session.
    Handle openedHandseed() const { return openedHandseed_; }

    // The strongest lock held (notLocked when none); a running command
    // holds autoWrite.
    DocLockMode lockMode() const;
    DocLockMode myLockMode() const { return lockMode(); }
    bool canWrite() const;
    // No command runs in the document.
    bool isQuiescent() const { return commandDepth_ == 0; }
    int commandDepth() const { return commandDepth_; }

    // Data a module keeps for this document (see DocumentData); released
    // with the document.
    std::shared_ptr<void> data(const void* key) const;
    void setData(const void* key, std::shared_ptr<void> value);

    InputPointManager& inputPointManager() { return inputPoints_; }
    // The drawing's own status bar, StatusBar::current() while the document
    // is current. It holds panes without owning them: whoever adds a pane
    // removes it before the document goes.
    StatusBar& drawingStatusBar() { return statusBar_; }
    // Brings the views up to date with the graphics that changed entities
    // queued. Views draw on demand, so nothing waits in a queue; the count
    // of flushes tells how often a command pushed its changes to the screen.

    // The current user coordinate system: the matrix from user to world
    // coordinates; elevation is 0.
    const Matrix3d& ucs() const { return ucs_; }
    void setUcs(const Matrix3d& ucsToWorld) { ucs_ = ucsToWorld; }
    // The view of the current viewport.
    const ViewState& view() const { return view_; }
    ViewState& view() { return view_; }

    // Selections: the pick-first set, the previous selection, the last
    // point entered (world coordinates).
    const ObjectIdArray& pickFirst() const { return pickFirst_; }
    void setPickFirst(ObjectIdArray ids) { pickFirst_ = std::move(ids); }
    const ObjectIdArray& previousSelection() const { return previous_; }
    void setPreviousSelection(ObjectIdArray ids) { previous_ = std::move(ids); }
    const Point3d& lastPoint() const { return lastPoint_; }
    void setLastPoint(const Point3d& p) { lastPoint_ = p; }

    // Host internals (DocumentManager, CommandProcessor).
    // undoGroup: the lock opened an undo group (a write lock outside commands).
    void pushLock(DocLockMode mode, bool undoGroup = false) { locks_.push_back({mode, undoGroup}); }
    // Removes the last lock (false when none); tells whether it opened an undo group.
    bool popLock(bool* undoGroup = nullptr);
    int lockCount() const { return static_cast<int>(locks_.size()); }
    void enterCommand() { ++commandDepth_; }
    void leaveCommand() { --commandDepth_; }

private:
    std::unique_ptr<Database> db_;
    // After the database: it leaves the database's reactors first.
    std::unique_ptr<DocumentChanges> changes_;
    std::wstring fileName_;
    bool named_ = false;
    bool readOnly_ = false;
    std::optional<DrawingFileStamp> diskStamp_;
    Handle openedHandseed_;
    std::map<std::wstring, DrawingFileStamp> written_;
    std::unique_ptr<DrawingLockNote> lockNote_;
    struct Lock {
        DocLockMode mode;
        bool undoGroup;
    };
    std::vector<Lock> locks_;
    int commandDepth_ = 0;
    std::map<const void*, std::shared_ptr<void>> data_;
    InputPointManager inputPoints_;
    StatusBar statusBar_;
    Matrix3d ucs_;
    ViewState view_;
    ObjectIdArray pickFirst_;
    ObjectIdArray previous_;
    Point3d lastPoint_;
};

} // namespace cad
