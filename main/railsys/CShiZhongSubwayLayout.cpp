/*
 * Turns the loops of two devices into rows of clock symbols and checks beforehand that the two
 * sides agree. FindDevices picks the pair, ReadBranches runs once for each of them, and
 * CompareBranches sets the two lists side by side by position. DrawSystem then relies on that
 * comparison having passed, because it takes the row count and the clock order from the master
 * list and reads the power list at the same index. All lengths in the drawing derive from the
 * scaled cabinet size, so rows, gaps and bus offsets grow with the cabinet. The object keeps only
 * the station model; results go out through return values, reference parameters and the pen.
 */
#include "main/railsys/CShiZhongSubwayLayout.h"

#include "main/sysdwg/CClockBranch.h"
#include "main/sysdwg/CClockDrawingStyle.h"
#include "main/sysdwg/CClockSysDrawingUtil.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/projectdb/CDeviceLoop.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Point2d.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

#include <set>

namespace {

// Where the buses leave the cabinet drawing, as shares of its size measured
// from its base point.
constexpr double kPowerBusX = 0.9030877479015867;
// The X shares are multiplied by the cabinet's width, the Y and Span shares by its height.
constexpr double kPowerBusY = 0.46343167148654607;
// The height the bus lines share between them at the cabinet: DrawSystem divides it by the number
// of lines, so more rows mean tighter lines within the same span.
constexpr double kPowerBusSpan = 0.6851438825210349;
constexpr double kSignalBusX = 0.44387920329851976;
constexpr double kSignalBusY = 0.8717008620725433;
constexpr double kSignalBusSpan = 0.1313134216612312;

// The branch's clocks in the same order on both sides, compared ignoring
// case.
bool ShiZhongSameOrder(const CClockBranch& master, const CClockBranch& power)
{
    // Reads the master list at the power list's index, so both must have the same length;
    // CompareBranches calls this only after its count check.
    for (std::size_t j = 0; j < power.m_links.size(); ++j)
        if (!cad::equalsNoCase(master.m_links[j].childDeviceIdentity.GetEntityHandle(),
                               power.m_links[j].childDeviceIdentity.GetEntityHandle()))
            return false;
    return true;
}

} // namespace

CShiZhongSubwayLayout::CShiZhongSubwayLayout(CStationModel model) : m_model(std::move(model)) {}

// The empty text stands for "go on", and the caller tests for that instead of the enum, so a new
// refusal needs its own case here or the drawing would continue.
std::wstring CShiZhongSubwayLayout::RefusalMessage(Refusal refusal)
{
    switch (refusal) {
    case Refusal::notOneMasterClockBox: return L"应该有且只有一个母钟信息接口箱!";
    case Refusal::notOnePowerModule: return L"应该有且只有一个电源模块!";
    case Refusal::loopCountsDiffer: return L"母钟接口箱和电源应包含同样的回路和设备分配!";
    default: return {};
    }
}

// Branch numbers in these texts are nBranch, which counts from 1. Kind::none falls to the default
// and gives the empty text that lets the drawing proceed.
std::wstring CShiZhongSubwayLayout::BranchCheck::StopMessage() const
{
    switch (kind) {
    case Kind::branchCounts: return L"二级母钟接口箱的回路设备的数量与电源模块的不一致.";
    case Kind::noBranch: return L"回路数量非法.";
    case Kind::clockCounts: return cad::format(L"二级母钟接口箱的第%d个回路设备数量与电源模块的不一致.", nBranch);
    case Kind::clocks: return cad::format(L"二级母钟接口箱的第%d个回路设备与电源模块的不一致.", nBranch);
    default: return {};
    }
}

// Independent of kind: branches found reordered before a later one stopped the comparison are
// still reported.
std::vector<std::wstring> CShiZhongSubwayLayout::BranchCheck::ReorderNotices() const
{
    std::vector<std::wstring> notices;
    for (int branch : reorderedBranches)
        notices.push_back(
            cad::format(L"\n二级母钟接口箱的第%d个回路设备顺序与电源模块的不一致, 系统图采用时钟回路作为绘制顺序", branch));
    return notices;
}

// Looks the device up by identity in the model instead of reading the loops of the copy passed in.
// The reference points into m_model or at the static empty list, so it is valid only as long as
// this layout keeps its model.
const std::vector<CDeviceLoop>& CShiZhongSubwayLayout::LoopsOf(const CDevice& device) const
{
    static const std::vector<CDeviceLoop> kNoLoops;
    const CDevice* pHeld = m_model.FindDevice(device.identity);
    return pHeld ? pHeld->subDevices : kNoLoops;
}

