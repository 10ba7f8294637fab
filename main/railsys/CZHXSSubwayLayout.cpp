/*
 * Draws the screens of a station as rows of template copies, one row per player loop, beside a
 * copy of the main template. CollectScreenLoops finds each loop's screens, CollectMergedLoops
 * flags the rows that hold merged screens, and GetRowModules turns a row into module kinds;
 * GetTemplateKinds uses the same division to tell which templates are needed before Draw runs.
 * Within a row each module is chained to the one before it, while the first module's ports are
 * gathered into two buses, one per player and one uplink shared by all players, each drawn once
 * its points are complete.
 */
#include "main/railsys/CZHXSSubwayLayout.h"

#include "main/railsys/CScreenTemplates.h"
#include "main/sysdwg/CGcslUtil.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CDeviceChildIndex.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/CSubSystemUtil.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

using PisRole = CScreenModule::Role;

constexpr int kPisSubSystem = 6;
// Looked up among the main template's entities, where the players use 1, 2, 3 and so on, so the
// 101st player would share this marker.
constexpr int kUplinkMarker = 101;
// The same value as the uplink's marker does no harm, as this one is looked up only among a screen
// module's own entities.
constexpr int kScreenSymbolMarker = 101;
constexpr int kSecondScreenSymbolMarker = 102;
constexpr double kPisRowHeight = 5367.0;
constexpr double kPisMergedRowHeight = 5041.0;
constexpr double kPisGapBelowRow = 2131.0;
constexpr double kPisModuleGap = 1725.0;
constexpr double kPisFirstModuleOffset = 5728.0;
constexpr double kPisDetourRise = 500.0;
constexpr double kPisPlayerPointStep = 2421.0;
constexpr double kPisFixedLabelLength = 5.0;
constexpr double kPisPlayerBusBase = 1411.0;
constexpr double kPisPlayerBusStep = 337.0;
constexpr double kPisUplinkBusBase = 5251.0;
constexpr double kPisUplinkBusStep = 669.0;
constexpr std::uint16_t kChain1Colour = 4;
constexpr std::uint16_t kChain2Colour = 2;
constexpr std::uint16_t kChain3Colour = 3;
constexpr std::uint16_t kPisBusColour = 4;

double PisRowHeight(bool merged)
{
    return merged ? kPisMergedRowHeight : kPisRowHeight;
}

// Lifts only y: a port at y = 1000 is carried over at 1500.
cad::Point3d RaisedForPisDetour(const cad::Point3d& point)
{
    return {point.x, point.y + kPisDetourRise, point.z};
}

cad::Point3d PisMiddleOf(const cad::Point3d& a, const cad::Point3d& b)
{
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}

// Chains are drawn on the current layer.
void DrawPisChainLine(CDrawingPen& pen, const cad::Point3d& start, const cad::Point3d& end, std::uint16_t colour)
{
    auto* line = new cad::Line(start, end);
    line->setColorIndex(colour);
    pen.Add(line);
}

void DrawPisChainPolyline(CDrawingPen& pen, const cad::Point3dArray& points, std::uint16_t colour)
{
    cad::Polyline* polyline = CPolylineUtil::NewPolyline(points, false);
    polyline->setColorIndex(colour);
    pen.Add(polyline);
}

// A template's copy, without the marker circles once the layout has read
// them; null when the template was not read.
CDrawingCopy* CopyPisTemplate(const CScreenTemplates& templates, int kind, const cad::Point3d& point,
                              CDrawingPen& pen)
{
    CDrawingCopy* copy = templates.Copy(kind, point, pen);
    if (copy)
        CSystemDrawingUtil::DropMarkedCircles(*copy);
    return copy;
}

} // namespace

// The points a bus reaches, each with the colour, cable text and length of
// its own line.
struct CZHXSSubwayLayout::PlayerBus {
    cad::Point3dArray points;
    std::vector<std::uint16_t> colours;
    std::vector<std::wstring> texts;
    std::vector<double> lengths;

    void Add(const cad::Point3d& point, std::uint16_t colour, const std::wstring& text, double length)
    {
        points.push_back(point);
        colours.push_back(colour);
        texts.push_back(text);
        lengths.push_back(length);
    }
};

CZHXSSubwayLayout::CZHXSSubwayLayout(const CStationModel& model, CGcslCatalogRun& catalog) : m_model(model), m_catalog(catalog) {}

