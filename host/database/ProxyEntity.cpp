/*
 * Keeps an entity as raw data plus a simple outline of extents and polylines. The binary path
 * files the entity part first, then the kept data, the outline and the owned subentities. The DXF
 * path instead stores the record's groups, lifting the graphics chunks out into data_.graphics,
 * and on output merges the groups with the entity's current common properties. Transforming
 * depends on a bit in the kept flags and acts on the outline, which is also what gets drawn.
 */
#include "host/database/ProxyEntity.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/MemoryDxfFiler.h"
#include "host/gi/GiCommonDraw.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(ProxyEntity, Entity, L"ACAD_PROXY_ENTITY", [] { return new ProxyEntity(); })

void ProxyEntity::setGraphics(const Extents3d& extents, std::vector<Point3dArray> polylines)
{
    assertWriteEnabled();
    extents_ = extents;
    polylines_ = std::move(polylines);
}

Status ProxyEntity::subGetGeomExtents(Extents3d& extents) const
{
    // Without extents the caller's box is left untouched, so it must check the status before using
    // it.
    if (extents_.isEmpty())
        return Status::invalidExtents;
    extents = extents_;
    return Status::ok;
}

Status ProxyEntity::subTransformBy(const Matrix3d& xform)
{
    // The flag is tested before write access. With proxyFlags 3 (1 + 2) the transform goes ahead;
    // with 1 it answers notApplicable and changes nothing.
    if (!(data_.proxyFlags & ProxyData::kTransformAllowed))
        return Status::notApplicable;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    extents_.transformBy(xform);
    for (Point3dArray& line : polylines_)
        for (Point3d& p : line)
            p.transformBy(xform);
    return Status::ok;
}

bool ProxyEntity::subWorldDraw(GiWorldDraw* wd)
{
    for (const Point3dArray& line : polylines_)
        if (wd->geometry().polyline(line))
            return true;
    return true;
}

Status ProxyEntity::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    data_.dwgOut(filer);
    filer->writePoint3d(extents_.minPoint());
    filer->writePoint3d(extents_.maxPoint());
    // Each list is preceded by its count, and each polyline by its own point count; dwgInFields
    // relies on exactly this layout.
    filer->writeInt32(static_cast<std::int32_t>(polylines_.size()));
    for (const Point3dArray& line : polylines_) {
        filer->writeInt32(static_cast<std::int32_t>(line.size()));
        for (const Point3d& p : line)
            filer->writePoint3d(p);
    }
    filer->writeInt32(static_cast<std::int32_t>(subentities_.size()));
    for (const ObjectId& id : subentities_)
        filer->writeHardOwnershipId(id);
    return filer->filerStatus();
}

Status ProxyEntity::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    data_.dwgIn(filer);
    Point3d mn, mx;
    filer->readPoint3d(&mn);
    filer->readPoint3d(&mx);
    extents_.set(mn, mx);
    std::int32_t n = 0;
    filer->readInt32(&n);
    if (n < 0 || n > (1 << 24))
        return Status::invalidInput;
    std::vector<Point3dArray> lines;
    // The status test in the loop ends it at the first failed read, rather than running on to a
    // count that may be in the millions.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Status::ok; ++i) {
        std::int32_t m = 0;
        filer->readInt32(&m);
        // Checked before the array is allocated, since the count comes from the file. Zero and
        // 16,777,216 (1 << 24) are both accepted; anything outside that range ends the read.
        if (m < 0 || m > (1 << 24))
            return Status::invalidInput;
        Point3dArray line(static_cast<std::size_t>(m));
        for (Point3d& p : line)
            filer->readPoint3d(&p);
        lines.push_back(std::move(line));
    }
    std::int32_t nSubentities = 0;
    filer->readInt32(&nSubentities);
    if (nSubentities < 0 || nSubentities > (1 << 24))
        return Status::invalidInput;
    ObjectIdArray subentities;
    for (std::int32_t i = 0; i < nSubentities && filer->filerStatus() == Status::ok; ++i) {
        ObjectId id;
        filer->readHardOwnershipId(&id);
        // Null ids are dropped, so the list may end up shorter than the count read.
        if (!id.isNull())
            subentities.push_back(id);
    }
    // Both lists are built in locals and replace the members together only after a good read;
    // data_ and extents_ are set as they are read.
    if (filer->filerStatus() == Status::ok) {
        polylines_ = std::move(lines);
        subentities_ = std::move(subentities);
    }
    return filer->filerStatus();
}