// The outputs are written only once both types are found exactly once; they are also filled when
// loopCountsDiffer is returned. Only the number of loops is compared here, while their contents
// wait for CompareBranches.
CShiZhongSubwayLayout::Refusal CShiZhongSubwayLayout::FindDevices(CDevice& masterClockBox,
                                                                   CDevice& powerModule) const
{
    const std::vector<CDevice> masters = m_model.GetDevicesOfType(CClockSysDrawingUtil::kMasterClockBoxType);
    if (masters.size() != 1)
        return Refusal::notOneMasterClockBox;
    const std::vector<CDevice> powers = m_model.GetDevicesOfType(CClockSysDrawingUtil::kPowerModuleType);
    if (powers.size() != 1)
        return Refusal::notOnePowerModule;
    masterClockBox = masters.front();
    powerModule = powers.front();
    return LoopsOf(masterClockBox).size() == LoopsOf(powerModule).size() ? Refusal::none : Refusal::loopCountsDiffer;
}

// Keeps the order of the device's loops, which matters because CompareBranches and DrawSystem pair
// the two devices' branches by index. Mismatch lines are appended, so one list can collect both
// devices.
std::vector<CClockBranch> CShiZhongSubwayLayout::ReadBranches(const CDevice& device, const CTopologyMap& topology,
                                                              std::vector<std::wstring>& mismatchLines) const
{
    const auto caption = [this](const CDeviceIdentity& identity) {
        const CDevice found = m_model.GetDevice(identity);
        return found.Name + L"(" + found.GetNumber() + L")";
    };
    std::vector<CClockBranch> branches;
    for (const CDeviceLoop& loop : LoopsOf(device)) {
        CClockBranch branch;
        // A loop without links still yields a branch with no clocks and length 0, so the branch
        // index stays equal to the loop index.
        branch.m_links = m_model.GetHeldLinks().ChildLinks(device.identity, loop.name);
        for (std::size_t j = 0; j < branch.m_links.size(); ++j) {
            const CDeviceLink& link = branch.m_links[j];
            branch.m_dCableLength += topology.GetLinkCableLength(link.GetKey());
            std::vector<CLinkCable> cables;
            CDeviceLink::ParseCables(link.cables, cables);
            // The first link sets the cables for the whole branch, and later links are compared
            // with it, not with their neighbour. Links with cables A, B, B therefore report two
            // lines, and A, B, A reports one.
            if (j == 0)
                branch.m_cables = cables;
            else if (!CDeviceLink::IsSameCableList(branch.m_cables, cables))
                mismatchLines.push_back(
                    cad::format(L"\"%s\"到\"%s\"之间的连接的线缆类型与回路\"%s\"首段连接的线缆类型不一致.",
                                caption(link.parentDeviceIdentity).c_str(), caption(link.childDeviceIdentity).c_str(),
                                loop.name.c_str()));
        }
        branches.push_back(std::move(branch));
    }
    return branches;
}

// Branches are matched by position, so loop 1 of one device is held against loop 1 of the other
// whatever their names. A difference in count or in clocks ends the comparison at once; a
// difference in order alone is noted and the loop goes on.
CShiZhongSubwayLayout::BranchCheck CShiZhongSubwayLayout::CompareBranches(
    const std::vector<CClockBranch>& masterBranches, const std::vector<CClockBranch>& powerBranches)
{
    BranchCheck check;
    if (masterBranches.size() != powerBranches.size()) {
        check.kind = BranchCheck::Kind::branchCounts;
        return check;
    }
    // The sizes are equal at this point, so one empty list means both are empty.
    if (masterBranches.empty()) {
        check.kind = BranchCheck::Kind::noBranch;
        return check;
    }
    for (std::size_t i = 0; i < masterBranches.size(); ++i) {
        const CClockBranch& master = masterBranches[i];
        const CClockBranch& power = powerBranches[i];
        // Set before the checks so that an early return carries the number of the failing branch.
        check.nBranch = static_cast<int>(i) + 1;
        if (master.m_links.size() != power.m_links.size()) {
            check.kind = BranchCheck::Kind::clockCounts;
            return check;
        }
        // A set ignores position, which leaves order to the separate test below. Master A, B, C
        // against power A, C, B passes here and is then listed as reordered; power A, B, D stops
        // with Kind::clocks.
        std::set<std::wstring> masterChildren;
        for (const CDeviceLink& link : master.m_links)
            masterChildren.insert(link.childDeviceIdentity.GetEntityHandle());
        for (const CDeviceLink& link : power.m_links)
            if (!masterChildren.count(link.childDeviceIdentity.GetEntityHandle())) {
                check.kind = BranchCheck::Kind::clocks;
                return check;
            }
        if (!ShiZhongSameOrder(master, power))
            check.reorderedBranches.push_back(check.nBranch);
    }
    // Without a stop no single branch is meant, so the number left by the last pass is cleared.
    check.nBranch = 0;
    return check;
}

