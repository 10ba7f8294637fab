/*
 * Turns a station's frame devices into frame records and supplies the cable statistics and drawing
 * primitives the layouts share. LoadFrames produces the records: it collects the rooms, sorts each
 * frame's child links into outlets and sub-frames, and accepts the plan only with exactly one
 * central frame. The layouts then walk those records and hand blocks, texts, labels and polylines
 * to a CDrawingPen on m_strLayer. Labels and plain texts rest on the same statistics pass, which
 * also decides on the red warning. Drawn device blocks are tied back to the plan device they stand
 * for.
 */
#include "main/sysdwg/CPdsGWZYDHUtil.h"

#include "main/sysdwg/CPdsCableStat.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/CStringUtility.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelWcDimension.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"
#include "host/ui/MessageBox.h"

#include <algorithm>

namespace {

// Twisted-pair links carry their signal 100 m at most.
const wchar_t* const kPdsTwistedPairSpec = L"UTP-5E";
constexpr double kPdsTwistedPairReach = 100.0;

// A text with no number at its end counts as 0 and so ranks equal to one ending in 0.
int PdsTrailingNumber(const std::wstring& text)
{
    std::wstring prefix;
    int number = 0, digits = 0;
    return CStringUtil::GetDigitalFromEnd(text, prefix, number, digits) ? number : 0;
}

} // namespace

CPdsGWZYDHUtil::CPdsGWZYDHUtil(const CStationModel& model, const cad::ObjectId& textStyleId, int nScale,
                               const std::wstring& strLayer, int nRoomsPerRow, double dUnitWidth, double dUnitHeight,
                               const std::vector<int>& frameTypes, const std::vector<int>& terminalTypes,
                               double dSpacing)
    : m_model(model), m_textStyleId(textStyleId), m_nScale(nScale), m_strLayer(strLayer),
      m_nRoomsPerRow(nRoomsPerRow), m_dUnitWidth(dUnitWidth), m_dUnitHeight(dUnitHeight), m_frameTypes(frameTypes),
      m_terminalTypes(terminalTypes), m_dSpacing(dSpacing)
{
}

CPdsGWZYDHUtil::~CPdsGWZYDHUtil() = default;

bool CPdsGWZYDHUtil::IsFrameType(int nType) const
{
    return std::find(m_frameTypes.begin(), m_frameTypes.end(), nType) != m_frameTypes.end();
}

bool CPdsGWZYDHUtil::IsTerminalType(int nType) const
{
    return std::find(m_terminalTypes.begin(), m_terminalTypes.end(), nType) != m_terminalTypes.end();
}

bool CPdsGWZYDHUtil::LoadFrames(const std::vector<CDevice>& frameDevices, const CTopologyMap& topology,
                                std::vector<CPdsFrameInfo>& frames)
{
    // The rooms are collected before anything is said about the frames:
    // collecting them tells of the unnamed rooms it erases.
    m_rooms.Collect();
    // The caller's list is replaced even when loading fails: after a refusal over cables it holds
    // the frames read before that one, after a refusal over the central frame it holds them all.
    frames.clear();
    // The links are indexed once for all frames, so loading costs about the
    // number of links, not frames times devices.
    const CHeldDeviceLinks& heldLinks = m_model.GetHeldLinks();
    for (const CDevice& frameDevice : frameDevices) {
        CPdsFrameInfo frame(frameDevice);
        const std::vector<CDeviceLink> links = heldLinks.ChildLinks(frameDevice.identity, L"");
        // A frame without child links is only reported. It stays in the list with empty link
        // vectors and still counts in the search for the central frame.
        if (links.empty())
            cad::printToCommandLine(cad::format(L"\n注意:标识为\"%s\"编号为\"%s\"的配线架没有设备连接关系定义!",
                                                frameDevice.identity.ToString().c_str(),
                                                frameDevice.GetNumber().c_str()));
        for (const CDeviceLink& link : links) {
            // Tested before the child's type is looked at, so one link without cables stops the
            // whole load even if its child is neither an outlet nor a frame.
            if (link.cables.empty()) {
                CSystemDrawingPreamble::RefuseUndefinedCables();
                return false;
            }
            const int childType = m_model.GetDevice(link.childDeviceIdentity).DeviceTypeID;
            CPdsLinkInfo info(link);
            if (IsTerminalType(childType)) {
                info.m_strRoomName = m_rooms.GetRoomName(link.childDeviceIdentity.GetObjectId());
                // The set detects repeats while the vector keeps the order: outlets in rooms 101,
                // 102, 101 give the names 101, 102. An outlet without a room name adds none but is
                // still kept among the socket links, with its name empty.
                if (!info.m_strRoomName.empty() && frame.m_roomSet.insert(info.m_strRoomName).second)
                    frame.m_roomNames.push_back(info.m_strRoomName);
            }
            info.m_dLength = topology.GetLinkCableLength(link.GetKey());
            CDeviceLink::ParseCables(link.cables, info.m_cables);
            // A type found in both lists is filed as a frame, because that test comes first; a
            // child of neither type is dropped. The record is moved away here, so nothing after
            // this may read it.
            if (IsFrameType(childType))
                frame.m_subFrameLinks.push_back(std::move(info));
            else if (IsTerminalType(childType))
                frame.m_socketLinks.push_back(std::move(info));
        }
        // This looks at the device's own link list, not at the child links read above. A frame
        // with no entry there, or with two, is not central.
        frame.m_bCentral = frameDevice.deviceLinks.size() == 1 && frameDevice.deviceLinks.front().HasNoParent();
        frames.push_back(std::move(frame));
    }
    if (std::count_if(frames.begin(), frames.end(), [](const CPdsFrameInfo& f) { return f.m_bCentral; }) == 1)
        return true;
    CRefusalUtil::ShowBox(L"中心配线架数目有且只有一个", L"no system drawing was made: the plan has not one central patch frame");
    return false;
}

