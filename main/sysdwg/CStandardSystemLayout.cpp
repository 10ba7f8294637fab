/*
 * Works out and draws the standard system drawing in three steps. FindRoutes keeps the child
 * entities that hold a sampled device and can be reached from the parent, CollectRows reopens
 * those entities by handle to read symbol, scale, names and size, and DrawLayout places the rows
 * in a pen. The class keeps no state between the steps: each takes the result of the one before as
 * an argument. Children that drop out on the way are passed over without a message.
 */
#include "main/sysdwg/CStandardSystemLayout.h"

#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/base/CConvertUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"

#include <algorithm>

namespace {

// A text centred on the point, on its middle or on its base line.
void StdCentredText(CDrawingPen& pen, const cad::Point3d& pt, const std::wstring& text, bool bMiddle,
                    const CStandardSystemLayout::Setting& setting)
{
    // The point is set as position and as alignment point, so that the centred modes refer to it.
    auto* entity = new cad::Text(pt, text, setting.textStyleId, setting.dTextHeight, 0.0);
    entity->setWidthFactor(setting.dWidthFactor);
    entity->setHorizontalMode(cad::TextHorzMode::center);
    entity->setVerticalMode(bMiddle ? cad::TextVertMode::middle : cad::TextVertMode::base);
    entity->setPosition(pt);
    entity->setAlignmentPoint(pt);
    pen.Add(entity, setting.strLayer);
}

double StdTextWidth(const std::wstring& text, const CStandardSystemLayout::Setting& setting, double* pHeight = nullptr)
{
    double dWidth = 0.0, dHeight = 0.0;
    CTextUtil::GetTextHeightAndWidth(text.c_str(), setting.dTextHeight, setting.dWidthFactor, setting.textStyleId,
                                     dWidth, dHeight);
    if (pHeight)
        *pHeight = dHeight;
    return dWidth;
}

// A link of zero width through the points.
void StdLink(CDrawingPen& pen, const cad::Point2dArray& points, const std::wstring& strLayer)
{
    // The empty bulge list asks for straight segments; the loop then sets start and end width of
    // every vertex to zero.
    cad::Polyline* polyline = CPolylineUtil::NewPolyline(points, {});
    for (unsigned i = 0; i < polyline->numVerts(); ++i)
        polyline->setWidthsAt(i, 0.0, 0.0);
    pen.Add(polyline, strLayer);
}

} // namespace

std::set<int> CStandardSystemLayout::GetLibraryDevices(const cad::ObjectIdArray& entityIds)
{
    // A set, so several samples of one library device count once.
    std::set<int> libraryDevices;
    for (const cad::ObjectId& id : entityIds) {
        std::vector<CDevice> held;
        OstrelDeviceCollection::GetDevices(id, held);
        for (const CDevice& device : held)
            libraryDevices.insert(device.DeviceID);
    }
    return libraryDevices;
}

const CDevice* CStandardSystemLayout::FindSampled(const std::vector<CDevice>& devices, const std::set<int>& sampleIds)
{
    // The pointer returned points into the caller's vector and holds only while that vector is
    // neither changed nor destroyed.
    const auto sampled = std::find_if(devices.begin(), devices.end(),
                                      [&](const CDevice& device) { return sampleIds.count(device.DeviceID) != 0; });
    return sampled == devices.end() ? nullptr : &*sampled;
}

std::vector<CStdSysDwgRoute> CStandardSystemLayout::FindRoutes(const CDevice& parent,
                                                              const cad::ObjectIdArray& childIds,
                                                              const std::set<int>& sampleIds, CTopologyMap& topology)
{
    const cad::ObjectId parentId = parent.identity.GetObjectId();
    std::vector<CStdSysDwgRoute> routes;
    for (const cad::ObjectId& childId : childIds) {
        std::vector<CDevice> held;
        OstrelDeviceCollection::GetDevices(childId, held);
        // The first sampled device decides for the entity, so an entity holding several sampled
        // devices still gives one route at most.
        const auto sampled = std::find_if(held.begin(), held.end(), [&](const CDevice& device) {
            return sampleIds.count(device.DeviceID) != 0;
        });
        if (sampled == held.end())
            continue;
        const std::wstring key = CStationModel::GetRouteKey(parent, *sampled);
        std::wstring error;
        CStdSysDwgRoute route;
        // No route is an ordinary outcome here: the child is left out and the error text is
        // dropped. An empty result is for the caller to report.
        if (!topology.CalculateLinkRoute(key, parentId, sampled->identity.GetObjectId(), {}, false, false, error,
                                         route.m_dLength))
            continue;
        // The handle is that of the selected entity, which CollectRows uses to find it again.
        route.m_strHandle = childId.handle().toString();
        routes.push_back(route);
    }
    return routes;
}