// Needs lists that passed CompareBranches, since powerBranches is read at the index of
// masterBranches, and a drawing scale other than 0, since the cabinet size is divided by it.
void CShiZhongSubwayLayout::DrawSystem(const std::vector<CClockBranch>& masterBranches,
                                       const std::vector<CClockBranch>& powerBranches, const Setting& setting,
                                       CDrawingPen& pen) const
{
    const CClockDrawingStyle style(setting.textStyleId, setting.strLayer);
    const cad::Extents3d& extents = setting.cabinetExtents;
    const cad::Point3d& P = setting.ptInsert;
    const double w = (extents.maxPoint().x - extents.minPoint().x) / setting.nDrawingScale;
    const double h = (extents.maxPoint().y - extents.minPoint().y) / setting.nDrawingScale;
    // The unit of the rows. With a scaled cabinet width of 1000, d is 300, the rows start 2000
    // right of the insertion point and lie 900 (3 d) apart, going down from 95 percent of the
    // cabinet's height.
    const double d = 0.3 * w;
    const double x0 = P.x + 2.0 * w;
    const double y0 = P.y + 0.95 * h;
    double rowOffset = 0.0;
    cad::Point3dArray rowStarts, powerPoints;
    for (std::size_t i = 0; i < masterBranches.size(); ++i) {
        double rowY = 0.0, headEndX = 0.0;
        DrawBranchHead(style, y0, rowOffset, x0, d, masterBranches[i], rowY, headEndX, pen);
        rowStarts.push_back(cad::Point3d(x0, rowY, 0.0));
        const cad::Point3d ptPower =
            DrawRowDevices(style, masterBranches[i], powerBranches[i], x0, rowY, headEndX, d, pen);
        // A row without clocks has no power feed: its point would pull the
        // power bus to the drawing's origin.
        if (!masterBranches[i].m_links.empty())
            powerPoints.push_back(ptPower);
        rowOffset += 3.0 * d;
    }
    if (!powerPoints.empty()) {
        // Divides by the number of feeds, not of rows, as rows without clocks add none. For a
        // height of 1000 and 4 feeds the spacing is about 685.1 / 4 = 171.3.
        const double spacing = kPowerBusSpan * h / static_cast<double>(powerPoints.size());
        CSysDwgPatternUtil::DrawBusLinksToPoints(pen, cad::Point3d(P.x + kPowerBusX * w, P.y + kPowerBusY * h, 0.0),
                                                 powerPoints, 0.0, spacing, spacing, false, style.Layer(), 256);
    }
    // Unlike the power points, every branch has a row start, so a row without clocks still gets
    // its signal line.
    if (!rowStarts.empty()) {
        const double spacing = kSignalBusSpan * h / static_cast<double>(rowStarts.size());
        CSysDwgPatternUtil::DrawBusLinksToPoints(pen, cad::Point3d(P.x + kSignalBusX * w, P.y + kSignalBusY * h, 0.0),
                                                 rowStarts, 0.6 * w, spacing, spacing, false, style.Layer(), 256);
    }
}

// Static and free of the model, so a head can be drawn without a station read. Both outputs are
// set before anything is drawn, and DrawRowDevices continues from them.
void CShiZhongSubwayLayout::DrawBranchHead(const CClockDrawingStyle& style, double dTopY, double dRowOffset,
                                           double dStartX, double d, const CClockBranch& branch, double& dRowY,
                                           double& dHeadEndX, CDrawingPen& pen)
{
    dRowY = dTopY - dRowOffset;
    dHeadEndX = dStartX + 3.0 * d;
    pen.Line(cad::Point3d(dStartX, dRowY, 0.0), cad::Point3d(dHeadEndX, dRowY, 0.0), style.Layer());
    std::vector<CDimensionItem> items;
    style.GetBranchDimensionItems(branch, items);
    style.AddCableDimension(pen, cad::Point3d(dStartX, dRowY + 0.1 * d, 0.0), items);
}