Status ProxyEntity::appendSubentity(Entity* subentity)
{
    if (!subentity)
        return Status::nullEntityPointer;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // A new subentity is added to this proxy's database with the proxy as owner, so the proxy must
    // be resident itself. One that is already resident is just listed, and closing it stays with
    // the caller.
    if (!subentity->isDatabaseResident()) {
        Database* db = database();
        if (!db)
            return Status::notInDatabase;
        ObjectId id;
        if (const Status s = db->addObject(subentity, id, objectId()); s != Status::ok)
            return s;
        subentity->close();
    }
    subentities_.push_back(subentity->objectId());
    return Status::ok;
}

namespace {

// Groups of the AcDbEntity subclass that the entity itself writes.
bool isCommonEntityGroup(int code)
{
    switch (code) {
    case 8: case 6: case 62: case 420: case 370: case 48: case 60: case 67: return true;
    default: return false;
    }
}

} // namespace

// Entity writes the current common properties first, so the stale copies among the kept groups
// must be skipped. For kept groups 100 AcDbEntity, 8, 62, 100 AcDbCircle, 62, the first marker,
// the 8 and the first 62 are dropped. The second marker ends the skipping, so its 62 is written as
// the object's own data.
Status ProxyEntity::dxfOutFields(DxfFiler* filer) const
{
    Entity::dxfOutFields(filer);
    bool inEntitySubclass = false;
    for (const TypedValue& g : data_.dxfGroups) {
        if (g.code() == 100) {
            inEntitySubclass = g.asText() == L"AcDbEntity";
            if (inEntitySubclass)
                continue;
        }
        if (inEntitySubclass && isCommonEntityGroup(g.code()))
            continue;
        filer->writeItem(g);
    }
    return filer->filerStatus();
}

Status ProxyEntity::dxfInFields(DxfFiler* filer)
{
    ResBuf groups = ProxyData::readDxfGroups(filer);
    // The groups are replayed from memory because reading them has already used up the real filer.
    // Entity takes its common values before takeProxyGraphics moves items out of the list.
    MemoryDxfFiler common(groups, filer->database());
    if (const Status s = Entity::dxfInFields(&common); s != Status::ok)
        return s;
    data_.graphics = takeProxyGraphics(groups);
    data_.dxfGroups = std::move(groups);
    return filer->filerStatus();
}

ByteArray ProxyEntity::takeProxyGraphics(ResBuf& groups)
{
    // The size (92, or 160 from AC1024 on) and the chunks (310) among the
    // common entity groups; the writer puts them back where they belong.
    ByteArray graphics;
    ResBuf::Items kept;
    bool inEntitySubclass = false;
    for (TypedValue& g : groups.items()) {
        if (g.code() == 100)
            inEntitySubclass = g.asText() == L"AcDbEntity";
        // Worked out before the item is moved, and only inside the AcDbEntity section: the same
        // codes under another subclass are that object's own data and stay. Chunks are joined in
        // file order, while the size groups are dropped.
        const bool isGraphics = inEntitySubclass && (g.code() == 92 || g.code() == 160 || g.code() == 310);
        if (!isGraphics)
            kept.push_back(std::move(g));
        else if (g.code() == 310)
            graphics.insert(graphics.end(), g.asBinary().begin(), g.asBinary().end());
    }
    groups.items() = std::move(kept);
    return graphics;
}

} // namespace cad