CStandardSystemLayout::Rows CStandardSystemLayout::CollectRows(const std::vector<CStdSysDwgRoute>& routes)
{
    Rows rows;
    for (const CStdSysDwgRoute& route : routes) {
        const cad::ObjectId id =
            CDwgDatabaseUtil::HandleToObjectId(cad::Handle(route.m_strHandle), cad::workingDatabase());
        {
            // The inner block ends this guard before the same entity is opened again as a device
            // below.
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
            cad::Extents3d extents;
            if (entity && entity->getGeomExtents(extents) == cad::Status::ok) {
                // The maxima set the spacing of the whole drawing: with a widest child of 400 and
                // a tallest of 300, ColumnOffset gives 2000 and RowPitch 1200.
                rows.dMaxWidth = std::max(rows.dMaxWidth, extents.maxPoint().x - extents.minPoint().x);
                rows.dMaxHeight = std::max(rows.dMaxHeight, extents.maxPoint().y - extents.minPoint().y);
            }
        }
        cad::ObjectGuard<OstrelRDDevice> device(id, cad::OpenMode::forRead);
        if (!device)
            continue;
        CStdSysDwgChild child;
        child.m_dLength = route.m_dLength;
        cad::Point3d position;
        double dRotation = 0.0;
        // The row takes over just the block definition and the scale; the place and rotation in
        // the plan do not matter, as DrawLayout gives the symbol its own place.
        device->Get(child.m_blkDefId, position, child.m_dScale, dRotation);
        std::vector<CDevice> held;
        device->GetDevices(held);
        for (const CDevice& heldDevice : held)
            child.m_names.push_back(heldDevice.Name);
        rows.children.push_back(child);
    }
    return rows;
}

std::wstring CStandardSystemLayout::FormatLength(double dLength)
{
    return CConvertUtil::ToString(dLength, 2, true) + L"m";
}

void CStandardSystemLayout::DrawLayout(const cad::Point3d& ptInsert, const std::wstring& strParentName,
                                       const std::vector<CStdSysDwgChild>& children, double dColumnOffset,
                                       double dRowPitch, const Setting& setting, CDrawingPen& pen)
{
    const double h = setting.dTextHeight, dx = dColumnOffset, dy = dRowPitch;
    StdCentredText(pen, ptInsert, strParentName, true, setting);
    double dNameHeight = 0.0;
    // The frame is a fifth larger than the name in both directions: a name 1000 wide gets a
    // rectangle 1200 wide.
    const double dRectWidth = 1.2 * StdTextWidth(strParentName, setting, &dNameHeight);
    pen.Add(new OstrelDeviceRect(ptInsert, dRectWidth, 1.2 * dNameHeight), setting.strLayer);
    // The middle of the rectangle's right side, where the links to the children start.
    const cad::Point3d R(ptInsert.x + dRectWidth / 2.0, ptInsert.y, 0.0);
    // The count becomes a double before 1 is taken off, so an empty list cannot wrap round as an
    // unsigned number would.
    const double span = (static_cast<double>(children.size()) - 1.0) * dy;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const CStdSysDwgChild& child = children[i];
        // The first child stands on top. Three children at a pitch of 1200 give a span of 2400 and
        // rows at 1200 above, level with and 1200 below the parent.
        const double y = R.y + span / 2.0 - static_cast<double>(i) * dy;
        const cad::Point3d end(R.x + 1.5 * dx, y, 0.0);
        // The links share the first half column offset and then the vertical at dx / 2, so
        // together they look like one trunk with branches.
        StdLink(pen, {{R.x, R.y}, {R.x + dx / 2.0, R.y}, {R.x + dx / 2.0, y}, {end.x, y}}, setting.strLayer);
        // The last stretch runs from dx / 2 to 1.5 dx, so dx is its middle. The base line sits 0.2
        // of the text height above the link to keep the two apart.
        StdCentredText(pen, {R.x + dx, y + 0.2 * h, 0.0}, FormatLength(child.m_dLength), false, setting);
        double bw = 0.0, bh = 0.0;
        CSystemDrawingUtil::GetBlockSize(child.m_blkDefId, child.m_dScale, bw, bh);
        // Half the symbol's width past the link's end, so that a symbol centred on its insertion
        // point touches the link with its left edge.
        const cad::Point3d ptBlock(end.x + bw / 2.0, y, 0.0);
        pen.Block(child.m_blkDefId, ptBlock, child.m_dScale, setting.strLayer);
        double dRight = ptBlock.x + bw / 2.0;
        for (const std::wstring& name : child.m_names) {
            const double w = StdTextWidth(name, setting);
            // Each name starts half a text height after what stands before it. At height 300 a
            // name 900 wide is centred 600 past dRight and moves dRight on by 1050.
            StdCentredText(pen, {dRight + h / 2.0 + w / 2.0, y, 0.0}, name, true, setting);
            dRight += h / 2.0 + w;
        }
    }
}
