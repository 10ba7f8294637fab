#include "main/railsys/CZHXSSubwaySystemDrawingCmd.h"

#include "main/sysdwg/CGcslUtil.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMapUtil.h"
#include "main/sysdwg/CZhsbXDataUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDeviceChildIndex.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/CMorvekUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "common/base/CAppDirectoryUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CLineUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/Database.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Matrix3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/ui/MessageBox.h"
#include "host/ui/ResourceScope.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

namespace {

using PisRole = CScreenModule::Role;

constexpr int kPisSubSystem = 6;
constexpr int kPisCableCount = 8;
constexpr int kMainTemplate = 0;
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
struct CZHXSSubwaySystemDrawingCmd::PlayerBus {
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

CZHXSSubwaySystemDrawingCmd::CZHXSSubwaySystemDrawingCmd()
    : CStationSystemDrawingCmd(L"地铁综合显示系统图", 250.0, L"PIS\\")
{
}

CZHXSSubwaySystemDrawingCmd::~CZHXSSubwaySystemDrawingCmd() = default;

void CZHXSSubwaySystemDrawingCmd::Execute()
{
    if (!CSystemDrawingPreamble::ReadDrawingScale(m_nDrawingScale, kScaleMessageA))
        return;
    CreateDrawingLayer();
    if (!CSystemDrawingPreamble::LoadTopology())
        return;
    const CTopologyMap& topology = Topology();
    // The labels name each cable by its catalogue row: without the cache
    // every label would ask for it again.
    CCableDbUtil::RefreshCableCache();
    const std::vector<CDevice> devices = GetAllDevices();
    std::vector<std::wstring> reportLines;
    DrawScreenRows(GetHeadDevices(devices, kPlayerType), devices, topology, reportLines);
    SaveReport(reportLines);
}

CScreenLoops CZHXSSubwaySystemDrawingCmd::CollectScreenLoops(const std::vector<CDevice>& players,
                                                             const std::vector<CDevice>& devices)
{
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

void CZHXSSubwaySystemDrawingCmd::CollectMergedLoops(const CScreenLoops& screenLoops,
                                                     const CMergedScreens& mergedScreens,
                                                     std::map<CDeviceLoop, bool>& mergedFlags)
{
    for (const auto& [loop, screens] : screenLoops) {
        bool merged = false;
        for (const CDevice& screen : screens)
            merged = merged || mergedScreens.count(screen.identity) > 0;
        mergedFlags[loop] = merged;
    }
}

std::vector<CZHXSSubwaySystemDrawingCmd::RowModule>
CZHXSSubwaySystemDrawingCmd::GetRowModules(const std::vector<CDevice>& screens, bool mergedRow,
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

void CZHXSSubwaySystemDrawingCmd::DrawScreenRows(const std::vector<CDevice>& players,
                                                 const std::vector<CDevice>& devices, const CTopologyMap& topology,
                                                 std::vector<std::wstring>& reportLines)
{
    const CScreenLoops screenLoops = CollectScreenLoops(players, devices);
    if (screenLoops.empty()) {
        cad::printToCommandLine(L"\n没有找到系统图设备");
        return;
    }
    CMergedScreens mergedScreens;
    {
        cad::ResourceScope resources(cad::thisModuleResources());
        CSelectMergerScreenDlg dialog(nullptr, ThisModuleInstance());
        dialog.SetScreenLoops(screenLoops);
        dialog.SetDevices(devices);
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
        dialog.GetResult(m_cableTexts, mergedScreens);
    }
    m_cableTexts.resize(kPisCableCount);
    std::map<CDeviceLoop, bool> mergedFlags;
    CollectMergedLoops(screenLoops, mergedScreens, mergedFlags);

    cad::Point3d origin;
    if (!AskInsertionPoint(origin))
        return;
    if (!LoadTemplates(players, screenLoops, mergedFlags, mergedScreens))
        return;
    cad::ObjectIdArray mainIds;
    InsertTemplate(origin, mainIds);
    const cad::Extents3d mainExtents = CDwgDatabaseUtil::GetEntityArrayExtent(mainIds);
    const double width = CExtentUtil::GetWidth(mainExtents), height = CExtentUtil::GetHeight(mainExtents);

    double total = kPisModuleGap * static_cast<double>(screenLoops.size() - 1);
    for (const auto& [loop, merged] : mergedFlags)
        total += PisRowHeight(merged);
    cad::Point3d rowOrigin(origin.x + width + kPisFirstModuleOffset, origin.y + height / 2.0 + total / 2.0, 0.0);

    PlayerBus uplink;
    cad::Point3d playerPoint;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const CDevice& player = players[i];
        PlayerBus bus;
        for (const CDeviceLoop& loop : player.subDevices) {
            const auto screens = screenLoops.find(loop);
            const auto flag = mergedFlags.find(loop);
            const bool merged = flag != mergedFlags.end() && flag->second;
            rowOrigin.y -= PisRowHeight(merged);
            if (screens != screenLoops.end())
                DrawRow(player, screens->second, merged, rowOrigin, mergedScreens, topology, reportLines, bus,
                        uplink);
            rowOrigin.y -= kPisGapBelowRow;
        }
        if (!CSystemDrawingUtil::GetMarkedEntityCenter(mainIds, static_cast<int>(i) + 1, playerPoint))
            playerPoint.y -= kPisPlayerPointStep;
        DrawBus(playerPoint, bus, kPisPlayerBusBase, kPisPlayerBusStep);
    }
    DrawBus(CSystemDrawingUtil::GetMarkedEntityPosition(mainIds, kUplinkMarker), uplink, kPisUplinkBusBase,
            kPisUplinkBusStep);
    CZhsbXDataUtil::EraseMarkedCircles();
}

void CZHXSSubwaySystemDrawingCmd::DrawRow(const CDevice& player, const std::vector<CDevice>& screens, bool merged,
                                          cad::Point3d origin, const CMergedScreens& mergedScreens,
                                          const CTopologyMap& topology, std::vector<std::wstring>& reportLines,
                                          PlayerBus& bus, PlayerBus& uplink)
{
    std::optional<CScreenModule> previous;
    double previousLength = 0.0;
    for (const auto& [l, kind] : GetRowModules(screens, merged, mergedScreens)) {
        const CDevice& screen = screens[l];
        const std::wstring subSystemName = screen.GetSubSystem().m_strName;
        const double length = CTopologyMapUtil::GetLinkCableLength(player, screen, topology, reportLines);
        // The pair's second screen would lie past the loop: drawn alone.
        if (kind == CScreenModule::kMergedRowLast && mergedScreens.count(screen.identity))
            cad::printToCommandLine(
                cad::format(L"\n屏幕\"%s\"是回路的最后一个屏幕, 不能合并.", screen.GetNumber().c_str()));
        cad::ObjectIdArray ids;
        InsertScreenModule(kind, origin, ids);
        const CScreenModule module(kind, ids);
        FillModule(module, screen, kind == CScreenModule::kMergedPair ? &screens[l + 1] : nullptr, subSystemName);
        if (previous) {
            // The chain between two screens is as long as the difference of
            // their routes from the player, whichever is the longer.
            DrawChains(*previous, module, subSystemName, std::fabs(previousLength - length));
        } else {
            uplink.Add(module.GetRolePoint(PisRole::port1), kPisBusColour, m_cableTexts[0], length);
            const cad::Point3d port3 = module.GetRolePoint(PisRole::port3In);
            cad::Point3d port3Bus = port3;
            if (kind != CScreenModule::kSingle) {
                port3Bus = RaisedForPisDetour(port3);
                PostPisChainPolyline({port3, port3Bus}, kChain3Colour);
            }
            bus.Add(module.GetRolePoint(PisRole::port2In), merged ? kChain2Colour : kChain3Colour,
                    merged ? m_cableTexts[2] : m_cableTexts[6], length);
            bus.Add(port3Bus, merged ? kChain3Colour : kChain2Colour, merged ? m_cableTexts[6] : m_cableTexts[2],
                    length);
        }
        previous = module;
        previousLength = length;
        origin.x += module.GetWidth() + kPisModuleGap;
    }
}

void CZHXSSubwaySystemDrawingCmd::FillModule(const CScreenModule& module, const CDevice& screen,
                                             const CDevice* pSecondScreen, const std::wstring& subSystemName)
{
    const auto labelScreen = [&module](int marker, const CDevice& device) {
        cad::ObjectId symbolId;
        if (!CSystemDrawingUtil::FindMarkedEntity(module.GetIds(), marker, symbolId))
            return;
        CGcslUtil::AddDeviceGcsl(device, symbolId);
        CBlockUtil::SetBlockRefAttribute(symbolId, L"设备", device.GetNumber());
    };
    labelScreen(kScreenSymbolMarker, screen);
    AddCableTextLabel(module.GetRolePoint(PisRole::cable2Label), m_cableTexts[1], subSystemName, kPisFixedLabelLength);
    AddCableTextLabel(module.GetRolePoint(PisRole::cable5Label), m_cableTexts[4], subSystemName, kPisFixedLabelLength);
    AddCableTextLabel(module.GetRolePoint(PisRole::cable6Label), m_cableTexts[5], subSystemName, kPisFixedLabelLength);
    if (!pSecondScreen)
        return;
    labelScreen(kSecondScreenSymbolMarker, *pSecondScreen);
    AddCableTextLabel(module.GetRolePoint(PisRole::secondCable6Label), m_cableTexts[5], subSystemName,
                      kPisFixedLabelLength);
}

void CZHXSSubwaySystemDrawingCmd::DrawChains(const CScreenModule& previous, const CScreenModule& module,
                                             const std::wstring& subSystemName, double length)
{
    const cad::Point3d port1From = previous.GetRolePoint(PisRole::port1), port1To = module.GetRolePoint(PisRole::port1);
    PostPisChainLine(port1From, port1To, kChain1Colour);
    AddCableTextLabel(PisMiddleOf(port1From, port1To), m_cableTexts[0], subSystemName, length);

    const cad::Point3d port2From = previous.GetRolePoint(PisRole::port2Out);
    const cad::Point3d port2To = module.GetRolePoint(PisRole::port2In);
    PostPisChainLine(port2From, port2To, kChain2Colour);
    AddCableTextLabel(PisMiddleOf(port2From, port2To), m_cableTexts[3], subSystemName, length);

    const cad::Point3d port3From = previous.GetRolePoint(PisRole::port3Out);
    const cad::Point3d port3To = module.GetRolePoint(PisRole::port3In);
    if (module.GetKind() == CScreenModule::kSingle) {
        PostPisChainLine(port3From, port3To, kChain3Colour);
        AddCableTextLabel(PisMiddleOf(port3From, port3To), m_cableTexts[7], subSystemName, length);
        return;
    }
    // Above the modules, clear of chain 2 between them.
    PostPisChainPolyline({port3From, RaisedForPisDetour(port3From), RaisedForPisDetour(port3To), port3To}, kChain3Colour);
    AddCableTextLabel(PisMiddleOf(RaisedForPisDetour(port3From), RaisedForPisDetour(port3To)), m_cableTexts[7], subSystemName, length);
}

void CZHXSSubwaySystemDrawingCmd::DrawBus(const cad::Point3d& start, const PlayerBus& bus, double baseDistance,
                                          double step)
{
    const std::wstring subSystemName = CSubSystemUtil::GetSubSystem(kPisSubSystem).m_strName;
    const cad::ObjectIdArray lines = CSysDwgPatternUtil::DrawBusLinksToPoints(
        start, bus.points, baseDistance, step, step, false, m_strDrawingName, kPisBusColour);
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
        AddCableTextLabel(PisMiddleOf(vertices[2], vertices[3]), bus.texts[j], subSystemName, bus.lengths[j]);
    }
}

void CZHXSSubwaySystemDrawingCmd::AddCableTextLabel(const cad::Point3d& point, const std::wstring& cableText,
                                                    const std::wstring& subSystemName, double length)
{
    std::vector<CLinkCable> cables;
    CDeviceLink::ParseCables(cableText, cables);
    CSystemDrawingUtil::AddCableDimension(CSystemDrawingUtil::GetCableDimensionItems(cables, subSystemName, length),
                                          subSystemName, point, point, m_dTextHeight, m_dWidthFactor, m_textStyleId,
                                          m_strDrawingName, 0, true);
}

std::wstring CZHXSSubwaySystemDrawingCmd::TemplateFileName(int kind)
{
    return kind == kMainTemplate ? std::wstring(L"PIS.dwg") : cad::format(L"PIS-%d.dwg", kind);
}

bool CZHXSSubwaySystemDrawingCmd::LoadTemplate(int kind)
{
    if (m_templates.count(kind))
        return true;
    const std::wstring path = m_strTemplateFolder + TemplateFileName(kind);
    auto source = std::make_unique<cad::Database>(false, true);
    if (source->readDwgFile(path, cad::FileShareMode::denyNone, false, L"") != cad::Status::ok) {
        cad::MessageBox::show(cad::format(L"模版文件\"%s\"缺失,请确认.", path.c_str()));
        return false;
    }
    m_templates[kind] = std::move(source);
    return true;
}

bool CZHXSSubwaySystemDrawingCmd::LoadTemplates(const std::vector<CDevice>& players, const CScreenLoops& screenLoops,
                                                const std::map<CDeviceLoop, bool>& mergedFlags,
                                                const CMergedScreens& mergedScreens)
{
    std::set<int> kinds{kMainTemplate};
    for (const CDevice& player : players)
        for (const CDeviceLoop& loop : player.subDevices)
            if (const auto screens = screenLoops.find(loop); screens != screenLoops.end())
                for (const RowModule& module : GetRowModules(screens->second, mergedFlags.at(loop), mergedScreens))
                    kinds.insert(module.kind);
    for (int kind : kinds)
        if (!LoadTemplate(kind))
            return false;
    return true;
}

bool CZHXSSubwaySystemDrawingCmd::InsertTemplate(const cad::Point3d& point, cad::ObjectIdArray& ids)
{
    return InsertScreenModule(kMainTemplate, point, ids);
}

bool CZHXSSubwaySystemDrawingCmd::InsertScreenModule(int kind, const cad::Point3d& point, cad::ObjectIdArray& ids)
{
    cad::Database* working = cad::workingDatabase();
    ids.clear();
    // A copy of the template read once: reading the file for every module
    // and comparing model space before and after would make each module cost
    // as much as the drawing.
    return working && LoadTemplate(kind) &&
           working->insert(cad::Matrix3d::translation(point.asVector()), m_templates.at(kind).get(), true, &ids) ==
               cad::Status::ok;
}
