/*
 * Draws the intrusion-alarm system: the host at the insertion point, the linked device groups in
 * columns to its right, and two buses that tie the columns to the host. ReadItems first turns the
 * host's links into one item per group, and DrawSystem then places these items and marks each as
 * drawn. The Columns state travels through DrawSystem and DrawColumnLinks, carrying the last bus
 * points from one column to the next. Column spacing and bus offsets are multiples of the largest
 * symbol size, which the constructor measures from the model.
 */
#include "main/railsys/CRuQinBaoJingLayout.h"

#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CFasUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

// These are the same three types that ReadLinks sorts into keyboards and detectors. Other types
// are reported as skipped, so their symbols must not widen the spacing.
bool RuQinIsDrawnTerminal(int nType)
{
    return nType == CRuQinBaoJingLayout::kKeyboardType || nType == CRuQinBaoJingLayout::kDetectorType ||
           nType == CRuQinBaoJingLayout::kAlarmButtonType;
}

// A text of the drawing's style, left on its base line at the point unless
// aligned there.
void RuQinText(CDrawingPen& pen, const cad::ObjectId& styleId, const cad::Point3d& pt, const std::wstring& text,
               double dHeight, std::optional<std::pair<cad::TextHorzMode, cad::TextVertMode>> alignment = std::nullopt)
{
    auto* entity = new cad::Text(pt, text, styleId, dHeight, 0.0);
    entity->setWidthFactor(CRuQinBaoJingLayout::kWidthFactor);
    if (alignment) {
        entity->setHorizontalMode(alignment->first);
        entity->setVerticalMode(alignment->second);
        entity->setPosition(pt);
        entity->setAlignmentPoint(pt);
    }
    pen.Add(entity, CRuQinBaoJingLayout::kLayer);
}

// The polyline from the previous bus point to the new one, turning first
// across when the previous detector point lay a symbol height or more off
// the host's level, else first along.
void RuQinJoinBus(CDrawingPen& pen, const cad::Point3d& ptFrom, const cad::Point3d& ptTo, bool bAcrossFirst)
{
    // From (0, 0) to (10, -5), turning across first puts the corner at (10, 0), and otherwise it
    // lies at (0, -5).
    const cad::Point3d corner =
        bAcrossFirst ? cad::Point3d(ptTo.x, ptFrom.y, 0.0) : cad::Point3d(ptFrom.x, ptTo.y, 0.0);
    pen.Polyline({ptFrom, corner, ptTo}, false, CRuQinBaoJingLayout::kLayer);
}

} // namespace

// The state of the column being filled. Position, row count and targets start afresh with each
// column, whereas the two bus points survive the change because the next column is joined to them.
struct CRuQinBaoJingLayout::Columns {
    double x = 0.0;
    // The level of the next free row; once a column is full it lies one pitch below the last
    // symbol, and DrawColumnLinks relies on that.
    double y = 0.0;
    int count = 0;
    // Empty until the first column has been linked, which is how that column is drawn without a
    // join.
    std::optional<cad::Point3d> ptDetectorBus, ptKeyboardBus;
    std::vector<CSysDwgLineTarget> detectorTargets, keyboardTargets;
};

CRuQinBaoJingLayout::CRuQinBaoJingLayout(CStationModel model) : m_model(std::move(model))
{
    // Measures through the member, because the parameter has already been moved from.
    const CSystemDrawingPreamble::Size largest = CSystemDrawingPreamble::MeasureLargestSymbol(
        m_model.GetDevices(), [](const CDevice& device) { return RuQinIsDrawnTerminal(device.DeviceTypeID); });
    m_dDeviceWidth = largest.dWidth;
    m_dDeviceHeight = largest.dHeight;
}

double CRuQinBaoJingLayout::RowPitch() const
{
    // A symbol 400 high would give 600 and so gets the minimum of 1000; one 900 high gets 1350.
    return std::max(1.5 * m_dDeviceHeight, 1000.0);
}