std::vector<CDevice> CZHXSSubwayLayout::GetPlayers(const CStationModel& model)
{
    return CSystemDrawingUtil::FilterDevicesOfType(model.GetDevices(), kPlayerType, true);
}

// Maps each loop to its screens in the order the child index gives them. A loop without screens
// gets no entry, so readers have to look a loop up with find and be ready for a miss.
CScreenLoops CZHXSSubwayLayout::CollectScreenLoops(const std::vector<CDevice>& players) const
{
    const std::vector<CDevice>& devices = m_model.GetDevices();
    const CDeviceChildIndex children(devices);
    CScreenLoops screenLoops;
    for (const CDevice& player : players)
        for (const CDeviceLoop& loop : player.subDevices) {
            std::vector<CDevice> screens;
            // The index answers with positions in the list it was built from, so they must be
            // applied to that same list.
            for (int index : children.ChildrenOn(player.identity, loop.name))
                screens.push_back(devices[static_cast<std::size_t>(index)]);
            if (!screens.empty())
                screenLoops[loop] = std::move(screens);
        }
    return screenLoops;
}

// One merged screen is enough to make its whole row a merged row. Each loop of screenLoops gets an
// entry, true or false, which GetTemplateKinds depends on.
void CZHXSSubwayLayout::CollectMergedLoops(const CScreenLoops& screenLoops, const CMergedScreens& mergedScreens,
                                           std::map<CDeviceLoop, bool>& mergedFlags)
{
    for (const auto& [loop, screens] : screenLoops) {
        bool merged = false;
        for (const CDevice& screen : screens)
            merged = merged || mergedScreens.count(screen.identity) > 0;
        mergedFlags[loop] = merged;
    }
}

// Divides a row into modules, each naming the position of its first screen. In a merged row of A,
// B, C and D with only A in mergedScreens, A and B become one pair at position 0, C a merged-row
// screen at 2 and D the merged-row last at 3. A plain row gives one single module per screen.
std::vector<CZHXSSubwayLayout::RowModule> CZHXSSubwayLayout::GetRowModules(const std::vector<CDevice>& screens,
                                                                           bool mergedRow,
                                                                           const CMergedScreens& mergedScreens)
{
    std::vector<RowModule> modules;
    for (std::size_t l = 0; l < screens.size(); ++l) {
        const bool hasNext = l + 1 < screens.size();
        if (!mergedRow)
            modules.push_back({l, CScreenModule::kSingle});
        else if (hasNext && mergedScreens.count(screens[l].identity))
            modules.push_back({l++, CScreenModule::kMergedPair});
        else
            modules.push_back({l, hasNext ? CScreenModule::kMergedRowScreen : CScreenModule::kMergedRowLast});
    }
    return modules;
}

// Goes through the same GetRowModules as DrawRow, so the kinds collected here are the ones drawn
// later. The set holds a kind once however many screens use it.
std::set<int> CZHXSSubwayLayout::GetTemplateKinds(const std::vector<CDevice>& players, const CScreenLoops& screenLoops,
                                                  const Setting& setting)
{
    std::set<int> kinds{CScreenTemplates::kMainTemplate};
    for (const CDevice& player : players)
        for (const CDeviceLoop& loop : player.subDevices)
            if (const auto screens = screenLoops.find(loop); screens != screenLoops.end())
                for (const RowModule& module :
                     GetRowModules(screens->second, setting.mergedFlags.at(loop), setting.mergedScreens))
                    kinds.insert(module.kind);
    return kinds;
}

