#pragma once

#include "main/railsys/CScreenModule.h"
#include "main/railsys/CStationDrawingFrame.h"
#include "main/sysdwg/CSelectMergerScreenDlg.h"

#include "host/geometry/Point3d.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CDrawingPen;
class CGcslCatalogRun;
class CScreenTemplates;
class CStationModel;
class CTopologyMap;

// The passenger-information screens of a metro station, drawn with a pen.
// The head-end template PIS.dwg is copied in and every loop of the playback controllers
// (2510) becomes a row of screen modules to its right, one module per screen
// or per merged pair, joined along the row by three cable chains and to the
// player's point and the uplink point by bus lines.
class CZHXSSubwayLayout {
public:
    static constexpr int kPlayerType = 2510;
    static constexpr const wchar_t* kLayer = L"地铁综合显示系统图";
    static constexpr double kTextHeight = 250.0;
    static constexpr const wchar_t* kTemplateSubFolder = L"PIS\\";
    // The cable texts of the screen-merge dialog, cable 1 to cable 8.
    static constexpr std::size_t kCableCount = 8;

    // The modules of a row: the index of each module's (first) screen and
    // the module's kind (CScreenModule); a merged pair takes two screens.
    struct RowModule {
        std::size_t screen;
        int kind;
        bool operator==(const RowModule&) const = default;
    };

    // What the drawing is made with besides the devices.
    struct Setting {
        CStationDrawingFrame::Style style;
        // kCableCount texts.
        std::vector<std::wstring> cableTexts;
        CMergedScreens mergedScreens;
        std::map<CDeviceLoop, bool> mergedFlags;
    };

    // The quantities of the devices drawn come from the catalogue run.
    CZHXSSubwayLayout(const CStationModel& model, CGcslCatalogRun& catalog);

    // The top-level devices of the player type, in model order.
    static std::vector<CDevice> GetPlayers(const CStationModel& model);
    // Each player's loops that hold screens, with the screens in loop order.
    CScreenLoops CollectScreenLoops(const std::vector<CDevice>& players) const;
    // A loop is merged when one of its screens begins a merged pair.
    static void CollectMergedLoops(const CScreenLoops& screenLoops, const CMergedScreens& mergedScreens,
                                   std::map<CDeviceLoop, bool>& mergedFlags);
    static std::vector<RowModule> GetRowModules(const std::vector<CDevice>& screens, bool mergedRow,
                                                const CMergedScreens& mergedScreens);
    // The main template and the module kinds the rows need.
    static std::set<int> GetTemplateKinds(const std::vector<CDevice>& players, const CScreenLoops& screenLoops,
                                          const Setting& setting);
    // The main template at the point and the rows of every player; the
    // templates hold every kind the rows need and outlive the pen's posting.
    // The templates' marker circles are dropped from the copies. Answers the
    // numbers of the screens that begin a pair at the end of their loop,
    // drawn alone.
    std::vector<std::wstring> Draw(const std::vector<CDevice>& players, const CScreenLoops& screenLoops,
                                   const cad::Point3d& origin, const Setting& setting,
                                   const CScreenTemplates& templates, const CTopologyMap& topology,
                                   std::vector<std::wstring>& reportLines, CDrawingPen& pen) const;
    // The module template of the kind (CScreenModule) copied to the point at
    // scale 1, its marker circles dropped once read; a module without
    // entities when the template was not read.
    static CScreenModule InsertScreenModule(int kind, const cad::Point3d& point, const CScreenTemplates& templates,
                                            CDrawingPen& pen);
    // A cable label at the point listing the cables of the text.
    static void AddCableTextLabel(const cad::Point3d& point, const std::wstring& cableText,
                                  const std::wstring& subSystemName, double length,
                                  const CStationDrawingFrame::Style& style, CDrawingPen& pen);

private:
    struct PlayerBus;

    void DrawRow(const CDevice& player, const std::vector<CDevice>& screens, bool merged, cad::Point3d origin,
                 const Setting& setting, const CScreenTemplates& templates, const CTopologyMap& topology,
                 std::vector<std::wstring>& reportLines, std::vector<std::wstring>& lonePairStarts, PlayerBus& bus,
                 PlayerBus& uplink, CDrawingPen& pen) const;
    void FillModule(const CScreenModule& module, const CDevice& screen, const CDevice* pSecondScreen,
                    const std::wstring& subSystemName, const Setting& setting, CDrawingPen& pen) const;
    static void DrawChains(const CScreenModule& previous, const CScreenModule& module,
                           const std::wstring& subSystemName, double length, const Setting& setting,
                           CDrawingPen& pen);
    static void DrawBus(const cad::Point3d& start, const PlayerBus& bus, double baseDistance, double step,
                        const CStationDrawingFrame::Style& style, CDrawingPen& pen);

    const CStationModel& m_model;
    CGcslCatalogRun& m_catalog;
};