void CPdsGWZYDHUtil::WarnOverLength(const CPdsLinkInfo& link) const
{
    cad::MessageBox::show(cad::format(L"从编号为\"%s\"到编号为\"%s\"的连接线缆UTP-5E超过100米",
                                      m_model.GetNumber(link.parentDeviceIdentity).c_str(),
                                      m_model.GetNumber(link.childDeviceIdentity).c_str()));
}

// Adds to the map without clearing it, so callers pass an empty one. Each call also shows the
// message boxes for links beyond reach, so asking twice about the same links tells the user twice.
bool CPdsGWZYDHUtil::CollectCableStats(const std::vector<CPdsLinkInfo>& links,
                                       std::map<std::wstring, CPdsCableStat>& stats) const
{
    // Only a twisted pair beyond its reach asks for red: a longer link of
    // another model in the same list does not.
    bool overReach = false;
    for (const CPdsLinkInfo& link : links) {
        for (const CLinkCable& cable : link.m_cables) {
            // The key is the exact spec, whereas the reach test below ignores case: "UTP-5E" and
            // "utp-5e" become two entries, and both can warn. The name comes from the first cable
            // met; a different type under the same spec later on is not recorded.
            const auto [it, added] = stats.try_emplace(cable.spec);
            CPdsCableStat& stat = it->second;
            if (added)
                stat.m_strName = cable.type;
            stat.m_nCount += cable.count;
            // A model's label gives the longest link that carries it, not a
            // longer link of another spec.
            stat.m_dLength = std::max(stat.m_dLength, link.m_dLength);
            // The limit itself is still allowed: 100 m passes, 100.5 m warns. Two links with 2 and
            // 3 such cables at 40 m and 110 m give a count of 5, a length of 110 and one warning,
            // for the second link.
            if (cad::equalsNoCase(cable.spec, kPdsTwistedPairSpec) && link.m_dLength > kPdsTwistedPairReach) {
                WarnOverLength(link);
                overReach = true;
            }
        }
    }
    return overReach;
}

bool CPdsGWZYDHUtil::GetCableStatItems(const std::vector<CPdsLinkInfo>& links,
                                       std::vector<CDimensionItem>& items) const
{
    std::map<std::wstring, CPdsCableStat> stats;
    const bool warning = CollectCableStats(links, stats);
    items.clear();
    // The map's order makes the items ascend by spec, whatever the order of the links.
    for (const auto& [spec, stat] : stats) {
        CDimensionItem item;
        item.m_strText = stat.m_strName;
        // When the lookup finds no material name, the cable's own name stands in, so the field is
        // filled either way.
        if (!CCableDbUtil::GetCachedMaterialName(stat.m_strName, spec, item.m_strMaterialName))
            item.m_strMaterialName = stat.m_strName;
        item.m_strSpec = spec;
        item.m_strUnit = L"m";
        // This is the longest single link, not a total: the length is not multiplied by the count
        // or summed over the links.
        item.m_dLength = stat.m_dLength;
        item.m_nCount = stat.m_nCount;
        item.m_strKind = L"线缆";
        item.m_strSubSystemName = L"PDS";
        items.push_back(std::move(item));
    }
    return warning;
}

bool CPdsGWZYDHUtil::GetLinkCableItems(const CPdsLinkInfo& link, std::vector<CDimensionItem>& items) const
{
    return GetCableStatItems({link}, items);
}

// A count of 5 for UTP-5E with a longest link of 110 m gives "5*UTP-5E-110m". The length is
// rounded to whole metres for display only, so a link of 100.4 m reads 100m and still sets
// bOverLength.
std::wstring CPdsGWZYDHUtil::GetCableStatText(const std::vector<CPdsLinkInfo>& links, bool& bOverLength) const
{
    std::map<std::wstring, CPdsCableStat> stats;
    bOverLength = CollectCableStats(links, stats);
    std::vector<std::wstring> lines;
    for (const auto& [spec, stat] : stats)
        lines.push_back(cad::format(L"%d*%s-%.0fm", stat.m_nCount, spec.c_str(), stat.m_dLength));
    return CStringUtility::JoinText(lines, L"\\P");
}

