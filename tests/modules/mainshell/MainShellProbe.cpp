// A test module over the main module's pieces that no command of the system
// reaches: the feeder-line jig, the menu switch of the module's folder, the
// loaded-module test and the subway access-control quantity dialog (dialog 336 of the floor-plan
// module's resources). Their sources are built in, as the modules build
// them. Commands print "[mainshell] ..." lines for the end-to-end tests.

#include "main/shell/CAddMenuConfig.h"
#include "main/shell/CDrawFeederJig.h"
#include "main/shell/CLoadedModuleUtil.h"

#include "plan/library/CSubwayMenJinGcslDlg.h"

#include "CommandModuleEntry.h"

#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

#include <string>
#include <vector>

namespace {

const wchar_t* const kGroup = L"MAINSHELLPROBE";

// Start, end and direction asked for; the corners, or "cancelled".
void DragFeeder()
{
    cad::Point3d start, end;
    int direction = 0;
    if (cad::getPoint(nullptr, L"\n起点: ", start) != cad::rt::normal ||
        cad::getPoint(nullptr, L"\n终点: ", end) != cad::rt::normal ||
        cad::getInt(L"\n方向: ", direction) != cad::rt::normal)
        return;
    CDrawFeederJig jig;
    cad::Point2d middle1(-1, -1), middle2(-1, -1);
    if (jig.DoIt({start.x, start.y}, {end.x, end.y}, direction, middle1, middle2))
        cad::print(L"\n[mainshell] feeder %g,%g %g,%g\n", middle1.x, middle1.y, middle2.x, middle2.y);
    else
        cad::print(L"\n[mainshell] feeder cancelled, corners %g,%g %g,%g\n", middle1.x, middle1.y, middle2.x,
                   middle2.y);
}

void ShowAddMenu()
{
    const bool before = CAddMenuConfig::IsAddMenu();
    CAddMenuConfig::Load();
    cad::print(L"\n[mainshell] add menu %d before load, %d after\n", before ? 1 : 0,
               CAddMenuConfig::IsAddMenu() ? 1 : 0);
}

// A module file name asked for; whether it is loaded.
void AskLoaded()
{
    std::wstring name;
    if (cad::getString(false, L"\n模块文件: ", name) != cad::rt::normal)
        return;
    cad::print(L"\n[mainshell] loaded %s %d\n", name.c_str(), CLoadedModuleUtil::IsLoaded(name) ? 1 : 0);
}

void EditMenJinQuantities()
{
    std::vector<CGcslItem> lines(2);
    lines[0].m_strName = L"读卡器";
    lines[0].m_strUnit = L"个";
    lines[0].m_dQuantity = 2;
    lines[0].m_strSubSystemName = L"门禁";
    lines[0].m_strMaterialType = L"设备";
    lines[1].m_strName = L"门禁线缆";
    lines[1].m_strUnit = L"米";
    lines[1].m_dQuantity = 12.5;
    cad::ResourceScope resources(L"OstrelWeakCurrentPlane_x64");
    CSubwayMenJinGcslDlg dialog;
    dialog.SetItems(lines);
    const int result = dialog.doModal();
    dialog.GetItems(lines);
    cad::print(L"\n[mainshell] menjin %s", result == cad::Dialog::kOk ? L"ok" : L"cancel");
    for (const CGcslItem& line : lines)
        cad::print(L"\n[mainshell] line %s|%s|%s|%g|%s|%s|%s", line.m_strName.c_str(), line.m_strSpec.c_str(),
                   line.m_strUnit.c_str(), line.m_dQuantity, line.m_strRemark.c_str(),
                   line.m_strSubSystemName.c_str(), line.m_strMaterialType.c_str());
    cad::print(L"\n");
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(
        message, appId, kGroup,
        {{L"FEEDERLINE", DragFeeder}, {L"ADDMENUCONFIG", ShowAddMenu}, {L"ISLOADED", AskLoaded}, {L"MENJINGCSL", EditMenJinQuantities}});
}

CAD_DEFINE_API_VERSION()
