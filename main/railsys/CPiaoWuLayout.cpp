/*
 * Draws one tree per head device and then adds the symbols of the power devices found in it. Draw
 * hands DrawHeadTree to the stacking helper as a callback; DrawHeadTree builds and draws the tree,
 * and passes the attached nodes it gets back to DrawPowerGroups. The style is shared by reference
 * across all heads, so a tree without leaf height uses the text height left by the tree before it.
 */
#include "main/railsys/CPiaoWuLayout.h"

#include "main/sysdwg/CGcslUtil.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingPen.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <set>

namespace {

constexpr std::uint16_t kTicketPowerColor = 3;
constexpr std::uint16_t kTicketCableColor = 2;
// The trunk stands this share of the horizontal gap left of the symbol.
constexpr double kTicketTrunkOffsetPerGap = -0.3;

// A device fed by the power device, with its own link to it.
struct TicketFedDevice {
    // Points into the children of the power node, so that list must not change while the entry is
    // in use.
    const CSysDwgTreeNode* node;
    CDevice device;
    CDeviceLink link;
};

} // namespace

// The model and the catalogue run are kept by reference and must outlive the layout.
CPiaoWuLayout::CPiaoWuLayout(const CStationModel& model, CGcslCatalogRun& catalog)
    : m_model(model), m_catalog(catalog), m_tree(model, {kHeadType, kPowerType, kHeadType}, catalog)
{
}

std::vector<CDevice> CPiaoWuLayout::GetHeadDevices() const
{
    return m_tree.GetHeadDevices();
}

void CPiaoWuLayout::Draw(const std::vector<CDevice>& heads, const cad::Point3d& pt, CStationDrawingFrame::Style& style,
                         const CTopologyMap& topology, std::vector<std::wstring>& reportLines, CDrawingPen& pen) const
{
    CStationTreeLayout::DrawOneBelowTheOther(heads, pt, [&](const CDevice& head, const cad::Point3d& ptTop) {
        return DrawHeadTree(head, ptTop, style, topology, reportLines, pen);
    });
}

cad::Point3d CPiaoWuLayout::DrawHeadTree(const CDevice& head, const cad::Point3d& ptTop,
                                         CStationDrawingFrame::Style& style, const CTopologyMap& topology,
                                         std::vector<std::wstring>& reportLines, CDrawingPen& pen) const
{
    std::optional<CStationTreeLayout::Tree> tree = m_tree.BuildTree(head);
    // A head without a tree answers its own top point and draws nothing.
    if (!tree)
        return ptTop;
    // Leaves without symbols leave the texts as they were.
    if (tree->dLeafHeight > 0.0)
        style.dTextHeight = kLeafHeightTextRatio * tree->dLeafHeight;
    std::vector<const cad::Entity*> drawn;
    auto attachedNodes = m_tree.DrawTree(*tree, head, ptTop, style, topology, drawn, reportLines, pen);
    // The label is taken from the style only here, after the text height was set for this tree.
    const std::vector<const cad::Entity*> powers =
        DrawPowerGroups(attachedNodes, tree->dLeafWidth, tree->HorizontalGap(), topology,
                        style.Label(CStationTreeLayout::kLabelColor), reportLines, pen);
    // The power symbols join the other entities so that the lowest point takes them into account
    // too.
    drawn.insert(drawn.end(), powers.begin(), powers.end());
    return CStationTreeLayout::LowestPoint(*tree, ptTop, drawn);
}

std::vector<const cad::Entity*>
CPiaoWuLayout::DrawPowerGroups(std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes, double dLeafWidth,
                               double dHorizontalGap, const CTopologyMap& topology, const CSysDwgLineLabel& label,
                               std::vector<std::wstring>& reportLines, CDrawingPen& pen) const
{
    std::vector<const cad::Entity*> symbols;
    for (auto& [identity, power] : attachedNodes) {
        const CDevice powerDevice = m_model.GetDevice(identity);
        const std::wstring subSystem = powerDevice.GetSubSystem().m_strName;
        std::vector<TicketFedDevice> fed;
        for (const CSysDwgTreeNode& child : power.m_children) {
            CDevice device = m_model.GetDevice(child.m_identity);
            // The links are read before the device is moved into the list. If the device has no
            // link to this power device, the link of the child's first attached node stands in.
            const std::vector<CDeviceLink> links = device.GetLinksToParent(identity);
            fed.push_back({&child, std::move(device), links.empty() ? child.GetFirstAttachedNode().m_link : links.front()});
        }
        std::set<std::wstring> handledLoops;
        bool bFirstCopy = true;
        for (std::size_t i = 0; i < fed.size(); ++i) {
            const std::wstring loop = fed[i].link.parentSubDeviceName;
            // The first device of a loop handles the whole loop. With loops "A1", "B", "a1", the
            // first pass draws devices 0 and 2, the second draws device 1, and the third is
            // skipped.
            if (!handledLoops.insert(cad::foldCase(loop)).second)
                continue;
            std::vector<CSysDwgLineTarget> targets;
            cad::Point3d v = fed[i].node->m_position;
            // Starting at i is enough: an earlier device of the same loop would already have put
            // the name into the set.
            for (std::size_t j = i; j < fed.size(); ++j) {
                if (!cad::equalsNoCase(fed[j].link.parentSubDeviceName, loop))
                    continue;
                // The point ends at the largest x and the largest y of the loop's devices, which
                // may come from two different devices.
                v.x = std::max(v.x, fed[j].node->m_position.x);
                v.y = std::max(v.y, fed[j].node->m_position.y);
                CSysDwgLineTarget target;
                target.m_pBlockRef = fed[j].node->m_pBlockRef;
                target.m_nColor = kTicketCableColor;
                target.m_dimensionItems = CSystemDrawingUtil::GetLinkDimensionItems(
                    fed[j].link, subSystem,
                    CStationModel::GetRouteLength(powerDevice, fed[j].device, topology, reportLines));
                targets.push_back(std::move(target));
            }
            // With the rightmost device at x 5000, a leaf width of 400 and a gap of 1000, the
            // symbol is placed at x 6400.
            v.x += dLeafWidth + dHorizontalGap;
            // The node holds only the latest copy; the earlier ones remain reachable through the
            // symbols list.
            power.m_pBlockRef = CSystemDrawingUtil::DrawDeviceWithNumber(
                pen, v, identity, label.m_strLayer, kTicketPowerColor, label, CSystemDrawingUtil::kNumberAbove);
            if (bFirstCopy)
                CGcslUtil::AddDeviceGcsl(powerDevice, power.m_pBlockRef, pen, m_catalog);
            else
                CSystemDrawingUtil::SetSourceIdentityXData(power.m_pBlockRef, {identity});
            bFirstCopy = false;
            symbols.push_back(power.m_pBlockRef);
            // Back at the devices' x, the nearest point on the symbol is where the trunk links
            // start. With a gap of 1000 the trunk offset is -300.
            v.x -= dLeafWidth + dHorizontalGap;
            double distance = 0.0;
            // The query is a separate point because v also receives the result.
            CBlockUtil::GetClosestPoint(power.m_pBlockRef, cad::Point3d(v.x, v.y, 0.0), v, distance);
            CSysDwgPatternUtil::DrawTrunkLinksToTargets(pen, v, kTicketTrunkOffsetPerGap * dHorizontalGap, targets,
                                                        0.0, label.m_dTextHeight, label.m_dWidthFactor,
                                                        label.m_textStyleId, label.m_strLayer, kTicketPowerColor);
        }
    }
    return symbols;
}
