#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Matrix3d.h"

#include <memory>
#include <vector>

namespace cad {
class Database;
class Entity;
} // namespace cad

// A copy of a drawing's model space that a pen holds until it posts: the
// source's entities, transformed, in the source's order. A layout reads
// them (extents, markers), edits their extended data and attribute texts,
// and drops those the drawing does not keep. Posting copies the source into
// the drawing as cad::Database::insert does, so the entities and the blocks,
// layers and styles they bring arrive in the same order, then carries the
// edits over to the copies and erases the dropped ones. The source must
// outlive the posting.
class VRELCOMMONLIB_API CDrawingCopy {
public:
    CDrawingCopy(cad::Database& source, const cad::Matrix3d& xform);
    ~CDrawingCopy();
    CDrawingCopy(const CDrawingCopy&) = delete;
    CDrawingCopy& operator=(const CDrawingCopy&) = delete;

    const cad::Database& Source() const { return m_source; }
    const cad::Matrix3d& Transform() const { return m_xform; }
    // Every copied entity, dropped ones included, in the source's order.
    const std::vector<cad::Entity*>& Entities() const { return m_entities; }
    // The extents of the visible copies, dropped ones included, measured
    // with the source's blocks and styles.
    cad::Extents3d Extents() const;
    // An entity of the copy leaves the drawing; others are ignored.
    void Drop(const cad::Entity* pEntity);
    bool IsDropped(const cad::Entity* pEntity) const;

    // Registers in the drawing the applications of the extended data the
    // copy brings, in the order the insert would, so that those the layout's
    // edits register meanwhile follow them as after a direct insert.
    void RegisterApplications(cad::Database& db) const;
    // Copies the source into the model space of the drawing (the working one
    // when null) with the edits and without the dropped entities. When the
    // drawing refuses some entity, the copies that arrived stay as the
    // source made them.
    void Post(cad::Database* pDb) const;

private:
    std::size_t IndexOf(const cad::Entity* pEntity) const;
    void CarryOver(std::size_t nIndex, cad::Entity& posted, cad::Database& db) const;

    cad::Database& m_source;
    cad::Matrix3d m_xform;
    std::vector<std::unique_ptr<cad::Entity>> m_copies;
    std::vector<cad::Entity*> m_entities;
    std::vector<bool> m_dropped;
    // False when some entity of the source could not be copied: the copies
    // then no longer pair with what the posting brings.
    bool m_bComplete = true;
};
