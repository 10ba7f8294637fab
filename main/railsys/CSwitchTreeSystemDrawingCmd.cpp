/*
 * Supplies the steps and drawing primitives from which a derived command builds a device tree,
 * posting each entity straight to the drawing. The steps fill shared members: IndexDevices must
 * run before children can be found, PrepareDrawing before anything is drawn, because the
 * primitives read its layer name, text style and sub-system name, and LoadTopology before link
 * labels ask for route lengths. Device boxes and symbols both end in MarkDrawnDevice, which
 * attaches the quantity, while cable labels pass from a link's cable text through merged items to
 * one label.
 */
#include "main/railsys/CSwitchTreeSystemDrawingCmd.h"

#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CLineUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelWcDimension.h"

#include "host/database/Database.h"
#include "host/geometry/Extents3d.h"

#include <algorithm>

namespace {

constexpr int kSwitchTreeLayerColor = 7;
constexpr std::uint16_t kSwitchTreeColorByLayer = 256;
// Ratio of the small texts of a label line; cable lines have none.
constexpr double kSwitchTreeLabelSmallRatio = 0.25;
constexpr const wchar_t* kSwitchTreeTextStyle = L"弱电文字";

} // namespace

CSwitchTreeSystemDrawingCmd::CSwitchTreeSystemDrawingCmd(bool bSourceIdentity, LabelForm labelForm)
    : m_bSourceIdentity(bSourceIdentity), m_labelForm(labelForm)
{
}

CSwitchTreeSystemDrawingCmd::~CSwitchTreeSystemDrawingCmd() = default;

bool CSwitchTreeSystemDrawingCmd::LoadTopology()
{
    if (!CSystemDrawingPreamble::LoadTopology())
        return false;
    CCableDbUtil::RefreshCableCache();
    return true;
}

void CSwitchTreeSystemDrawingCmd::CollectDevicesOfSubSystem(int nSubSystem, std::vector<CDevice>& devices)
{
    std::vector<CDevice> all;
    CDeviceUtil::GetAllDevices(all);
    CSystemDrawingUtil::GetDevicesOfSubSystem(all, nSubSystem, devices);
}

void CSwitchTreeSystemDrawingCmd::CollectDevicesOfTypeRange(int nLowerType, int nUpperType,
                                                            std::vector<CDevice>& devices)
{
    std::vector<CDevice> all;
    CDeviceUtil::GetAllDevices(all);
    // The copy below appends, so the list is emptied first and a caller may pass one it has
    // already used.
    devices.clear();
    std::copy_if(all.begin(), all.end(), std::back_inserter(devices), [&](const CDevice& device) {
        // The lower bound is exclusive: bounds of 30 and 40 leave out type 30 and take 31 to 40.
        return device.DeviceTypeID > nLowerType && device.DeviceTypeID <= nUpperType;
    });
}

std::vector<CDevice> CSwitchTreeSystemDrawingCmd::GetRootDevicesOfType(const std::vector<CDevice>& devices,
                                                                       int nDeviceType)
{
    // The type filter runs first, so only devices of the wanted type are tested for being at the
    // top.
    return CSystemDrawingUtil::GetRootDevices(CSystemDrawingUtil::GetDevicesOfType(devices, nDeviceType));
}

// Takes its own copy of the list, so the caller's may change or go away afterwards. Calling it
// again replaces the copy, the index and the child links together, which keeps the three
// consistent.
void CSwitchTreeSystemDrawingCmd::IndexDevices(const std::vector<CDevice>& devices)
{
    m_devices = devices;
    m_deviceIndex.clear();
    // The map holds positions in m_devices rather than copies. emplace does not overwrite, so when
    // two devices share an identity the first one in the list is the one found.
    for (std::size_t i = 0; i < m_devices.size(); ++i)
        m_deviceIndex.emplace(m_devices[i].identity, i);
    // Built from the member copy and not from the parameter, so the links refer to the same list
    // as the index.
    m_pChildLinks = std::make_unique<CHeldDeviceLinks>(m_devices);
}

// The pointer leads into m_devices and is valid only until IndexDevices runs again; a caller that
// needs the device longer has to copy it.
const CDevice* CSwitchTreeSystemDrawingCmd::FindDevice(const CDeviceIdentity& identity) const
{
    const auto it = m_deviceIndex.find(identity);
    return it == m_deviceIndex.end() ? nullptr : &m_devices[it->second];
}