std::vector<std::wstring> CZHXSSubwayLayout::Draw(const std::vector<CDevice>& players, const CScreenLoops& screenLoops,
                                                  const cad::Point3d& origin, const Setting& setting,
                                                  const CScreenTemplates& templates, const CTopologyMap& topology,
                                                  std::vector<std::wstring>& reportLines, CDrawingPen& pen) const
{
    const CDrawingCopy* mainCopy = CopyPisTemplate(templates, CScreenTemplates::kMainTemplate, origin, pen);
    const std::vector<cad::Entity*> mainEntities = mainCopy ? mainCopy->Entities() : std::vector<cad::Entity*>();
    const cad::Extents3d mainExtents = mainCopy ? mainCopy->Extents() : cad::Extents3d();
    const double width = CExtentUtil::GetWidth(mainExtents), height = CExtentUtil::GetHeight(mainExtents);

    double total = kPisModuleGap * static_cast<double>(screenLoops.size() - 1);
    for (const auto& [loop, merged] : setting.mergedFlags)
        total += PisRowHeight(merged);
    // The first module's x lies 5728 beyond the main template's width, counted from the origin; y
    // is a running position that the loop below moves down row by row.
    cad::Point3d rowOrigin(origin.x + width + kPisFirstModuleOffset, origin.y + height / 2.0 + total / 2.0, 0.0);

    std::vector<std::wstring> lonePairStarts;
    // Collected over all players and drawn once after the loop, unlike the bus of each player,
    // which starts empty every time.
    PlayerBus uplink;
    cad::Point3d playerPoint;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const CDevice& player = players[i];
        PlayerBus bus;
        for (const CDeviceLoop& loop : player.subDevices) {
            const auto screens = screenLoops.find(loop);
            const auto flag = setting.mergedFlags.find(loop);
            const bool merged = flag != setting.mergedFlags.end() && flag->second;
            // The height comes off before the row is drawn, so the modules are inserted at the
            // row's lower edge. From y = 20000 a merged row is inserted at 14959, and the gap
            // below it leaves 12828 for the next one.
            rowOrigin.y -= PisRowHeight(merged);
            if (screens != screenLoops.end())
                DrawRow(player, screens->second, merged, rowOrigin, setting, templates, topology, reportLines,
                        lonePairStarts, bus, uplink, pen);
            rowOrigin.y -= kPisGapBelowRow;
        }
        // Markers count from 1, so the player at index 0 looks for marker 1. When a marker is not
        // found, the point held from the pass before is lowered by 2421, which is why playerPoint
        // is declared outside the loop.
        if (!CSystemDrawingUtil::GetMarkedEntityCenter(mainEntities, static_cast<int>(i) + 1, playerPoint))
            playerPoint.y -= kPisPlayerPointStep;
        DrawBus(playerPoint, bus, kPisPlayerBusBase, kPisPlayerBusStep, setting.style, pen);
    }
    // Has to wait until the rows of all players are drawn, because the first module of each row
    // adds a point to this bus.
    DrawBus(CSystemDrawingUtil::GetMarkedEntityPosition(mainEntities, kUplinkMarker), uplink, kPisUplinkBusBase,
            kPisUplinkBusStep, setting.style, pen);
    return lonePairStarts;
}

CScreenModule CZHXSSubwayLayout::InsertScreenModule(int kind, const cad::Point3d& point,
                                                    const CScreenTemplates& templates, CDrawingPen& pen)
{
    return CScreenModule(kind, CopyPisTemplate(templates, kind, point, pen));
}