std::optional<CDevice> CRuQinBaoJingLayout::FindHost() const
{
    std::optional<CDevice> host;
    int nHosts = 0;
    // A device counts once, however many records share its identity.
    for (const CDevice& device : m_model.GetDevices()) {
        // Comparing addresses accepts only the one record that FindDevice answers for an identity,
        // so a second record with the same identity is passed over.
        if (device.DeviceTypeID != kHostType || m_model.FindDevice(device.identity) != &device)
            continue;
        host = device;
        ++nHosts;
    }
    // No host and several hosts give the same empty answer, so a caller cannot tell the two cases
    // apart from it.
    return nHosts == 1 ? host : std::nullopt;
}

// Sorts the host's links into keyboard and detector items and, in the same pass, collects the
// devices into groups. A refusal in the middle of the pass leaves the lists partly filled, so
// their contents count only when the answer is Refusal::none.
CRuQinBaoJingLayout::Refusal CRuQinBaoJingLayout::ReadLinks(const CDevice& host, const CTopologyMap& topology,
                                                             std::vector<CRuQinBaoJingItem>& keyboards,
                                                             std::vector<CRuQinBaoJingItem>& detectors,
                                                             std::vector<CRuQinBaoJingGroup>& groups,
                                                             std::vector<CDevice>& skipped) const
{
    std::vector<CDeviceLink> links;
    CFasUtil::GetChildLinks(host.identity, L"", m_model.GetDevices(), links);
    if (links.empty())
        return Refusal::noLink;
    // A group is found by the name and type of its first device and its
    // room; devices in no room never join one.
    std::map<std::tuple<std::wstring, int, std::wstring>, std::size_t> groupOfKind;
    for (const CDeviceLink& link : links) {
        if (link.cables.empty())
            return Refusal::linkWithoutCables;
        const CDevice* pFound = m_model.FindDevice(link.childDeviceIdentity);
        // A child that the model does not know is replaced by a default device, so the link still
        // passes through the sorting; MatchGroups later drops a group whose first device cannot be
        // found.
        const CDevice device = pFound ? *pFound : CDevice();
        CRuQinBaoJingItem item;
        CDeviceLink::ParseCables(link.cables, item.m_cables);
        item.m_dLength = topology.GetLinkCableLength(link.GetKey());
        item.m_link = link;
        item.m_group.m_strRoomName = device.RoomName;
        if (device.DeviceTypeID == kKeyboardType)
            keyboards.push_back(item);
        else if (device.DeviceTypeID == kDetectorType || device.DeviceTypeID == kAlarmButtonType)
            detectors.push_back(item);
        else
            skipped.push_back(device);
        // Lower case on both sides makes rooms or names that differ only in case fall into one
        // group. Three alarm buttons of one name in one room open a group at the first link and
        // join it at the next two, ending as one group of three identities.
        const auto key = std::make_tuple(cad::toLower(device.Name), device.DeviceTypeID, cad::toLower(device.RoomName));
        const auto existing = device.RoomName.empty() ? groupOfKind.end() : groupOfKind.find(key);
        if (existing != groupOfKind.end()) {
            groups[existing->second].m_identities.push_back(device.identity);
            continue;
        }
        // The size before the push is the index the new group is about to get, so this must stay
        // ahead of the push_back below.
        if (!device.RoomName.empty())
            groupOfKind.emplace(key, groups.size());
        CRuQinBaoJingGroup group;
        group.m_identities.push_back(link.childDeviceIdentity);
        group.m_strRoomName = device.RoomName;
        groups.push_back(group);
    }
    return Refusal::none;
}

