#pragma once

#include "host/database/Database.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/VertexIterator.h"
#include "host/filer/DwgFiler.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace cad {

// The vertex objects a 2D or 3D polyline owns: held in memory until the
// polyline joins a database, then objects of that database known by id.
// Copies carry the vertices' fields inline; other filers carry their ids
// as owned objects (so deep cloning clones them).
template <class V> class OwnedVertices {
public:
    std::size_t size() const { return pending_.size() + ids_.size(); }

    // The vertices in order, read without opening them.
    std::vector<V*> all() const
    {
        std::vector<V*> out;
        for (const auto& v : pending_)
            out.push_back(v.get());
        for (ObjectId id : ids_)
            if (V* v = V::cast(id.object()))
                out.push_back(v);
        return out;
    }

    ObjectIdArray ids() const { return ids_; }

    std::vector<VertexIterator::Item> items() const
    {
        std::vector<VertexIterator::Item> out;
        for (const auto& v : pending_)
            out.emplace_back(ObjectId(), v.get());
        for (ObjectId id : ids_)
            out.emplace_back(id, V::cast(id.object()));
        return out;
    }

    // Inserts before pos (size() appends); a polyline in a database adds the
    // vertex to it, closed.
    Status insert(std::size_t pos, V* vertex, const DbObject& owner, ObjectId& newId)
    {
        if (!vertex)
            return Status::nullEntityPointer;
        if (vertex->isDatabaseResident())
            return Status::alreadyInDb;
        pos = std::min(pos, size());
        newId = ObjectId();
        if (Database* db = owner.database()) {
            if (const Status s = db->addObject(vertex, newId, owner.objectId()); s != Status::ok)
                return s;
            vertex->close();
            ids_.insert(ids_.begin() + static_cast<long>(pos - std::min(pos, pending_.size())), newId);
        } else {
            pending_.insert(pending_.begin() + static_cast<long>(pos), std::unique_ptr<V>(vertex));
        }
        return Status::ok;
    }

    // Inserts at a position found for an index vertex, into an owner open
    // for write; a missing position (an index vertex that is not one of
    // these) is refused.
    Status insertAt(std::optional<std::size_t> pos, V* vertex, DbObject& owner, ObjectId& newId)
    {
        if (!pos)
            return Status::invalidInput;
        if (const Status s = owner.assertWriteEnabled(); s != Status::ok)
            return s;
        return insert(*pos, vertex, owner, newId);
    }

    // The polyline's append and insert-after: the vertex goes last, or after
    // an index vertex given by id or by pointer.
    Status append(V* vertex, DbObject& owner, ObjectId& newId) { return insertAt(size(), vertex, owner, newId); }
    Status append(V* vertex, DbObject& owner)
    {
        ObjectId id;
        return append(vertex, owner, id);
    }
    template <class Index> Status insertAfter(const Index& index, V* vertex, DbObject& owner, ObjectId& newId)
    {
        return insertAt(positionAfter(index), vertex, owner, newId);
    }
    Status insertAfter(const V* index, V* vertex, DbObject& owner)
    {
        ObjectId id;
        return insertAfter(index, vertex, owner, id);
    }

    // Appends a vertex that a file reader already added to the owner's
    // database under its own handle, as it is.
    Status adopt(V* vertex, const DbObject& owner)
    {
        if (vertex->database() != owner.database())
            return Status::wrongDatabase;
        if (const Status s = vertex->setOwnerId(owner.objectId()); s != Status::ok)
            return s;
        ids_.push_back(vertex->objectId());
        return Status::ok;
    }

    // The owner's appendSubentity: a new vertex goes to the owner's
    // appendNew, one a file reader already added to the owner's database is
    // adopted; an entity of another kind is refused with wrongKind.
    template <class AppendNew>
    Status appendSubentity(Entity* subentity, DbObject& owner, Status wrongKind, AppendNew&& appendNew)
    {
        V* vertex = V::cast(subentity);
        if (!vertex)
            return wrongKind;
        if (!vertex->isDatabaseResident())
            return appendNew(vertex);
        if (const Status s = owner.assertWriteEnabled(); s != Status::ok)
            return s;
        return adopt(vertex, owner);
    }

    // Where a vertex inserted after the one with that id goes (a null id:
    // the front); none when no vertex has that id.
    std::optional<std::size_t> positionAfter(ObjectId id) const
    {
        if (id.isNull())
            return 0;
        const auto it = std::find(ids_.begin(), ids_.end(), id);
        if (it == ids_.end())
            return std::nullopt;
        return static_cast<std::size_t>(it - ids_.begin()) + 1;
    }

    // Where a vertex inserted after that one goes (null: the front); none
    // when it is not one of these.
    std::optional<std::size_t> positionAfter(const V* vertex) const
    {
        if (!vertex)
            return 0;
        const std::vector<V*> vertices = all();
        const auto it = std::find(vertices.begin(), vertices.end(), vertex);
        if (it == vertices.end())
            return std::nullopt;
        return static_cast<std::size_t>(it - vertices.begin()) + 1;
    }

    // Makes every vertex a frame vertex of a B-spline of that degree and
    // appends the vertices makeFit makes at the points it is drawn through.
    template <class VertexType, class MakeFit>
    Status frameSpline(const Point3dArray& frame, int degree, bool closed, int segments, VertexType frameType,
                       const DbObject& owner, MakeFit&& makeFit)
    {
        if (const Status s = edit([&](V& v) { v.setVertexType(frameType); }); s != Status::ok)
            return s;
        for (const Point3d& p : curvesupport::bsplinePoints(frame, degree, closed, segments)) {
            V* v = makeFit(p);
            ObjectId id;
            if (const Status s = insert(size(), v, owner, id); s != Status::ok) {
                delete v;
                return s;
            }
        }
        return Status::ok;
    }

    // Removes (and, in a database, erases) the vertex at pos.
    Status remove(std::size_t pos)
    {
        if (pos >= size())
            return Status::invalidIndex;
        if (pos < pending_.size()) {
            pending_.erase(pending_.begin() + static_cast<long>(pos));
            return Status::ok;
        }
        pos -= pending_.size();
        V* v = nullptr;
        if (const Status s = openObject(v, ids_[pos], OpenMode::forWrite); s != Status::ok)
            return s;
        v->erase();
        v->close();
        ids_.erase(ids_.begin() + static_cast<long>(pos));
        return Status::ok;
    }

    // Calls edit on every vertex open for write; nothing changes unless all open.
    template <class Edit> Status edit(Edit&& edit)
    {
        std::vector<V*> opened;
        for (ObjectId id : ids_) {
            V* v = nullptr;
            if (const Status s = openObject(v, id, OpenMode::forWrite, true); s != Status::ok) {
                for (V* o : opened)
                    o->cancel();
                return s;
            }
            opened.push_back(v);
        }
        for (const auto& v : pending_)
            edit(*v);
        for (V* v : opened) {
            edit(*v);
            v->close();
        }
        return Status::ok;
    }

    // Calls edit on the vertex at pos, open for write.
    template <class Edit> Status editAt(std::size_t pos, Edit&& edit)
    {
        if (pos >= size())
            return Status::invalidIndex;
        if (pos < pending_.size()) {
            edit(*pending_[pos]);
            return Status::ok;
        }
        V* v = nullptr;
        if (const Status s = openObject(v, ids_[pos - pending_.size()], OpenMode::forWrite, true); s != Status::ok)
            return s;
        edit(*v);
        return v->close();
    }

    // Calls edit on the vertices that skip passes over not, open for write,
    // whose place among those is one of the indices.
    template <class Skip, class Edit> Status editPicked(const IntArray& indices, Skip&& skip, Edit&& edit)
    {
        int k = 0;
        return this->edit([&](V& v) {
            if (!skip(v) && std::find(indices.begin(), indices.end(), k++) != indices.end())
                edit(v);
        });
    }

    // Keeps the vertices for which keep is true, in their order.
    template <class Keep> Status keepIf(Keep&& keep)
    {
        for (std::size_t i = size(); i-- > 0;)
            if (!keep(*all()[i]))
                if (const Status s = remove(i); s != Status::ok)
                    return s;
        return Status::ok;
    }

    void reverse()
    {
        std::reverse(pending_.begin(), pending_.end());
        std::reverse(ids_.begin(), ids_.end());
    }

    Status toDatabase(Database* db, ObjectId owner)
    {
        for (auto& v : pending_) {
            ObjectId id;
            V* raw = v.release();
            if (const Status s = db->addObject(raw, id, owner); s != Status::ok) {
                delete raw;
                return s;
            }
            raw->close();
            ids_.push_back(id);
        }
        pending_.clear();
        return Status::ok;
    }

    Status setErased(bool erasing)
    {
        for (ObjectId id : ids_) {
            V* v = nullptr;
            if (openObject(v, id, OpenMode::forWrite, true) != Status::ok)
                continue;
            if (v->isErased() != erasing)
                v->erase(erasing);
            v->close();
        }
        return Status::ok;
    }

    Status fileOut(DwgFiler* filer) const
    {
        const bool inlineFields = filer->filerType() == FilerType::copy || !pending_.empty();
        filer->writeBool(inlineFields);
        filer->writeInt32(static_cast<std::int32_t>(size()));
        if (inlineFields) {
            for (const V* v : all())
                v->dwgOutFields(filer);
        } else {
            for (ObjectId id : ids_)
                filer->writeHardOwnershipId(id);
        }
        return filer->filerStatus();
    }

    // Counts are trusted only as far as the stream holds items.
    Status fileIn(DwgFiler* filer, const DbObject& owner)
    {
        bool inlineFields = false;
        std::int32_t n = 0;
        filer->readBool(&inlineFields);
        filer->readInt32(&n);
        pending_.clear();
        ids_.clear();
        for (std::int32_t i = 0; i < n && filer->filerStatus() == Status::ok; ++i) {
            if (!inlineFields) {
                ObjectId id;
                if (filer->readHardOwnershipId(&id) == Status::ok && !id.isNull())
                    ids_.push_back(id);
                continue;
            }
            auto v = std::make_unique<V>();
            if (v->dwgInFields(filer) != Status::ok)
                break;
            ObjectId id;
            V* raw = v.release();
            if (insert(size(), raw, owner, id) != Status::ok)
                delete raw;
        }
        return filer->filerStatus();
    }

private:
    std::vector<std::unique_ptr<V>> pending_;
    ObjectIdArray ids_;
};

} // namespace cad
