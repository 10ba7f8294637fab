#pragma once

#include "host/base/ObjectId.h"
#include "host/database/DatabaseReactor.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Point2d.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cad {

class Document;

// What EntityPicker tests first, kept per document between picks: the
// display boxes of the entities of the current space that can be found, in
// drawing order. An entity's extents are read again only after it changed
// (a database reactor notes it), every entity's after a change of what
// their extents depend on (layers, linetypes, styles, block definitions,
// LTSCALE, PDMODE, PDSIZE) or of the current space; the display boxes are
// projected again when the view changed. Host-internal.
class EntityPickerIndex : public DatabaseReactor {
public:
    struct Candidate {
        ObjectId id;
        Point2d min, max; // display extents
    };

    explicit EntityPickerIndex(Database* db);
    ~EntityPickerIndex() override;
    EntityPickerIndex(const EntityPickerIndex&) = delete;
    EntityPickerIndex& operator=(const EntityPickerIndex&) = delete;

    // Not open for write by anyone, so that it can be opened for read (a
    // change made meanwhile is told only when it closes).
    static bool readable(ObjectId id);
    // The document's index, made on first use.
    static EntityPickerIndex& of(Document& doc);
    // The entities of the space that are shown and have extents, boxed in
    // display coordinates; those open for write are left out, as they
    // cannot be read.
    const std::vector<Candidate>& candidates(ObjectId spaceId, const Matrix3d& worldToDisplay);

    void objectAppended(const Database* db, const DbObject* obj) override;
    void objectModified(const Database* db, const DbObject* obj) override;
    void objectErased(const Database* db, const DbObject* obj, bool erasing) override;
    void headerSysVarChanged(const Database* db, const std::wstring& name) override;
    void goodbye(const Database* db) override;

private:
    // What an entity's extents are when it is shown, in the world and in
    // the view; none for one hidden or without extents.
    struct Kept {
        bool found = false;
        Extents3d world;
        Candidate display;
    };

    void changed(const DbObject* obj);
    void forgetAll();
    void gather(ObjectId spaceId);
    Candidate project(ObjectId id, const Extents3d& world) const;

    Database* db_;
    ObjectId spaceId_;
    Matrix3d worldToDisplay_;
    bool contentsChanged_ = true;
    bool allChanged_ = true;
    std::unordered_set<ObjectId> changedIds_;
    std::unordered_map<ObjectId, Kept> kept_;
    std::vector<Candidate> candidates_;
};

} // namespace cad