// Picks for each group the item whose cables and length its symbol will show. A group with no
// counterpart in the list is left out, which lets ReadItems match the same groups against the
// keyboards and then the detectors. The result follows the order of the groups, that is, of their
// first links.
void CRuQinBaoJingLayout::MatchGroups(const std::vector<CRuQinBaoJingGroup>& groups,
                                      const std::vector<CRuQinBaoJingItem>& items,
                                      std::vector<CRuQinBaoJingItem>& matched) const
{
    // The last item of each room and library device, and of each linked
    // device, so that matching costs about the number of groups and items.
    std::map<std::pair<std::wstring, int>, std::size_t> lastOfKind;
    std::map<std::wstring, std::size_t> lastOfDevice;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CDevice* pDevice = m_model.FindDevice(items[i].m_link.childDeviceIdentity);
        if (!pDevice)
            continue;
        // Later items overwrite earlier ones. If items 0 and 2 are the same library device in the
        // same room, the entry ends as 2, and the group's symbol carries the cables and length of
        // item 2.
        lastOfKind[{cad::toLower(items[i].m_group.m_strRoomName), pDevice->DeviceID}] = i;
        lastOfDevice[items[i].m_link.childDeviceIdentity.ToString()] = i;
    }
    for (const CRuQinBaoJingGroup& group : groups) {
        if (group.m_identities.empty())
            continue;
        const CDevice* pFirst = m_model.FindDevice(group.m_identities.front());
        if (!pFirst)
            continue;
        // A device in no room is a group of its own: its symbol carries its
        // own link's cables and length, not those of another roomless
        // device of the same kind.
        std::size_t index = 0;
        if (pFirst->RoomName.empty()) {
            const auto own = lastOfDevice.find(group.m_identities.front().ToString());
            if (own == lastOfDevice.end())
                continue;
            index = own->second;
        } else {
            const auto kind = lastOfKind.find({cad::toLower(pFirst->RoomName), pFirst->DeviceID});
            if (kind == lastOfKind.end())
                continue;
            index = kind->second;
        }
        CRuQinBaoJingItem entry = items[index];
        // The copied item brings the cables and length of one link, while the identities are those
        // of the whole group, so the symbol's quantity counts every member.
        entry.m_group.m_identities = group.m_identities;
        matched.push_back(entry);
    }
}

CRuQinBaoJingLayout::Refusal CRuQinBaoJingLayout::ReadItems(const CDevice& host, const CTopologyMap& topology,
                                                             std::vector<CRuQinBaoJingItem>& keyboards,
                                                             std::vector<CRuQinBaoJingItem>& detectors,
                                                             std::vector<CDevice>& skipped) const
{
    // The raw items, one per link, stay local; the caller's lists receive only the matched ones,
    // one per group.
    std::vector<CRuQinBaoJingItem> keyboardItems, detectorItems;
    std::vector<CRuQinBaoJingGroup> groups;
    const Refusal refusal = ReadLinks(host, topology, keyboardItems, detectorItems, groups, skipped);
    if (refusal != Refusal::none)
        return refusal;
    MatchGroups(groups, keyboardItems, keyboards);
    MatchGroups(groups, detectorItems, detectors);
    return Refusal::none;
}

