#pragma once

#include "host/base/Handle.h"
#include "host/database/DatabaseReactor.h"

#include <cstdint>

namespace cad {

// Whether a document's drawing changed since it was opened or last saved
// (DBMOD): a reactor on its database that notes appends, modifications,
// erasures and header-variable changes. The host's own writes
// (DocumentManager::beginHostWrite: the view in the *Active record, the
// extents) and what a drawing-file writer adds while it writes are no
// changes; a save that puts the drawing into its file clears them.
class DocumentChanges : public DatabaseReactor {
public:
    // DBMOD bits, as the platform counts them.
    static constexpr int kObjects = 1;
    static constexpr int kHeaderVariables = 4;

    explicit DocumentChanges(Database* db);
    ~DocumentChanges() override;
    DocumentChanges(const DocumentChanges&) = delete;
    DocumentChanges& operator=(const DocumentChanges&) = delete;

    // 0 when nothing changed.
    int flags() const { return flags_; }
    void setFlags(int flags) { flags_ = flags; }
    // Changes noted since the document was made; it only grows, so a copy
    // written at one count is current while the count stays.
    std::uint64_t count() const { return count_; }
    // The handle seed of the drawing as its file holds it: taken when the
    // document is made of what was read, and at each save into its file.
    Handle fileSeed() const { return fileSeed_; }
    void setFileSeed(Handle seed) { fileSeed_ = seed; }

    void objectAppended(const Database* db, const DbObject* obj) override;
    void objectModified(const Database* db, const DbObject* obj) override;
    void objectErased(const Database* db, const DbObject* obj, bool erasing) override;
    void headerSysVarChanged(const Database* db, const std::wstring& name) override;
    void beginSave(const Database* db) override;
    void endSave(const Database* db, bool saved) override;
    void goodbye(const Database* db) override;

private:
    void note(int flag);

    Database* db_;
    int flags_ = 0;
    std::uint64_t count_ = 0;
    int writingFile_ = 0;
    Handle fileSeed_;
};

} // namespace cad
