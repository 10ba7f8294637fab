// A test module over the application common library's configuration
// records, linked as the system's modules link the library (its own copy):
// user nodes, the module lists and BAS configurations of module boxes, the
// layer configuration and the option text style. Commands print
// "[appconfig] ..." lines for the end-to-end tests to read.

#include "appcommon/CEntityUtility.h"
#include "appcommon/CLayerManager.h"
#include "appcommon/CMkUtil.h"
#include "appcommon/CMkxConfigUtil.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/CUserNodeUtil.h"

#include "CommandModuleEntry.h"

#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"

#include <map>
#include <string>
#include <vector>

namespace {

const wchar_t* const kGroup = L"APPCONFIGPROBE";

// Marks every entity picked until Enter as a user node.
void MarkNodes()
{
    int marked = 0;
    cad::ObjectId id;
    while (CEntityUtility::PickEntityId(L"\n选择节点: ", id)) {
        CUserNodeUtil::SetUserNodeXDataById(id, 1);
        ++marked;
    }
    cad::print(L"\n[appconfig] marked %d\n", marked);
}

void ListNodes()
{
    const std::map<std::wstring, cad::Point3d> nodes = CUserNodeUtil::GetAllUserNodes();
    for (const auto& [number, position] : nodes)
        cad::print(L"\n[appconfig] node %s at %.1f,%.1f", number.c_str(), position.x, position.y);
    cad::print(L"\n[appconfig] %d nodes\n", static_cast<int>(nodes.size()));
}

// The module list and BAS configuration a box dialog would write.
void WriteBox()
{
    cad::ObjectId id;
    if (!CEntityUtility::PickEntityId(L"\n选择模块箱: ", id))
        return;
    CMkUtil::SetModuleListById(id, {{L"", {4, 2}, 3}, {L"输入模块", {}, 1}, {L"IO", {8, 8, 2}, 40000}});
    const bool written = CMkxConfigUtil::SetModuleConfigById(id, {{L"OB16", 1}, {L"IB16", 2}, {L"ib16", 5}});
    cad::print(L"\n[appconfig] box written %s\n", written ? L"yes" : L"no");
}

void ReadBox()
{
    cad::ObjectId id;
    if (!CEntityUtility::PickEntityId(L"\n选择模块箱: ", id))
        return;
    std::vector<CMk> modules;
    std::map<std::wstring, int> config;
    const bool hasModules = CMkUtil::GetModuleListById(id, modules);
    const bool hasConfig = CMkxConfigUtil::GetModuleConfigById(id, config);
    cad::print(L"\n[appconfig] modules %s, configuration %s", hasModules ? L"yes" : L"no", hasConfig ? L"yes" : L"no");
    for (const CMk& module : modules) {
        std::wstring ports;
        for (std::int32_t count : module.portCounts)
            ports += L" " + std::to_wstring(count);
        cad::print(L"\n[appconfig] module '%s' ports%s x%d", module.name.c_str(), ports.c_str(), module.quantity);
    }
    for (const auto& [type, count] : config)
        cad::print(L"\n[appconfig] bas %s=%d", type.c_str(), count);
    cad::print(L"\n");
}

// The tray layer and the drawings' text style, as the drawing commands ask
// for them.
void LayerAndStyle()
{
    const CLayerInfo tray = CLayerManager::GetInstance()->GetLayerInfo(L"桥架", true, cad::workingDatabase());
    const bool styled = !COptionUtil::GetTextStyleId(L"弱电文字").isNull();
    cad::print(L"\n[appconfig] layer %s colour %d, style %s\n", tray.m_strLayerName.c_str(), tray.m_nColorIndex,
               styled ? L"ok" : L"failed");
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kGroup,
                                     {{L"ACNODEMARK", MarkNodes},
                                      {L"ACNODELIST", ListNodes},
                                      {L"ACBOXWRITE", WriteBox},
                                      {L"ACBOXREAD", ReadBox},
                                      {L"ACLAYER", LayerAndStyle}});
}

CAD_DEFINE_API_VERSION()