// Places the host, then each keyboard followed by the detector groups of its room, then the
// detectors still left over. The items are changed on the way: their m_bDrawn flags keep a group
// from being drawn twice, so lists that have been drawn once cannot simply be passed in again.
void CRuQinBaoJingLayout::DrawSystem(const CDevice& host, std::vector<CRuQinBaoJingItem>& keyboards,
                                     std::vector<CRuQinBaoJingItem>& detectors, const Setting& setting,
                                     CDrawingPen& pen) const
{
    const cad::Point3d& P = setting.ptInsert;
    const double Wd = m_dDeviceWidth;
    cad::BlockReference* hostRef = pen.Block(setting.hostBlockId, P, 1.0, kLayer);
    // The block may be missing; the rest is still drawn, and DrawHostBuses then works out its own
    // end point on the host.
    if (hostRef) {
        CSystemDrawingUtil::AddDeviceGcslXData(host, hostRef, 1.0);
        CSystemDrawingUtil::SetSourceIdentityXData(hostRef, {host.identity});
    }
    const std::wstring subSystemName = CSubSystemUtil::GetSubSystem(kSubSystem).m_strName;
    Columns columns;
    // With a largest symbol 500 wide, the first column stands 4000 right of the host and the
    // second 8000.
    columns.x = P.x + 8.0 * Wd;
    columns.y = P.y;
    const auto drawDetector = [&](CRuQinBaoJingItem& detector) {
        DrawGroup(detector, {columns.x, columns.y, 0.0}, subSystemName, true, setting, pen, columns.detectorTargets);
        columns.y -= RowPitch();
        ++columns.count;
    };
    // Closes the column once it holds at least nPerColumn rows. The links are drawn before the
    // position moves on, because DrawColumnLinks takes its bus points from the column's current x
    // and y. A column can grow longer than the limit: with a limit of 8 and 7 rows filled, a
    // keyboard with 4 detector groups brings it to 12 before it wraps.
    const auto wrapFullColumn = [&] {
        if (columns.count < setting.nPerColumn)
            return;
        DrawColumnLinks(columns, setting, pen);
        columns.count = 0;
        columns.x += 8.0 * Wd;
        columns.y = P.y;
        columns.detectorTargets.clear();
        columns.keyboardTargets.clear();
    };
    // The detector groups of each room, in order, so that a keyboard finds
    // those of its room without a pass over all of them.
    std::map<std::wstring, std::vector<CRuQinBaoJingItem*>> detectorsOfRoom;
    for (CRuQinBaoJingItem& detector : detectors)
        detectorsOfRoom[cad::toLower(detector.m_group.m_strRoomName)].push_back(&detector);
    // A keyboard and the detector groups of its room stay in one column:
    // the column changes only after the whole block.
    for (CRuQinBaoJingItem& keyboard : keyboards) {
        DrawGroup(keyboard, {columns.x, columns.y, 0.0}, subSystemName, false, setting, pen,
                  columns.keyboardTargets);
        columns.y -= RowPitch();
        ++columns.count;
        const auto room = detectorsOfRoom.find(cad::toLower(keyboard.m_group.m_strRoomName));
        if (room != detectorsOfRoom.end())
            for (CRuQinBaoJingItem* pDetector : room->second)
                if (!pDetector->m_group.m_bDrawn)
                    drawDetector(*pDetector);
        wrapFullColumn();
    }
    // What is left here are the detector groups whose room has no keyboard; they may wrap after
    // any single row.
    for (CRuQinBaoJingItem& detector : detectors) {
        if (!detector.m_group.m_bDrawn)
            drawDetector(detector);
        wrapFullColumn();
    }
    // A column that the last wrap left empty gets no buses: they would run
    // to no symbol.
    if (columns.count > 0)
        DrawColumnLinks(columns, setting, pen);
    if (!keyboards.empty() || !detectors.empty())
        DrawHostBuses(hostRef, setting, pen);
}

// Draws the two fixed lines between the host and the first column. They pass through the very
// points that DrawColumnLinks uses there: 8 - 5 = 3 symbol widths from the host at its own level
// for the detectors, and 8 - 4 = 4 widths at 2.7 symbol heights above it for the keyboards.
// Changing an offset in one method means changing it in the other.
void CRuQinBaoJingLayout::DrawHostBuses(const cad::BlockReference* pHostRef, const Setting& setting,
                                        CDrawingPen& pen) const
{
    const cad::Point3d& P = setting.ptInsert;
    const double Wd = m_dDeviceWidth, Hd = m_dDeviceHeight;
    double dHostWidth = 0.0, dHostHeight = 0.0;
    CSystemDrawingUtil::GetBlockSize(setting.hostBlockId, 1.0, dHostWidth, dHostHeight);
    pen.Polyline({{P.x + 3.0 * Wd, P.y - 3.0 * Hd, 0.0},
                  {P.x + 3.0 * Wd, P.y, 0.0},
                  {P.x + 0.5 * 0.833 * dHostWidth, P.y, 0.0}},
                 false, kLayer);
    std::vector<cad::Point3d> keyboardBus{{P.x + 4.0 * Wd, P.y - 3.0 * Hd, 0.0},
                                          {P.x + 4.0 * Wd, P.y + 2.7 * Hd, 0.0},
                                          {P.x + 0.4 * dHostWidth, P.y + 2.7 * Hd, 0.0}};
    // The fallback end point is worked out from the block's size, for a host that was not drawn or
    // gives no closest point.
    cad::Point3d ptHost(P.x + 0.4 * dHostWidth, P.y + 0.5 * dHostHeight, 0.0);
    cad::Point3d closest;
    double dDistance = 0.0;
    if (pHostRef && CBlockUtil::GetClosestPoint(pHostRef, keyboardBus.back(), closest, dDistance))
        ptHost = closest;
    // The bus ends with a vertical segment into the host.
    keyboardBus.back().x = ptHost.x;
    keyboardBus.push_back(ptHost);
    pen.Polyline(keyboardBus, false, kLayer);
}

