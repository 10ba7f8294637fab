#pragma once

#include "main/railsys/CScreenModule.h"
#include "main/railsys/CStationSystemDrawingCmd.h"
#include "main/sysdwg/CSelectMergerScreenDlg.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cad {
class Database;
}
class CTopologyMap;

// ZHXSSubwaySystemDrawing: the passenger-information screens of a metro
// station. The head-end template PIS.dwg is copied in and every loop of the
// playback controllers (2510) becomes a row of screen modules to its right,
// one module per screen or per merged pair, joined along the row by three
// cable chains and to the player's point and the uplink point by bus lines.
class CZHXSSubwaySystemDrawingCmd : public CStationSystemDrawingCmd {
public:
    static constexpr int kPlayerType = 2510;

    CZHXSSubwaySystemDrawingCmd();
    ~CZHXSSubwaySystemDrawingCmd() override;

    void Execute() override;

    // The dialog, the point and the layout for the players; nothing is drawn
    // when the players have no screens, the dialog is cancelled, no point is
    // given or a template cannot be read.
    void DrawScreenRows(const std::vector<CDevice>& players, const std::vector<CDevice>& devices,
                        const CTopologyMap& topology, std::vector<std::wstring>& reportLines);
    // Each player's loops that hold screens, with the screens in loop order.
    static CScreenLoops CollectScreenLoops(const std::vector<CDevice>& players, const std::vector<CDevice>& devices);
    // A loop is merged when one of its screens begins a merged pair.
    static void CollectMergedLoops(const CScreenLoops& screenLoops, const CMergedScreens& mergedScreens,
                                   std::map<CDeviceLoop, bool>& mergedFlags);
    // The modules of a row: the index of each module's (first) screen and
    // the module's kind (CScreenModule); a merged pair takes two screens.
    struct RowModule {
        std::size_t screen;
        int kind;
        bool operator==(const RowModule&) const = default;
    };
    static std::vector<RowModule> GetRowModules(const std::vector<CDevice>& screens, bool mergedRow,
                                                const CMergedScreens& mergedScreens);

    // The copies of PIS.dwg and of a kind's module template at the point;
    // false when the template cannot be read.
    bool InsertTemplate(const cad::Point3d& point, cad::ObjectIdArray& ids);
    bool InsertScreenModule(int kind, const cad::Point3d& point, cad::ObjectIdArray& ids);
    // A cable label at the point listing the cables of the text.
    void AddCableTextLabel(const cad::Point3d& point, const std::wstring& cableText,
                           const std::wstring& subSystemName, double length);

private:
    struct PlayerBus;

    // Reads the main template and the module templates the rows need, once
    // for the whole drawing; says which one is missing.
    bool LoadTemplates(const std::vector<CDevice>& players, const CScreenLoops& screenLoops,
                       const std::map<CDeviceLoop, bool>& mergedFlags, const CMergedScreens& mergedScreens);
    bool LoadTemplate(int kind);
    static std::wstring TemplateFileName(int kind);
    void DrawRow(const CDevice& player, const std::vector<CDevice>& screens, bool merged, cad::Point3d origin,
                 const CMergedScreens& mergedScreens, const CTopologyMap& topology,
                 std::vector<std::wstring>& reportLines, PlayerBus& bus, PlayerBus& uplink);
    void FillModule(const CScreenModule& module, const CDevice& screen, const CDevice* pSecondScreen,
                    const std::wstring& subSystemName);
    void DrawChains(const CScreenModule& previous, const CScreenModule& module, const std::wstring& subSystemName,
                    double length);
    void DrawBus(const cad::Point3d& start, const PlayerBus& bus, double baseDistance, double step);

    std::vector<std::wstring> m_cableTexts;
    // Templates by kind (0 the main template), read once per run.
    std::map<int, std::unique_ptr<cad::Database>> m_templates;
};
