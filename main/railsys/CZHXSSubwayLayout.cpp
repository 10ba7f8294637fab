#include "main/railsys/CZHXSSubwayLayout.h"

#include "main/railsys/CScreenTemplates.h"
#include "main/sysdwg/CGcslUtil.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/sysdwg/CZhsbXDataUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CDeviceChildIndex.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/CMorvekUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CLineUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace {

using PisRole = CScreenModule::Role;

constexpr int kPisSubSystem = 6;
constexpr int kUplinkMarker = 101;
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

cad::Point3d RaisedForPisDetour(const cad::Point3d& point)
{
    return {point.x, point.y + kPisDetourRise, point.z};
}

cad::Point3d PisMiddleOf(const cad::Point3d& a, const cad::Point3d& b)
{
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}

cad::ObjectId PostPisChainLine(const cad::Point3d& start, const cad::Point3d& end, std::uint16_t colour)
{
    const cad::ObjectId id = CLineUtil::Add(start, end);
    CEntityUtil::SetColor(id, colour);
    return id;
}

cad::ObjectId PostPisChainPolyline(const cad::Point3dArray& points, std::uint16_t colour)
{
    const cad::ObjectId id = CDwgDatabaseUtil::PostToModelSpace(CPolylineUtil::NewPolyline(points, false));
    CEntityUtil::SetColor(id, colour);
    return id;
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

CZHXSSubwayLayout::CZHXSSubwayLayout(const CStationModel& model) : m_model(model) {}

std::vector<CDevice> CZHXSSubwayLayout::GetPlayers() const
{
    return CSystemDrawingUtil::FilterDevicesOfType(m_model.GetDevices(), kPlayerType, true);
}

CScreenLoops CZHXSSubwayLayout::CollectScreenLoops(const std::vector<CDevice>& players) const
{
    const std::vector<CDevice>& devices = m_model.GetDevices();
    const CDeviceChildIndex children(devices);
    CScreenLoops screenLoops;
    for (const CDevice& player : players)
        for (const CDeviceLoop& loop : player.subDevices) {
            std::vector<CDevice> screens;
            for (int index : children.ChildrenOn(player.identity, loop.name))
                screens.push_back(devices[static_cast<std::size_t>(index)]);
            if (!screens.empty())
                screenLoops[loop] = std::move(screens);
        }
    return screenLoops;
}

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
                                                  std::vector<std::wstring>& reportLines) const
{
    cad::ObjectIdArray mainIds;
    templates.Insert(CScreenTemplates::kMainTemplate, origin, mainIds);
    const cad::Extents3d mainExtents = CDwgDatabaseUtil::GetEntityArrayExtent(mainIds);
    const double width = CExtentUtil::GetWidth(mainExtents), height = CExtentUtil::GetHeight(mainExtents);

    double total = kPisModuleGap * static_cast<double>(screenLoops.size() - 1);
    for (const auto& [loop, merged] : setting.mergedFlags)
        total += PisRowHeight(merged);
    cad::Point3d rowOrigin(origin.x + width + kPisFirstModuleOffset, origin.y + height / 2.0 + total / 2.0, 0.0);

    std::vector<std::wstring> lonePairStarts;
    PlayerBus uplink;
    cad::Point3d playerPoint;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const CDevice& player = players[i];
        PlayerBus bus;
        for (const CDeviceLoop& loop : player.subDevices) {
            const auto screens = screenLoops.find(loop);
            const auto flag = setting.mergedFlags.find(loop);
            const bool merged = flag != setting.mergedFlags.end() && flag->second;
            rowOrigin.y -= PisRowHeight(merged);
            if (screens != screenLoops.end())
                DrawRow(player, screens->second, merged, rowOrigin, setting, templates, topology, reportLines,
                        lonePairStarts, bus, uplink);
            rowOrigin.y -= kPisGapBelowRow;
        }
        if (!CSystemDrawingUtil::GetMarkedEntityCenter(mainIds, static_cast<int>(i) + 1, playerPoint))
            playerPoint.y -= kPisPlayerPointStep;
        DrawBus(playerPoint, bus, kPisPlayerBusBase, kPisPlayerBusStep, setting.style);
    }
    DrawBus(CSystemDrawingUtil::GetMarkedEntityPosition(mainIds, kUplinkMarker), uplink, kPisUplinkBusBase,
            kPisUplinkBusStep, setting.style);
    CZhsbXDataUtil::EraseMarkedCircles();
    return lonePairStarts;
}