// Draws one row: the group's symbol, its name above, its room to the right and, for detectors, the
// zone module to the left. It also adds the row's target, from which DrawColumnLinks later draws
// the fan, so the links cannot be drawn before the rows.
void CRuQinBaoJingLayout::DrawGroup(CRuQinBaoJingItem& item, const cad::Point3d& pt,
                                    const std::wstring& strSubSystemName, bool bZoneModule, const Setting& setting,
                                    CDrawingPen& pen, std::vector<CSysDwgLineTarget>& targets) const
{
    const CDevice* pFound = m_model.FindDevice(item.m_link.childDeviceIdentity);
    const CDevice device = pFound ? *pFound : CDevice();
    const double Wd = m_dDeviceWidth, Hd = m_dDeviceHeight;
    CSysDwgLineTarget target;
    if (cad::BlockReference* symbol = DrawGroupSymbol(device, pt, setting, pen)) {
        // One symbol stands for the whole group, so the group's size goes in as its quantity, and
        // the identities of all its devices are stored on it.
        CSystemDrawingUtil::AddDeviceGcslXData(device, symbol, static_cast<double>(item.m_group.m_identities.size()));
        CSystemDrawingUtil::SetSourceIdentityXData(symbol, item.m_group.m_identities);
        cad::Extents3d extents;
        if (symbol->getGeomExtents(extents) == cad::Status::ok)
            target.m_extents = extents;
    }
    CSystemDrawingUtil::GetMergedCableDimensionItems(strSubSystemName, item.m_dLength, item.m_cables,
                                                     target.m_dimensionItems);
    // The target is added even when there is no symbol or no extents, so the list keeps one entry
    // per row.
    targets.push_back(target);

    const cad::ObjectId& style = setting.textStyleId;
    const double dOffset = 0.1 * kTextHeight;
    RuQinText(pen, style, {pt.x, pt.y + 0.75 * Hd + dOffset, 0.0}, device.Name, kTextHeight,
              std::pair{cad::TextHorzMode::center, cad::TextVertMode::middle});
    RuQinText(pen, style, {pt.x + Wd, pt.y + dOffset, 0.0}, device.RoomName, kTextHeight,
              std::pair{cad::TextHorzMode::left, cad::TextVertMode::middle});
    if (bZoneModule) {
        // The module stands 1.2 symbol widths left of the symbol, between it and the detector bus
        // point 5 widths to the left.
        const double xModule = pt.x - 1.2 * Wd;
        // The module is scaled by the inverse of the drawing scale, 0.01 at a scale of 100, so the
        // scale must not be zero.
        pen.Block(setting.zoneModuleBlockId, {xModule, pt.y, 0.0}, 1.0 / setting.nDrawingScale, kLayer);
        RuQinText(pen, style, {xModule, pt.y + 0.5 * Hd, 0.0}, L"防区模块", 0.8 * kTextHeight,
                  std::pair{cad::TextHorzMode::center, cad::TextVertMode::middle});
        // Only alarm buttons carry counts: a group of three shows *3 beside the symbol and *1
        // beside the module, as the group shares a single module.
        if (device.DeviceTypeID == kAlarmButtonType) {
            RuQinText(pen, style, {pt.x + 0.5 * Wd, pt.y - 0.5 * Hd, 0.0},
                      L"*" + std::to_wstring(item.m_group.m_identities.size()), kTextHeight);
            RuQinText(pen, style, {xModule, pt.y - 0.5 * Hd, 0.0}, L"*1", kTextHeight);
        }
    }
    // Set for keyboards too, although only the detector loops of DrawSystem read it.
    item.m_group.m_bDrawn = true;
}