std::vector<CDeviceLink> CSwitchTreeSystemDrawingCmd::GetChildLinks(const CDeviceIdentity& parent,
                                                                    const std::wstring& loopName) const
{
    // Before IndexDevices has run there are no links to ask, and the answer is an empty list.
    return m_pChildLinks ? m_pChildLinks->ChildLinks(parent, loopName) : std::vector<CDeviceLink>();
}

bool CSwitchTreeSystemDrawingCmd::PrepareDrawing(const std::wstring& strTitle, int nSubSystem)
{
    // Nothing else is touched until the point is given, so cancelling creates no layer and keeps
    // the previous text settings and names.
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", m_ptInsert))
        return false;
    m_textStyleId = COptionUtil::GetTextStyleId(kSwitchTreeTextStyle);
    m_dWidthFactor = kWidthFactor;
    m_dTextHeight = kTextHeight;
    m_strDrawingName = strTitle;
    CLayerUtil::CreateIfNotExist(m_strDrawingName, kSwitchTreeLayerColor, cad::workingDatabase());
    m_strSubSystemName = CSubSystemUtil::GetSubSystem(nSubSystem).m_strName;
    return true;
}

// Needs an entity that is already in the drawing, since both records are attached through its id;
// the callers therefore post first and mark afterwards. The sub-system name must have been set by
// PrepareDrawing.
void CSwitchTreeSystemDrawingCmd::MarkDrawnDevice(const cad::ObjectId& entityId, const CDevice& device) const
{
    CGcslItem item;
    CSystemDrawingUtil::FillDeviceGcslItem(device, item, m_strSubSystemName);
    CGcslXDataUtil::SetGcslItem(entityId, item);
    if (m_bSourceIdentity)
        CSystemDrawingUtil::SetSourceIdentity(entityId, device.identity);
}

cad::ObjectId CSwitchTreeSystemDrawingCmd::DrawDeviceBox(const cad::Point3d& ptCentre, const CDevice& device,
                                                         double dHeight, double dWidth)
{
    // The box takes width before height, the reverse of this method's parameters.
    auto* pBox = new OstrelDeviceRect(ptCentre, dWidth, dHeight);
    pBox->SetName(device.GetNumber().c_str());
    pBox->SetTextStyleId(m_textStyleId);
    pBox->SetTextHeight(m_dTextHeight);
    pBox->SetWidthFactor(m_dWidthFactor);
    const cad::ObjectId boxId = CDwgDatabaseUtil::PostToModelSpace(pBox, m_strDrawingName.c_str());
    // A box that could not be posted has no id to attach data to; the null id goes back to the
    // caller.
    if (!boxId.isNull())
        MarkDrawnDevice(boxId, device);
    return boxId;
}

cad::ObjectId CSwitchTreeSystemDrawingCmd::DrawDeviceSymbol(const cad::Point3d& ptAnchor, const CDevice& device,
                                                            double dMinHeight, SymbolAnchor anchor, double& dHeight,
                                                            double& dWidth)
{
    const cad::ObjectId blkDefId = OstrelRDDevice::GetBlkDefId(device.identity.GetObjectId());
    if (blkDefId.isNull())
        return cad::ObjectId();
    // A scale record may hold 0 (drawings of other tools): full size then,
    // not a reference of infinite scale.
    const double dScale = m_nDrawingScale > 0 ? 1.0 / m_nDrawingScale : 1.0;
    // At a drawing scale of 100 the block goes in at 0.01 of its size. The anchor is only a
    // provisional position, because the size needed for the final one can be measured only on the
    // inserted reference.
    const cad::ObjectId blkRefId =
        CBlockUtil::InsertBlockRef(blkDefId, ptAnchor, dScale, 0.0, m_strDrawingName.c_str());
    if (blkRefId.isNull())
        return blkRefId;
    cad::Extents3d extents;
    CBlockUtil::GetBlkRefExtent(blkRefId, extents);
    const double w = CExtentUtil::GetWidth(extents);
    // The slot may be taller than the symbol: a symbol 400 high with dMinHeight 1000 gets h =
    // 1000, and its centre lies 500 below the anchor. The width has no such minimum.
    const double h = std::max(CExtentUtil::GetHeight(extents), dMinHeight);
    const cad::Point3d centre = anchor == SymbolAnchor::kCorner
                                    ? ptAnchor + cad::Vector3d(w / 2.0, -h / 2.0, 0.0)
                                    : ptAnchor + cad::Vector3d(0.0, -h / 2.0, 0.0);
    // A block's base point need not be its middle, so the reference is moved by the centre of its
    // extents.
    CBlockUtil::SetCenterPoint(blkRefId, centre);
    const std::wstring number = device.GetNumber();
    // The text starts 100 right of the symbol's right edge and half a text height, 150, below its
    // centre, which brings it level with the symbol. A device without a number gets no text.
    if (!number.empty())
        CTextUtil::Add(centre + cad::Vector3d(w / 2.0 + kSymbolNumberGap, -m_dTextHeight / 2.0, 0.0), number.c_str(),
                       m_dTextHeight, m_dWidthFactor, m_textStyleId, 0.0, m_strDrawingName.c_str(),
                       cad::workingDatabase());
    MarkDrawnDevice(blkRefId, device);
    // Written only here, after the early returns, so callers can preset sizes for a device that
    // has no symbol.
    dHeight = h;
    dWidth = w;
    return blkRefId;
}