void CZHXSSubwayLayout::DrawRow(const CDevice& player, const std::vector<CDevice>& screens, bool merged,
                                cad::Point3d origin, const Setting& setting, const CScreenTemplates& templates,
                                const CTopologyMap& topology, std::vector<std::wstring>& reportLines,
                                std::vector<std::wstring>& lonePairStarts, PlayerBus& bus, PlayerBus& uplink) const
{
    const std::vector<std::wstring>& texts = setting.cableTexts;
    std::optional<CScreenModule> previous;
    double previousLength = 0.0;
    for (const auto& [l, kind] : GetRowModules(screens, merged, setting.mergedScreens)) {
        const CDevice& screen = screens[l];
        const std::wstring subSystemName = screen.GetSubSystem().m_strName;
        const double length = CStationModel::GetRouteLength(player, screen, topology, reportLines);
        // The pair's second screen would lie past the loop: drawn alone.
        if (kind == CScreenModule::kMergedRowLast && setting.mergedScreens.count(screen.identity))
            lonePairStarts.push_back(screen.GetNumber());
        cad::ObjectIdArray ids;
        templates.Insert(kind, origin, ids);
        const CScreenModule module(kind, ids);
        FillModule(module, screen, kind == CScreenModule::kMergedPair ? &screens[l + 1] : nullptr, subSystemName,
                   setting);
        if (previous) {
            // The chain between two screens is as long as the difference of
            // their routes from the player, whichever is the longer.
            DrawChains(*previous, module, subSystemName, std::fabs(previousLength - length), setting);
        } else {
            uplink.Add(module.GetRolePoint(PisRole::port1), kPisBusColour, texts[0], length);
            const cad::Point3d port3 = module.GetRolePoint(PisRole::port3In);
            cad::Point3d port3Bus = port3;
            if (kind != CScreenModule::kSingle) {
                port3Bus = RaisedForPisDetour(port3);
                PostPisChainPolyline({port3, port3Bus}, kChain3Colour);
            }
            bus.Add(module.GetRolePoint(PisRole::port2In), merged ? kChain2Colour : kChain3Colour,
                    merged ? texts[2] : texts[6], length);
            bus.Add(port3Bus, merged ? kChain3Colour : kChain2Colour, merged ? texts[6] : texts[2], length);
        }
        previous = module;
        previousLength = length;
        origin.x += module.GetWidth() + kPisModuleGap;
    }
}

void CZHXSSubwayLayout::FillModule(const CScreenModule& module, const CDevice& screen, const CDevice* pSecondScreen,
                                   const std::wstring& subSystemName, const Setting& setting)
{
    const auto labelScreen = [&module](int marker, const CDevice& device) {
        cad::ObjectId symbolId;
        if (!CSystemDrawingUtil::FindMarkedEntity(module.GetIds(), marker, symbolId))
            return;
        CGcslUtil::AddDeviceGcsl(device, symbolId);
        CBlockUtil::SetBlockRefAttribute(symbolId, L"设备", device.GetNumber());
    };
    const auto fixedLabel = [&](PisRole role, std::size_t cable) {
        AddCableTextLabel(module.GetRolePoint(role), setting.cableTexts[cable], subSystemName, kPisFixedLabelLength,
                          setting.style);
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

void CZHXSSubwayLayout::DrawChains(const CScreenModule& previous, const CScreenModule& module,
                                   const std::wstring& subSystemName, double length, const Setting& setting)
{
    const auto label = [&](const cad::Point3d& a, const cad::Point3d& b, std::size_t cable) {
        AddCableTextLabel(PisMiddleOf(a, b), setting.cableTexts[cable], subSystemName, length, setting.style);
    };
    const cad::Point3d port1From = previous.GetRolePoint(PisRole::port1), port1To = module.GetRolePoint(PisRole::port1);
    PostPisChainLine(port1From, port1To, kChain1Colour);
    label(port1From, port1To, 0);

    const cad::Point3d port2From = previous.GetRolePoint(PisRole::port2Out);
    const cad::Point3d port2To = module.GetRolePoint(PisRole::port2In);
    PostPisChainLine(port2From, port2To, kChain2Colour);
    label(port2From, port2To, 3);

    const cad::Point3d port3From = previous.GetRolePoint(PisRole::port3Out);
    const cad::Point3d port3To = module.GetRolePoint(PisRole::port3In);
    if (module.GetKind() == CScreenModule::kSingle) {
        PostPisChainLine(port3From, port3To, kChain3Colour);
        label(port3From, port3To, 7);
        return;
    }
    // Above the modules, clear of chain 2 between them.
    PostPisChainPolyline({port3From, RaisedForPisDetour(port3From), RaisedForPisDetour(port3To), port3To},
                         kChain3Colour);
    label(RaisedForPisDetour(port3From), RaisedForPisDetour(port3To), 7);
}

void CZHXSSubwayLayout::DrawBus(const cad::Point3d& start, const PlayerBus& bus, double baseDistance, double step,
                                const CStationDrawingFrame::Style& style)
{
    const std::wstring subSystemName = CSubSystemUtil::GetSubSystem(kPisSubSystem).m_strName;
    const cad::ObjectIdArray lines = CSysDwgPatternUtil::DrawBusLinksToPoints(
        start, bus.points, baseDistance, step, step, false, style.strLayer, kPisBusColour);
    for (const cad::ObjectId& lineId : lines) {
        cad::Point3dArray vertices;
        CMorvekUtil::GetPolylineVertices(lineId, vertices);
        if (vertices.size() < 4)
            continue;
        // The lines come back ordered by their points' height, not in the
        // order the points were listed: each takes what its own point holds.
        std::size_t j = 0;
        while (j < bus.points.size() && !bus.points[j].isEqualTo(vertices.back()))
            ++j;
        if (j == bus.points.size())
            continue;
        CEntityUtil::SetColor(lineId, bus.colours[j]);
        AddCableTextLabel(PisMiddleOf(vertices[2], vertices[3]), bus.texts[j], subSystemName, bus.lengths[j], style);
    }
}

void CZHXSSubwayLayout::AddCableTextLabel(const cad::Point3d& point, const std::wstring& cableText,
                                          const std::wstring& subSystemName, double length,
                                          const CStationDrawingFrame::Style& style)
{
    std::vector<CLinkCable> cables;
    CDeviceLink::ParseCables(cableText, cables);
    CSystemDrawingUtil::AddCableDimension(CSystemDrawingUtil::GetCableDimensionItems(cables, subSystemName, length),
                                          subSystemName, point, point, style.dTextHeight, style.dWidthFactor,
                                          style.textStyleId, style.strLayer, 0, true);
}
