/*
 * Sorts entity ids into wiring kinds by their class, takes a plan box for each wiring entity and
 * hands the boxes to a box index. A query turns a point into a square, asks that index for the
 * places of the boxes it meets and looks those places up in the entry list. Place n must therefore
 * mean the same entity in both lists, which the constructor keeps by adding to both or to neither.
 */
#include "appcommon/CWiringSpatialIndex.h"

#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelLink.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CBoxSpatialIndex.h"

#include "host/base/RxClass.h"
#include "host/database/ObjectGuard.h"
#include "host/geometry/Matrix3d.h"

#include <map>
#include <optional>
#include <tuple>

namespace {

constexpr double kWiringMeetTol = 1e-7;

// The class is read from the id alone, so entities of other kinds are sorted out without being
// opened. An id without a class counts as no wiring.
std::optional<CWiringSpatialIndex::Kind> WiringKindOf(const cad::ObjectId& id)
{
    const cad::RxClass* pClass = id.objectClass();
    if (!pClass)
        return std::nullopt;
    if (pClass->isDerivedFrom(OstrelBridge::desc()))
        return CWiringSpatialIndex::Kind::tray;
    if (pClass->isDerivedFrom(OstrelLink::desc()))
        return CWiringSpatialIndex::Kind::fitting;
    if (pClass->isDerivedFrom(OstrelCablePath::desc()))
        return CWiringSpatialIndex::Kind::pipe;
    if (pClass->isDerivedFrom(OstrelDeviceCollection::desc()))
        return CWiringSpatialIndex::Kind::device;
    return std::nullopt;
}

// The symbol extents of block devices at the origin, by symbol block,
// rotation and scale: what one device's walk of its block gives, the others
// of the same three take moved to their positions.
class SymbolExtentsAtOrigin {
public:
    // The stored box stays at the origin and only a copy is moved. A symbol box from (-1, -1) to
    // (1, 1) gives a device at (10, 5) the box from (9, 4) to (11, 6).
    cad::Extents3d Of(const OstrelRDDevice& device)
    {
        const cad::Scale3d scale = device.GetScale();
        cad::ObjectId block;
        cad::Point3d position;
        double dScale = 1.0;
        double dRotation = 0.0;
        device.Get(block, position, dScale, dRotation);
        // Rotation and scales are compared exactly; a tiny difference costs one more walk of the
        // block, not a wrong box. The three scale factors are in the key, since the single dScale
        // cannot tell unequal ones apart.
        const Key key{block, dRotation, scale.sx, scale.sy, scale.sz};
        auto found = m_extents.find(key);
        if (found == m_extents.end())
            found = m_extents.emplace(key, device.GetExtentsAtOrigin()).first;
        return cad::Extents3d(found->second).transformBy(cad::Matrix3d::translation(position.asVector()));
    }

private:
    using Key = std::tuple<cad::ObjectId, double, double, double, double>;
    std::map<Key, cad::Extents3d> m_extents;
};

// The entity's plan box; empty for an invisible one or one without extents,
// which the index leaves out.
cad::Extents2d PlanBoxOf(const cad::Entity& entity, SymbolExtentsAtOrigin& symbols)
{
    cad::Extents3d extents;
    if (entity.visibility() != cad::Visibility::visible)
        return cad::Extents2d();
    // Devices are tried first so that they go through the shared symbol extents instead of each
    // asking for its own.
    if (const auto* pDevice = OstrelRDDevice::cast(&entity))
        extents = symbols.Of(*pDevice);
    else if (entity.getGeomExtents(extents) != cad::Status::ok)
        return cad::Extents2d();
    if (extents.isEmpty())
        return cad::Extents2d();
    return cad::Extents2d(extents.minPoint().convert2d(), extents.maxPoint().convert2d());
}

} // namespace

CWiringSpatialIndex::CWiringSpatialIndex(cad::Database* pDb)
    : CWiringSpatialIndex(CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb))
{
}

CWiringSpatialIndex::CWiringSpatialIndex(const cad::ObjectIdArray& ids)
{
    // Lives for this one build, so a symbol block edited later cannot leave old extents behind for
    // the next index.
    SymbolExtentsAtOrigin symbols;
    std::vector<cad::Extents2d> boxes;
    for (const cad::ObjectId& id : ids) {
        const auto kind = WiringKindOf(id);
        if (!kind)
            continue;
        const cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        // An entity that cannot be opened still gets an empty box: skipping it here while adding
        // its entry below would shift every later place.
        boxes.push_back(entity ? PlanBoxOf(*entity.object(), symbols) : cad::Extents2d());
        m_entries.push_back({id, *kind});
    }
    m_pIndex = std::make_unique<CBoxSpatialIndex>(boxes);
}

CWiringSpatialIndex::~CWiringSpatialIndex() = default;

std::vector<CWiringSpatialIndex::Candidate> CWiringSpatialIndex::Near(const cad::Point2d& pt, double dHalfSide) const
{
    std::vector<Candidate> candidates;
    // Half side 5 round (100, 50) asks for the square from (95, 45) to (105, 55).
    for (const int place : m_pIndex->Meeting(cad::Point2d(pt.x - dHalfSide, pt.y - dHalfSide),
                                             cad::Point2d(pt.x + dHalfSide, pt.y + dHalfSide), kWiringMeetTol))
        candidates.push_back(m_entries[static_cast<std::size_t>(place)]);
    return candidates;
}