cad::BlockReference* CRuQinBaoJingLayout::DrawGroupSymbol(const CDevice& device, const cad::Point3d& pt,
                                                          const Setting& setting, CDrawingPen& pen) const
{
    const cad::ObjectId entityId = device.identity.GetObjectId();
    const cad::ObjectId blockId = OstrelRDDevice::GetBlkDefId(entityId);
    // The symbol keeps the scale it has in the plan; its x factor is used for the whole block.
    if (!blockId.isNull())
        return pen.Block(blockId, pt, OstrelRDDevice::GetScale(entityId).sx, kLayer);
    // A device held by a room or a cabinet has no symbol of its own: its
    // named box stands in, so the fan still reaches something.
    const CSysDwgLineLabel label(kTextHeight, kWidthFactor, setting.textStyleId, kLayer, 256);
    return CSystemDrawingUtil::DrawDeviceBlock(pen, pt, device.identity, kLayer, 256, label);
}

// Draws the fans from the two bus points to the symbols of the finished column and joins these
// points to those of the column before. It needs the column's final position, so it must run after
// the last row and before x and y are reset.
void CRuQinBaoJingLayout::DrawColumnLinks(Columns& columns, const Setting& setting, CDrawingPen& pen) const
{
    const cad::Point3d& P = setting.ptInsert;
    const double Wd = m_dDeviceWidth, Hd = m_dDeviceHeight;
    const double x = columns.x, y = columns.y;
    // The small tolerance keeps a rounding error in x from turning the first column into a later
    // one.
    const bool bFirstColumn = x - P.x <= 8.0 * Wd + 1e-9;
    // In the first column the point lies level with the host. Later columns take it from below
    // their last row: with a symbol height of 100 and three rows at a pitch of 1000, y is 3000
    // below the host, so the detector point lies 3100 below it and the keyboard point 3350.
    const cad::Point3d F(x - 5.0 * Wd, bFirstColumn ? P.y : y - Hd, 0.0);
    const cad::Point3d K(x - 4.0 * Wd, bFirstColumn ? P.y + 2.7 * Hd : y - 3.5 * Hd, 0.0);
    // Both joins turn by where the previous detector bus point lay.
    const bool bAcrossFirst = columns.ptDetectorBus && std::fabs(columns.ptDetectorBus->y - P.y) >= Hd;
    if (!columns.detectorTargets.empty())
        CSysDwgPatternUtil::DrawFanLinks(pen, {F.x, F.y}, columns.detectorTargets, CSysDwgPatternUtil::kRounded,
                                         0.5 * kTextHeight, kTextHeight, kWidthFactor, setting.textStyleId, kLayer,
                                         true, 256);
    // The join does not depend on the column having detectors, so the bus runs on through a column
    // of keyboards to the next one.
    if (columns.ptDetectorBus)
        RuQinJoinBus(pen, *columns.ptDetectorBus, F, bAcrossFirst);
    if (!columns.keyboardTargets.empty())
        CSysDwgPatternUtil::DrawFanLinks(pen, {K.x, K.y}, columns.keyboardTargets, CSysDwgPatternUtil::kRounded,
                                         0.25 * kTextHeight, kTextHeight, kWidthFactor, setting.textStyleId, kLayer,
                                         true, 256);
    if (columns.ptKeyboardBus)
        RuQinJoinBus(pen, *columns.ptKeyboardBus, K, bAcrossFirst);
    // Both points are stored even when one kind has no targets here, so that the next column can
    // continue either bus.
    columns.ptDetectorBus = F;
    columns.ptKeyboardBus = K;
}
