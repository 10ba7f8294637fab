/*
 * Draws the passenger-information screen rows in one interactive run. Execute checks the scale and
 * loads the topology, the cable cache and the station model, then DrawScreenRows gathers the
 * loops, asks its questions and leaves the geometry to CZHXSSubwayLayout. Each check or question
 * can end the run by an early return, and the pen is created only after the last of them, so a
 * cancelled run draws no rows. The answers travel in one Setting, which serves both the choice of
 * templates and the drawing.
 */
#include "main/railsys/CZHXSSubwaySystemDrawingCmd.h"

#include "main/railsys/CScreenTemplates.h"
#include "main/railsys/CStationDrawingFrame.h"
#include "main/railsys/CZHXSSubwayLayout.h"
#include "main/sysdwg/CGcslCatalogRun.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"

#include "host/platform/Format.h"
#include "host/ui/ResourceScope.h"

namespace {

// The cable texts and merged pairs of the screen-merge dialog; false when
// it was not confirmed.
bool ZhxsAskCablesAndPairs(const CScreenLoops& screenLoops, const std::vector<CDevice>& devices,
                           CZHXSSubwayLayout::Setting& setting)
{
    // Declared before the dialog, so it is still in force while the dialog is built, shown and
    // destroyed.
    cad::ResourceScope resources(cad::thisModuleResources());
    CSelectMergerScreenDlg dialog(nullptr, ThisModuleInstance());
    dialog.SetScreenLoops(screenLoops);
    dialog.SetDevices(devices);
    if (dialog.doModal() != cad::Dialog::kOk)
        return false;
    dialog.GetResult(setting.cableTexts, setting.mergedScreens);
    // Brings the list to exactly the eight texts that Setting requires, whatever the dialog gave:
    // five texts become eight with the last three empty, and a ninth would be cut off.
    setting.cableTexts.resize(CZHXSSubwayLayout::kCableCount);
    return true;
}

} // namespace

CZHXSSubwaySystemDrawingCmd::CZHXSSubwaySystemDrawingCmd() = default;

CZHXSSubwaySystemDrawingCmd::~CZHXSSubwaySystemDrawingCmd() = default;

void CZHXSSubwaySystemDrawingCmd::Execute()
{
    int nDrawingScale = 0;
    if (!CSystemDrawingPreamble::ReadDrawingScale(nDrawingScale, CStationDrawingFrame::kScaleMessageA))
        return;
    CStationDrawingFrame::CreateLayer(CZHXSSubwayLayout::kLayer);
    if (!CSystemDrawingPreamble::LoadTopology())
        return;
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    // The labels name each cable by its catalogue row: without the cache
    // every label would ask for it again.
    CCableDbUtil::RefreshCableCache();
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    std::vector<std::wstring> reportLines;
    DrawScreenRows(CZHXSSubwayLayout::GetPlayers(model), model, topology, reportLines);
    // Also reached when DrawScreenRows stopped early; the list is then still empty, because only
    // the layout's Draw is given it to fill.
    CStationDrawingFrame::SaveReport(reportLines);
}

void CZHXSSubwaySystemDrawingCmd::DrawScreenRows(const std::vector<CDevice>& players, const CStationModel& model,
                                                 const CTopologyMap& topology,
                                                 std::vector<std::wstring>& reportLines) const
{
    // Every device drawn asks the catalogue for its quantity item.
    CGcslCatalogRun catalog;
    // The layout keeps references to the model and the catalogue run, so both must outlive it; the
    // run is therefore declared first.
    const CZHXSSubwayLayout layout(model, catalog);
    const CScreenLoops screenLoops = layout.CollectScreenLoops(players);
    if (screenLoops.empty()) {
        CRefusalUtil::Print(L"\n没有找到系统图设备", L"no system drawing was made: the plan holds no screen loop");
        return;
    }
    // The empty members are the cable texts, the merged pairs and the merged flags. The dialog
    // fills the first two, and the flags are worked out from the pairs afterwards.
    CZHXSSubwayLayout::Setting setting{
        CStationDrawingFrame::WorkingStyle(CZHXSSubwayLayout::kLayer, CZHXSSubwayLayout::kTextHeight), {}, {}, {}};
    if (!ZhxsAskCablesAndPairs(screenLoops, model.GetDevices(), setting))
        return;
    // Must follow the dialog, which supplies the pairs, and precede GetTemplateKinds and Draw,
    // which both receive the flags through the setting.
    CollectMergedLoops(screenLoops, setting.mergedScreens, setting.mergedFlags);
    cad::Point3d origin;
    if (!CStationDrawingFrame::AskInsertionPoint(origin))
        return;
    CScreenTemplates templates(CStationDrawingFrame::TemplateFolder(CZHXSSubwayLayout::kTemplateSubFolder));
    // Only the kinds these rows need are loaded. The result names a template that was not found
    // and is empty on success; it is tested before a pen exists, so a refusal leaves no half-made
    // drawing.
    const std::wstring missing = templates.Load(CZHXSSubwayLayout::GetTemplateKinds(players, screenLoops, setting));
    if (!missing.empty()) {
        CRefusalUtil::ShowBox(cad::format(L"模版文件\"%s\"缺失,请确认.", missing.c_str()),
                              L"no system drawing was made: the template " + missing + L" does not exist");
        return;
    }
    CDatabasePen pen;
    const std::vector<std::wstring> lonePairStarts =
        layout.Draw(players, screenLoops, origin, setting, templates, topology, reportLines, pen);
    // The templates must outlive this call. They are declared before the pen, so they are also
    // destroyed after it; keep that order.
    pen.Post();
    // The drawing stands, but a pair asked for was not merged.
    for (const std::wstring& number : lonePairStarts)
        CRefusalUtil::Print(cad::format(L"\n屏幕\"%s\"是回路的最后一个屏幕, 不能合并.", number.c_str()),
                            L"the screens from " + number + L" were not merged: it is the last screen of its loop");
}

bool CZHXSSubwaySystemDrawingCmd::InsertScreenModule(int kind, const cad::Point3d& point, cad::ObjectIdArray& ids) const
{
    CScreenTemplates templates(CStationDrawingFrame::TemplateFolder(CZHXSSubwayLayout::kTemplateSubFolder));
    templates.Load({kind});
    return templates.Insert(kind, point, ids);
}

bool CZHXSSubwaySystemDrawingCmd::InsertTemplate(const cad::Point3d& point, cad::ObjectIdArray& ids) const
{
    // The main template is one more kind to CScreenTemplates, so the same path loads and copies
    // it.
    return InsertScreenModule(CScreenTemplates::kMainTemplate, point, ids);
}

void CZHXSSubwaySystemDrawingCmd::CollectMergedLoops(const CScreenLoops& screenLoops,
                                                     const CMergedScreens& mergedScreens,
                                                     std::map<CDeviceLoop, bool>& mergedFlags)
{
    CZHXSSubwayLayout::CollectMergedLoops(screenLoops, mergedScreens, mergedFlags);
}

void CZHXSSubwaySystemDrawingCmd::AddCableTextLabel(const cad::Point3d& point, const std::wstring& cableText,
                                                    const std::wstring& subSystemName, double length)
{
    // The label gets a pen of its own, posted before returning, whereas the rows of a full drawing
    // share one pen and one posting.
    CDatabasePen pen;
    CZHXSSubwayLayout::AddCableTextLabel(
        point, cableText, subSystemName, length,
        CStationDrawingFrame::WorkingStyle(CZHXSSubwayLayout::kLayer, CZHXSSubwayLayout::kTextHeight), pen);
    pen.Post();
}