// Places the clocks in the master branch's order; the power branch only supplies the label of the
// feed. Symbols and targets are collected during the loop and joined by lines afterwards, when all
// positions are known.
cad::Point3d CShiZhongSubwayLayout::DrawRowDevices(const CClockDrawingStyle& style, const CClockBranch& masterBranch,
                                                   const CClockBranch& powerBranch, double dStartX, double dRowY,
                                                   double dHeadEndX, double d, CDrawingPen& pen) const
{
    const double step = 2.5 * d;
    double deviceOffset = 0.0;
    cad::Point3d ptPower;
    std::vector<CSysDwgLineTarget> targets;
    std::vector<const cad::BlockReference*> symbols;
    for (const CDeviceLink& link : masterBranch.m_links) {
        // The offset grows after each clock, so with d = 300 (step 750) the first clock stands 750
        // past the head end and the second 1500.
        const cad::Point3d position(dHeadEndX + deviceOffset + step, dRowY, 0.0);
        // True only for the first clock, so the power point and its label are made once per row.
        // The point lies 1.5 d below the row, halfway to the next one, and directly under the
        // first clock.
        if (targets.empty()) {
            ptPower = cad::Point3d(position.x, dRowY - 1.5 * d, 0.0);
            std::vector<CDimensionItem> items;
            style.GetBranchDimensionItems(powerBranch, items);
            style.AddCableDimension(pen, cad::Point3d(dStartX, ptPower.y + 0.1 * d, 0.0), items);
        }
        const CDevice device = m_model.GetDevice(link.childDeviceIdentity);
        double bw = 0.0, bh = 0.0;
        cad::BlockReference* symbol = style.DeviceBlock(pen, link.childDeviceIdentity, position, bw, bh);
        CSysDwgLineTarget target;
        // Quantity data, source identity and extents need a symbol. A target is added either way,
        // which keeps targets and symbols the same length and makes the test for the first clock
        // work.
        if (symbol) {
            CGcslItem item;
            CSystemDrawingUtil::FillDeviceGcslItem(device, item, style.SubSystemName());
            CGcslXDataUtil::SetGcslItem(symbol, item);
            CSystemDrawingUtil::SetSourceIdentityXData(symbol, {device.identity});
            cad::Extents3d extents;
            if (symbol->getGeomExtents(extents) == cad::Status::ok)
                target.m_extents = extents;
        }
        // Both texts are offset by bw and bh, which start at 0 and are passed to DeviceBlock, so
        // they have to come after that call.
        style.AlignedText(pen, cad::Point3d(position.x + 0.1 * bw, position.y - 0.5 * bh, 0.0), device.GetNumber(),
                          cad::TextHorzMode::left, cad::TextVertMode::top);
        style.AxisRangeText(pen, link.childDeviceIdentity, cad::Point3d(position.x, position.y + 0.7 * bh, 0.0),
                            cad::TextHorzMode::center);
        targets.push_back(target);
        symbols.push_back(symbol);
        deviceOffset += step;
    }
    // Leaves before symbols.front() is used on an empty list. The point is then still the default
    // one, which DrawSystem leaves out.
    if (targets.empty())
        return ptPower;
    const cad::Point3d headEnd(dHeadEndX, dRowY, 0.0);
    // The symbol's link point is the fallback; where an intersection point closest to the head end
    // is found, the line starts there instead.
    cad::Point3d firstPoint = CBlockUtil::GetBlkRefLinkPoint(symbols.front());
    cad::Point3d closest;
    if (CBlockUtil::GetClosestIntPoint(symbols.front(), headEnd, closest))
        firstPoint = closest;
    pen.Line(firstPoint, headEnd, style.Layer());
    for (std::size_t k = 1; k < symbols.size(); ++k)
        CSysDwgPatternUtil::DrawBlockLinkLine(pen, symbols[k - 1], symbols[k], style.Layer(), 256);
    // The fan runs from the single power point to the targets of the row, so it can only be drawn
    // after the last clock is placed.
    CSysDwgPatternUtil::DrawDottedFanLinks(pen, cad::Point2d(ptPower.x, ptPower.y), targets, 0.1 * d, 0.2 * d,
                                           style.WidthFactor(), style.TextStyleId(), style.Layer(), false, 256);
    return ptPower;
}
