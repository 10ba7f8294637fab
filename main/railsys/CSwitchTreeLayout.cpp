/*
 * Gives the switch tree drawings their building blocks: finding roots and child links among the
 * candidate devices, drawing boxes, symbols, lines and cable labels through one pen, and stacking
 * finished trees. The caller decides the arrangement and passes the points; text style, layer,
 * label form and sub-system name come from the setting. Devices drawn as box or symbol both pass
 * through MarkDrawnDevice, so their quantities are attached in the same way. Cable labels take
 * their lengths from the topology, which is held by reference, as is the pen, so both must outlive
 * this object.
 */
#include "main/railsys/CSwitchTreeLayout.h"

#include "main/railsys/CTextBoxUtil.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/CRdAxisGridUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelWcDimension.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kSwitchTreeColorByLayer = 256;
// Ratio of the small texts of a label line; cable lines have none.
constexpr double kSwitchTreeLabelSmallRatio = 0.25;

} // namespace

CSwitchTreeLayout::CSwitchTreeLayout(std::vector<CDevice> candidates, const CTopologyMap& topology, Setting setting,
                                     CDrawingPen& pen)
    : m_candidates(std::move(candidates)), m_topology(topology), m_setting(std::move(setting)), m_pen(pen)
{
}

CSwitchTreeLayout::~CSwitchTreeLayout() = default;

std::vector<CDevice> CSwitchTreeLayout::GetRootDevicesOfType(const std::vector<CDevice>& devices, int nDeviceType)
{
    // The type filter comes first, so roots are sought only among devices of that type; a parent
    // of another type is not in the list GetRootDevices sees.
    return CSystemDrawingUtil::GetRootDevices(CSystemDrawingUtil::GetDevicesOfType(devices, nDeviceType));
}

const CDevice* CSwitchTreeLayout::FindChild(const CDeviceLink& link) const
{
    // The search covers just the candidates given at construction, not the whole drawing.
    return m_candidates.FindDevice(link.childDeviceIdentity);
}

std::vector<CDeviceLink> CSwitchTreeLayout::GetChildLinks(const CDeviceIdentity& parent,
                                                          const std::wstring& loopName) const
{
    return m_candidates.GetHeldLinks().ChildLinks(parent, loopName);
}

void CSwitchTreeLayout::StackTrees(const std::vector<CDevice>& roots, cad::Point3d& pt,
                                   const std::function<double(const CDevice&, const cad::Point3d&)>& drawTree)
{
    // The callback answers the height its tree used, not an end point. A tree 1500 high drawn at y
    // 0 leaves the point at -1500 less kTreeGap. The caller's point is moved, and the gap is also
    // taken off after the last tree, so more can be drawn straight below.
    for (const CDevice& root : roots)
        pt.y -= drawTree(root, pt) + kTreeGap;
}

void CSwitchTreeLayout::MarkDrawnDevice(cad::Entity* pEntity, const CDevice& device) const
{
    CGcslItem item;
    CSystemDrawingUtil::FillDeviceGcslItem(device, item, m_setting.strSubSystemName);
    CGcslXDataUtil::SetGcslItem(pEntity, item);
    // The source identity ties the drawn entity back to its device and is written only when the
    // setting asks for it; the quantities are written in either case.
    if (m_setting.bSourceIdentity)
        CSystemDrawingUtil::SetSourceIdentityXData(pEntity, {device.identity});
}

OstrelDeviceRect* CSwitchTreeLayout::DrawDeviceBox(const cad::Point3d& ptCentre, const CDevice& device,
                                                   double dHeight, double dWidth)
{
    // The box shows the device's number and carries its data, whereas a box from DrawTextBox alone
    // has no device data.
    OstrelDeviceRect* pBox = DrawTextBox(ptCentre, device.GetNumber(), dHeight, dWidth);
    MarkDrawnDevice(pBox, device);
    return pBox;
}

OstrelDeviceRect* CSwitchTreeLayout::DrawTextBox(const cad::Point3d& ptCentre, const std::wstring& strText,
                                                 double dHeight, double dWidth)
{
    return CTextBoxUtil::Draw(m_pen, ptCentre, strText, dHeight, dWidth, m_setting.textStyleId, m_setting.strLayer);
}

cad::BlockReference* CSwitchTreeLayout::DrawDeviceSymbol(const cad::Point3d& ptAnchor, const CDevice& device,
                                                         double dMinHeight, SymbolAnchor anchor, double& dHeight,
                                                         double& dWidth)
{
    const cad::ObjectId blkDefId = OstrelRDDevice::GetBlkDefId(device.identity.GetObjectId());
    // On this way out dHeight and dWidth keep what the caller had in them, so the result has to be
    // tested before the sizes are used.
    if (blkDefId.isNull())
        return nullptr;
    // A scale record may hold 0 (drawings of other tools): full size then,
    // not a reference of infinite scale.
    const double dScale = m_setting.nDrawingScale > 0 ? 1.0 / m_setting.nDrawingScale : 1.0;
    // The reference is first placed at the anchor at its final scale, because its size can be
    // measured only once it exists; SetCenterPoint then moves it to its real place. A drawing
    // scale of 100 gives a factor of 0.01.
    cad::BlockReference* pSymbol = m_pen.Block(blkDefId, ptAnchor, dScale, m_setting.strLayer);
    cad::Extents3d extents;
    CBlockUtil::GetBlkRefExtent(pSymbol, extents);
    const double w = CExtentUtil::GetWidth(extents);
    // The minimum widens the space the symbol takes, not the symbol itself. One 300 high with a
    // minimum of 500 is centred 250 below the anchor and reports a height of 500.
    const double h = std::max(CExtentUtil::GetHeight(extents), dMinHeight);
    // With kCorner the anchor is the top left corner of that space; otherwise it is the middle of
    // its top edge, so X stays and only Y is shifted.
    const cad::Point3d centre = anchor == SymbolAnchor::kCorner
                                    ? ptAnchor + cad::Vector3d(w / 2.0, -h / 2.0, 0.0)
                                    : ptAnchor + cad::Vector3d(0.0, -h / 2.0, 0.0);
    CBlockUtil::SetCenterPoint(pSymbol, centre);
    const std::wstring number = device.GetNumber();
    if (!number.empty()) {
        // The number starts to the right of the symbol, and its base is half a text height below
        // the centre so that it stands level with the symbol's middle.
        auto* pNumber = new cad::Text(centre + cad::Vector3d(w / 2.0 + kSymbolNumberGap, -kTextHeight / 2.0, 0.0),
                                      number, m_setting.textStyleId, kTextHeight, 0.0);
        pNumber->setWidthFactor(kWidthFactor);
        m_pen.Add(pNumber, m_setting.strLayer);
    }
    MarkDrawnDevice(pSymbol, device);
    // The caller gets the height with the minimum applied but the width as measured; the number
    // beside the symbol is not counted in either.
    dHeight = h;
    dWidth = w;
    return pSymbol;
}

