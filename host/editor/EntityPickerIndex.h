#pragma once

#include "host/base/ObjectId.h"
#include "host/database/DatabaseReactor.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Point2d.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cad {

class Document;

// What EntityPicker tests first, kept per document between picks: the
// display boxes of the entities of the current space that have extents
// (whether they are shown noted beside), in a spatial tree, with each entity's place in the drawing order. An
// entity's extents are read again only after it changed (a database reactor
// notes it), every entity's after a change of what their extents depend on
// (layers, linetypes, styles, block definitions, LTSCALE, PDMODE, PDSIZE)
// or of the current space; the display boxes are projected again when the
// view changed. Entities are only ever appended to a space and an undo
// leaves its list as it is (what it undoes erased), so the order in which
// the entities joined the space is their drawing order: the space is walked
// only when everything is read again. Host-internal.
class EntityPickerIndex : public DatabaseReactor {
public:
    struct Candidate {
        ObjectId id;
        Point2d min, max; // display extents
    };

    // The box that holds the eight corners of world extents seen through a view.
    static Candidate projected(ObjectId id, const Extents3d& world, const Matrix3d& worldToDisplay);

    explicit EntityPickerIndex(Database* db);
    ~EntityPickerIndex() override;
    EntityPickerIndex(const EntityPickerIndex&) = delete;
    EntityPickerIndex& operator=(const EntityPickerIndex&) = delete;

    // Not open for write by anyone, so that it can be opened for read (a
    // change made meanwhile is told only when it closes).
    static bool readable(ObjectId id);
    // The document's index, made on first use.
    static EntityPickerIndex& of(Document& doc);
    // The entities of the space that have extents, are shown (or hidden
    // too) and whose display boxes meet the closed box min-max (with those
    // whose boxes are not finite), in drawing order; those open for write
    // are left out, as they cannot be read.
    std::vector<Candidate> meeting(ObjectId spaceId, const Matrix3d& worldToDisplay, const Point2d& min,
                                   const Point2d& max, bool withHidden = false);

    void objectAppended(const Database* db, const DbObject* obj) override;
    void objectModified(const Database* db, const DbObject* obj) override;
    void objectErased(const Database* db, const DbObject* obj, bool erasing) override;
    void headerSysVarChanged(const Database* db, const std::wstring& name) override;
    void goodbye(const Database* db) override;

private:
    struct Tree;
    // An entity of the space: its place in the drawing order, whether it is
    // shown, and its extents in the world and in the view (found false for
    // one without extents or that could not be read).
    struct Kept {
        std::uint64_t order = 0;
        bool found = false;
        bool shown = false;
        Extents3d world;
        Candidate display;
    };

    bool update(ObjectId spaceId, const Matrix3d& worldToDisplay);
    void changed(const DbObject* obj, bool appended);
    void forgetAll();
    void readAll(ObjectId spaceId);
    void readChanged();
    void reproject();
    // Reads what the entity is now; false when it must be read again later.
    template <typename Layers> bool read(ObjectId id, Kept& kept, Layers& layers) const;
    void place(const Kept& kept);
    void unplace(const Kept& kept);
    Candidate project(ObjectId id, const Extents3d& world) const;

    Database* db_;
    ObjectId spaceId_;
    Matrix3d worldToDisplay_;
    bool allChanged_ = true;
    // Told of a change since the last search that read what changed.
    bool contentsChanged_ = true;
    std::uint64_t nextOrder_ = 0;
    std::unordered_set<ObjectId> changedIds_;
    std::unordered_map<ObjectId, Kept> kept_;
    std::unique_ptr<Tree> tree_;
};

} // namespace cad