void CSwitchTreeSystemDrawingCmd::GetLinkCableItems(const CDeviceLink& link, std::vector<CDimensionItem>& items,
                                                    const CTopologyMap& topology) const
{
    std::vector<CLinkCable> cables;
    CDeviceLink::ParseCables(link.cables, cables);
    items = CSystemDrawingUtil::GetSortedMergedCableDimensionItems(
        m_strSubSystemName, topology.GetLinkCableLength(link.GetKey()), cables);
}

cad::ObjectId CSwitchTreeSystemDrawingCmd::DrawCableLabel(const cad::Point3d& pt,
                                                          const std::vector<CDimensionItem>& items)
{
    cad::Point3d ptLabel = pt;
    auto alignment = OstrelWcDimension::kMiddle;
    // With the left-shifted form the label starts as far left of the point as its widest line is
    // long: a widest line of 1200 at x = 5000 puts the start at 3800. An empty list gives a width
    // of 0 and leaves the point where it is.
    if (m_labelForm == LabelForm::kLeftShifted) {
        double dWidest = 0.0;
        for (const CDimensionItem& item : items)
            dWidest = std::max(dWidest, CWorldDrawUtil::GetTextMinWidth(item.GetText(), m_textStyleId, m_dTextHeight,
                                                                        m_dWidthFactor, kSwitchTreeLabelSmallRatio));
        ptLabel.x -= dWidest;
        alignment = OstrelWcDimension::kStartEnd;
    }
    return CSystemDrawingUtil::AddLabelAtPoint(ptLabel, items, alignment, m_strSubSystemName, m_dTextHeight,
                                               m_dWidthFactor, m_textStyleId, m_strDrawingName);
}

cad::ObjectId CSwitchTreeSystemDrawingCmd::DrawLinkCableLabel(const cad::Point3d& pt, const CDeviceLink& link)
{
    std::vector<CDimensionItem> items;
    GetLinkCableItems(link, items, Topology());
    return DrawCableLabel(pt, items);
}

cad::ObjectId CSwitchTreeSystemDrawingCmd::DrawLine(const cad::Point3d& ptStart, const cad::Point3d& ptEnd) const
{
    return CLineUtil::Add(ptStart, ptEnd, m_strDrawingName.c_str());
}

void CSwitchTreeSystemDrawingCmd::DrawBusLinks(const cad::Point3d& ptStart, const cad::Point3dArray& points,
                                               double dBaseOffset, double dBoxHeight) const
{
    // Dividing by one more than the number of points leaves a margin at both ends of the box:
    // three points on a box 1200 high are spaced 300 apart. The extra one also keeps the divisor
    // above zero for an empty list.
    const double dSpacing = dBoxHeight / static_cast<double>(points.size() + 1);
    CSysDwgPatternUtil::DrawBusLinksToPoints(ptStart, points, dBaseOffset, dSpacing, 3.0 * dSpacing, false,
                                             m_strDrawingName, kSwitchTreeColorByLayer);
}

double CSwitchTreeSystemDrawingCmd::NumberWidth(const CDevice& device, double dMinimum)
{
    // Counts one full text height per character and leaves the width factor out, so this is an
    // estimate and not a measured width: a number of three characters gives 900, and a dMinimum of
    // 1000 would raise that to 1000.
    return std::max(kTextHeight * static_cast<double>(device.GetNumber().size()), dMinimum);
}

const CTopologyMap& CSwitchTreeSystemDrawingCmd::Topology()
{
    return CTopologyMap::GetInstance();
}