std::vector<CDimensionItem> CSwitchTreeLayout::GetLinkCableItems(const CDeviceLink& link) const
{
    std::vector<CLinkCable> cables;
    CDeviceLink::ParseCables(link.cables, cables);
    // The topology gives one length for the link's key, which is applied to the cables parsed from
    // the link's text before they are sorted and merged into label items.
    return CSystemDrawingUtil::GetSortedMergedCableDimensionItems(
        m_setting.strSubSystemName, m_topology.GetLinkCableLength(link.GetKey()), cables);
}

void CSwitchTreeLayout::DrawCableLabel(const cad::Point3d& pt, const std::vector<CDimensionItem>& items)
{
    cad::Point3d ptLabel = pt;
    auto alignment = OstrelWcDimension::kMiddle;
    if (m_setting.labelForm == LabelForm::kLeftShifted) {
        // For the left-shifted form the label starts to the left of the point by its widest item,
        // so that this item ends at the point. Items 300 and 450 wide move the start 450 to the
        // left; an empty list moves nothing.
        double dWidest = 0.0;
        for (const CDimensionItem& item : items)
            dWidest = std::max(dWidest, CWorldDrawUtil::GetTextMinWidth(item.GetText(), m_setting.textStyleId,
                                                                        kTextHeight, kWidthFactor,
                                                                        kSwitchTreeLabelSmallRatio));
        ptLabel.x -= dWidest;
        alignment = OstrelWcDimension::kStartEnd;
    }
    CSystemDrawingUtil::AddLabelAtPoint(m_pen, ptLabel, items, alignment, m_setting.strSubSystemName, kTextHeight,
                                        kWidthFactor, m_setting.textStyleId, m_setting.strLayer);
}

void CSwitchTreeLayout::DrawLinkCableLabel(const cad::Point3d& pt, const CDeviceLink& link)
{
    DrawCableLabel(pt, GetLinkCableItems(link));
}

void CSwitchTreeLayout::DrawLine(const cad::Point3d& ptStart, const cad::Point3d& ptEnd)
{
    m_pen.Line(ptStart, ptEnd, m_setting.strLayer);
}

void CSwitchTreeLayout::DrawBusLinks(const cad::Point3d& ptStart, const cad::Point3dArray& points,
                                     double dBaseOffset, double dBoxHeight)
{
    // Dividing by one more than the number of points leaves room at both ends of the box: 3 points
    // on a box 800 high give a spacing of 200, and 600 for the tripled value passed below. It also
    // keeps the division valid when there are no points.
    const double dSpacing = dBoxHeight / static_cast<double>(points.size() + 1);
    CSysDwgPatternUtil::DrawBusLinksToPoints(m_pen, ptStart, points, dBaseOffset, dSpacing, 3.0 * dSpacing, false,
                                             m_setting.strLayer, kSwitchTreeColorByLayer);
}

void CSwitchTreeLayout::DrawAxisRangeText(const cad::Point3d& pt, const CDevice& device)
{
    // The axis grids are looked up at the first call and kept for later ones, so grids added to
    // the drawing afterwards are not seen by this object.
    if (!m_axisGridIds)
        m_axisGridIds = CRdAxisGridUtil::GetAxisGridIds();
    cad::Point3d position;
    std::wstring range;
    // The position has to be found first because the range is searched with it. If either is not
    // found, no text is made and the drawing simply lacks the range.
    if (!CDeviceUtil::GetDevicePositionById(device.identity.GetObjectId(), position) ||
        !CRdAxisGridUtil::FindAxisRangeText(*m_axisGridIds, position, range))
        return;
    auto* pRange = new cad::Text(pt, range, m_setting.textStyleId, kTextHeight, 0.0);
    pRange->setWidthFactor(kWidthFactor);
    // The modes are set before the alignment point, since centred text hangs on that point; the
    // given point becomes the middle of the text's base line.
    pRange->setHorizontalMode(cad::TextHorzMode::center);
    pRange->setVerticalMode(cad::TextVertMode::base);
    pRange->setPosition(pt);
    pRange->setAlignmentPoint(pt);
    m_pen.Add(pRange, m_setting.strLayer);
}

double CSwitchTreeLayout::NumberWidth(const CDevice& device, double dMinimum)
{
    // An estimate that counts one full text height per character without applying the width
    // factor: a number of 6 characters is given 6 text heights. An empty number gets the minimum.
    return std::max(kTextHeight * static_cast<double>(device.GetNumber().size()), dMinimum);
}