// Draws one row from left to right. The origin is taken by value and moves along the row, so the
// caller's row position is unaffected. Points for the player's bus and the uplink are only added
// here; Draw turns them into lines later.
void CZHXSSubwayLayout::DrawRow(const CDevice& player, const std::vector<CDevice>& screens, bool merged,
                                cad::Point3d origin, const Setting& setting, const CScreenTemplates& templates,
                                const CTopologyMap& topology, std::vector<std::wstring>& reportLines,
                                std::vector<std::wstring>& lonePairStarts, PlayerBus& bus, PlayerBus& uplink,
                                CDrawingPen& pen) const
{
    // Read by fixed positions 0 to 7 without a range check here and in the methods below, so the
    // setting must bring at least eight texts.
    const std::vector<std::wstring>& texts = setting.cableTexts;
    std::optional<CScreenModule> previous;
    double previousLength = 0.0;
    for (const auto& [l, kind] : GetRowModules(screens, merged, setting.mergedScreens)) {
        const CDevice& screen = screens[l];
        const std::wstring subSystemName = screen.GetSubSystem().m_strName;
        // Measured from the player to the module's first screen; for a merged pair this one length
        // stands for the whole module.
        const double length = CStationModel::GetRouteLength(player, screen, topology, reportLines);
        // The pair's second screen would lie past the loop: drawn alone.
        if (kind == CScreenModule::kMergedRowLast && setting.mergedScreens.count(screen.identity))
            lonePairStarts.push_back(screen.GetNumber());
        const CScreenModule module = InsertScreenModule(kind, origin, templates, pen);
        // The index l + 1 is valid here because GetRowModules forms a pair only when a next screen
        // exists.
        FillModule(module, screen, kind == CScreenModule::kMergedPair ? &screens[l + 1] : nullptr, subSystemName,
                   setting, pen);
        if (previous) {
            // The chain between two screens is as long as the difference of
            // their routes from the player, whichever is the longer.
            DrawChains(*previous, module, subSystemName, std::fabs(previousLength - length), setting, pen);
        } else {
            // Only the first module of a row is tied to the buses; the later ones are reached
            // through the chains.
            uplink.Add(module.GetRolePoint(PisRole::port1), kPisBusColour, texts[0], length);
            const cad::Point3d port3 = module.GetRolePoint(PisRole::port3In);
            cad::Point3d port3Bus = port3;
            // In merged rows chain 3 runs 500 above the ports, so the bus meets it at that height
            // and a short riser joins the port to it.
            if (kind != CScreenModule::kSingle) {
                port3Bus = RaisedForPisDetour(port3);
                DrawPisChainPolyline(pen, {port3, port3Bus}, kChain3Colour);
            }
            // Which text and colour go with which port depends on the row: in a merged row port 2
            // takes text 2 and port 3 text 6, in a plain row the two are exchanged, colours
            // included.
            bus.Add(module.GetRolePoint(PisRole::port2In), merged ? kChain2Colour : kChain3Colour,
                    merged ? texts[2] : texts[6], length);
            bus.Add(port3Bus, merged ? kChain3Colour : kChain2Colour, merged ? texts[6] : texts[2], length);
        }
        // Kept for the next pass, where this module becomes the left end of the chains.
        previous = module;
        previousLength = length;
        origin.x += module.GetWidth() + kPisModuleGap;
    }
}

// Labels the cables inside one module and ties its screen symbols to their devices. pSecondScreen
// is null for a module with one screen, and the second symbol and its label are then left out.
void CZHXSSubwayLayout::FillModule(const CScreenModule& module, const CDevice& screen, const CDevice* pSecondScreen,
                                   const std::wstring& subSystemName, const Setting& setting,
                                   CDrawingPen& pen) const
{
    const auto labelScreen = [this, &module, &pen](int marker, const CDevice& device) {
        cad::Entity* symbol = CSystemDrawingUtil::FindMarkedEntity(module.GetEntities(), marker);
        // A module without the marked symbol gets neither quantity nor number for this device; the
        // cable labels are written all the same.
        if (!symbol)
            return;
        CGcslUtil::AddDeviceGcsl(device, symbol, pen, m_catalog);
        CBlockUtil::SetBlockRefAttribute(cad::BlockReference::cast(symbol), L"设备", device.GetNumber());
    };
    // Cables inside a module have the fixed length 5, not a route length. Texts are counted from
    // 0, so the label of cable 2 takes text 1 and that of cable 6 takes text 5.
    const auto fixedLabel = [&](PisRole role, std::size_t cable) {
        AddCableTextLabel(module.GetRolePoint(role), setting.cableTexts[cable], subSystemName, kPisFixedLabelLength,
                          setting.style, pen);
    };
    labelScreen(kScreenSymbolMarker, screen);
    fixedLabel(PisRole::cable2Label, 1);
    fixedLabel(PisRole::cable5Label, 4);
    fixedLabel(PisRole::cable6Label, 5);
    if (!pSecondScreen)
        return;
    labelScreen(kSecondScreenSymbolMarker, *pSecondScreen);
    fixedLabel(PisRole::secondCable6Label, 5);
}