std::wstring CPdsGWZYDHUtil::GetLinkCableText(const CPdsLinkInfo& link, bool& bOverLength) const
{
    return GetCableStatText({link}, bOverLength);
}

// Only the trailing numbers count: "A12" against "B7" gives 1, while "A3" and "B3" give 0. Callers
// that need a full order must settle such ties themselves.
int CPdsGWZYDHUtil::CompareTrailingNumbers(const std::wstring& a, const std::wstring& b)
{
    const int x = PdsTrailingNumber(a), y = PdsTrailingNumber(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Accepts null so that callers can pass on the pen's result unchecked when no block was made.
void CPdsGWZYDHUtil::MarkDevice(cad::Entity* pBlockRef, const CDeviceIdentity& identity) const
{
    if (!pBlockRef)
        return;
    CSystemDrawingUtil::AddDeviceGcslXData(m_model.GetDevice(identity), pBlockRef, 1.0);
    CSystemDrawingUtil::SetSourceIdentityXData(pBlockRef, {identity});
}

// The scale is the reciprocal of m_nScale: 100 draws the block at 0.01. Layouts that measure a
// frame block must use the same factor, or the lines will miss its edges.
void CPdsGWZYDHUtil::DrawFrameBlock(CDrawingPen& pen, const cad::ObjectId& blockId, const cad::Point3d& pt,
                                    const CDeviceIdentity& identity) const
{
    MarkDevice(pen.Block(blockId, pt, 1.0 / m_nScale, m_strLayer), identity);
}

// Unlike a frame block, the symbol takes its size from the plan entity: an x scale of 100 with a
// factor of 0.5 gives 50. The rotation is in radians and is set outright, so the entity's own
// rotation is not carried over.
cad::BlockReference* CPdsGWZYDHUtil::InsertChildBlock(CDrawingPen& pen, const CDeviceIdentity& child,
                                                      const cad::Point3d& pt, double dScaleFactor,
                                                      double dRotation) const
{
    const cad::ObjectId entityId = child.GetObjectId();
    cad::BlockReference* reference = pen.Block(OstrelRDDevice::GetBlkDefId(entityId), pt,
                                               OstrelRDDevice::GetScale(entityId).sx * dScaleFactor, m_strLayer);
    if (reference)
        reference->setRotation(dRotation);
    MarkDevice(reference, child);
    return reference;
}

cad::Text* CPdsGWZYDHUtil::AddText(CDrawingPen& pen, const cad::Point3d& pt, const std::wstring& text,
                                   cad::TextHorzMode horzMode, cad::TextVertMode vertMode, bool bWithWidthFactor) const
{
    // Without a style the text takes the drawing's current one when posted:
    // it is given that one now, so that it measures as it will stand.
    cad::Database* pDb = cad::workingDatabase();
    const cad::ObjectId styleId = m_textStyleId.isNull() && pDb ? pDb->textstyle() : m_textStyleId;
    auto* entity = new cad::Text(pt, text, styleId, m_dTextHeight, 0.0);
    if (bWithWidthFactor)
        entity->setWidthFactor(0.7);
    // Position and alignment point both get pt, so the text is anchored there whichever of the two
    // its modes make decisive.
    entity->setHorizontalMode(horzMode);
    entity->setVerticalMode(vertMode);
    entity->setPosition(pt);
    entity->setAlignmentPoint(pt);
    pen.Add(entity, m_strLayer);
    return entity;
}

void CPdsGWZYDHUtil::AddCableLabel(CDrawingPen& pen, const cad::Point3d& pt, const std::vector<CDimensionItem>& items,
                                   bool bWarning) const
{
    auto* label = new OstrelWcDimension(pt, pt, 0.0, m_dTextHeight, 0.7, OstrelWcDimension::kMiddle, m_textStyleId,
                                        false, items, {});
    // Colour index 1 is red; 256 means by layer, so an ordinary label follows the layer's colour.
    label->setColorIndex(bWarning ? 1 : 256);
    label->SetSubSystemName(L"PDS");
    pen.Add(label, m_strLayer);
}

void CPdsGWZYDHUtil::AddLine(CDrawingPen& pen, const cad::Point2dArray& points) const
{
    cad::Polyline* line = CPolylineUtil::NewPolyline(points, false);
    // Each vertex gets zero start and end width, which keeps the line thin whatever widths the new
    // polyline came with.
    for (unsigned i = 0; i < line->numVerts(); ++i)
        line->setWidthsAt(i, 0.0, 0.0);
    pen.Add(line, m_strLayer);
}

// The pointers lead into the caller's vector and hold only while it is neither resized nor
// destroyed. The central frame is left out, so a link leading to it yields nothing and cannot draw
// it a second time.
std::vector<const CPdsFrameInfo*> CPdsGWZYDHUtil::FramesOfLink(const CPdsLinkInfo& link,
                                                               const std::vector<CPdsFrameInfo>& frames) const
{
    std::vector<const CPdsFrameInfo*> found;
    for (const CPdsFrameInfo& frame : frames)
        if (!frame.m_bCentral && frame.identity == link.childDeviceIdentity)
            found.push_back(&frame);
    return found;
}