// Joins two neighbouring modules by three chains, from the out ports of the left one to the in
// ports of the right one; port 1 serves as both. The three labels carry the same length.
void CZHXSSubwayLayout::DrawChains(const CScreenModule& previous, const CScreenModule& module,
                                   const std::wstring& subSystemName, double length, const Setting& setting,
                                   CDrawingPen& pen)
{
    const auto label = [&](const cad::Point3d& a, const cad::Point3d& b, std::size_t cable) {
        AddCableTextLabel(PisMiddleOf(a, b), setting.cableTexts[cable], subSystemName, length, setting.style, pen);
    };
    const cad::Point3d port1From = previous.GetRolePoint(PisRole::port1), port1To = module.GetRolePoint(PisRole::port1);
    DrawPisChainLine(pen, port1From, port1To, kChain1Colour);
    label(port1From, port1To, 0);

    const cad::Point3d port2From = previous.GetRolePoint(PisRole::port2Out);
    const cad::Point3d port2To = module.GetRolePoint(PisRole::port2In);
    DrawPisChainLine(pen, port2From, port2To, kChain2Colour);
    label(port2From, port2To, 3);

    const cad::Point3d port3From = previous.GetRolePoint(PisRole::port3Out);
    const cad::Point3d port3To = module.GetRolePoint(PisRole::port3In);
    // Looking at one module is enough, since a row holds either single modules only or none.
    if (module.GetKind() == CScreenModule::kSingle) {
        DrawPisChainLine(pen, port3From, port3To, kChain3Colour);
        label(port3From, port3To, 7);
        return;
    }
    // Above the modules, clear of chain 2 between them.
    DrawPisChainPolyline(pen, {port3From, RaisedForPisDetour(port3From), RaisedForPisDetour(port3To), port3To},
                         kChain3Colour);
    // Taken between the raised points, so the label sits on the horizontal part of the detour and
    // not 500 below it, between the ports.
    label(RaisedForPisDetour(port3From), RaisedForPisDetour(port3To), 7);
}

// Draws one line from the start to each point of the bus, then the labels. The base distance and
// the step place the bends, and the step is passed for both spacings.
void CZHXSSubwayLayout::DrawBus(const cad::Point3d& start, const PlayerBus& bus, double baseDistance, double step,
                                const CStationDrawingFrame::Style& style, CDrawingPen& pen)
{
    const std::wstring subSystemName = CSubSystemUtil::GetSubSystem(kPisSubSystem).m_strName;
    // The links come ordered by their points' height, not in the order the
    // points were listed: each takes what its own point holds. All links
    // are drawn before their labels.
    std::vector<std::pair<cad::Point3d, std::size_t>> labels;
    for (const cad::Point2dArray& corners :
         CSysDwgPatternUtil::GetBusLinkCorners(start, bus.points, baseDistance, step, step, false)) {
        // The corners are flat, so the end gets z = 0; a bus point with another height would not
        // be matched below.
        const cad::Point3d end(corners.back().x, corners.back().y, 0.0);
        // Compares with the library's tolerance, as the corners are computed values. Of two points
        // at the same place the first one listed is found for both lines.
        const auto own = std::find_if(bus.points.begin(), bus.points.end(),
                                      [&end](const cad::Point3d& point) { return point.isEqualTo(end); });
        // Equals the number of points when no point matched. Such a line is still drawn, in the
        // general bus colour, but gets no label because it has no text or length of its own.
        const auto j = static_cast<std::size_t>(own - bus.points.begin());
        cad::Polyline* polyline = CPolylineUtil::NewPolyline(corners, cad::DoubleArray(corners.size(), 0.0));
        polyline->setColorIndex(j < bus.points.size() ? bus.colours[j] : kPisBusColour);
        pen.Add(polyline, style.strLayer);
        // The label goes to the middle of the line's third section, between corners 2 and 3, so a
        // matched line must have at least four corners.
        if (j < bus.points.size())
            labels.emplace_back(PisMiddleOf(cad::Point3d(corners[2].x, corners[2].y, 0.0),
                                            cad::Point3d(corners[3].x, corners[3].y, 0.0)),
                                j);
    }
    for (const auto& [point, j] : labels)
        AddCableTextLabel(point, bus.texts[j], subSystemName, bus.lengths[j], style, pen);
}

// Parses the cable text into cables and writes them as one label with the given length. The point
// is passed as both ends of the dimension, so the label belongs to a place and not to a stretch of
// line.
void CZHXSSubwayLayout::AddCableTextLabel(const cad::Point3d& point, const std::wstring& cableText,
                                          const std::wstring& subSystemName, double length,
                                          const CStationDrawingFrame::Style& style, CDrawingPen& pen)
{
    std::vector<CLinkCable> cables;
    CDeviceLink::ParseCables(cableText, cables);
    CSystemDrawingUtil::AddCableDimension(pen, CSystemDrawingUtil::GetCableDimensionItems(cables, subSystemName, length),
                                          subSystemName, point, point, style.dTextHeight, style.dWidthFactor,
                                          style.textStyleId, style.strLayer, 0, true);
}
