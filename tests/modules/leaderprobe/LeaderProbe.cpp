// A test module that makes leaders through the leader module's exports for
// the leader's end-to-end tests: PLEADER of any shape (the tip, the elbow,
// the shoulder's length and direction, the mark, the alignment, the text
// style and the lines above and below, each asked at the command line), and
// PLEADERADD through the creation utility.

#include "leader/CLeaderEntityUtil.h"
#include "leader/OstrelLeader.h"

#include "CommandModuleEntry.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/Database.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"

#include <string>
#include <vector>

namespace {

const wchar_t* const kGroup = L"LEADERPROBE";

// Lines until an empty answer.
std::vector<std::wstring> AskLines(const wchar_t* prompt)
{
    std::vector<std::wstring> lines;
    std::wstring line;
    while (cad::getString(true, prompt, line) == cad::rt::normal && !line.empty())
        lines.push_back(line);
    return lines;
}

// A style of that name, made when the drawing lacks it; null for no name.
cad::ObjectId AskTextStyle()
{
    std::wstring name;
    if (cad::getString(true, L"\nText style (Enter for none): ", name) != cad::rt::normal || name.empty())
        return {};
    return CTextStyleUtil::CreateIfNotExist(name, L"txt.shx", L"gbcbig.shx", 0.7, cad::workingDatabase());
}

void printMade(cad::ObjectId id) { cad::print(L"\n[leader] %s made\n", id.handle().toString().c_str()); }

void makeLeader()
{
    cad::Point3d tip, elbow;
    double length = 0.0, degrees = 0.0;
    int mark = 0, alignment = 0;
    if (cad::getPoint(nullptr, L"\nTip: ", tip) != cad::rt::normal ||
        cad::getPoint(&tip, L"\nElbow: ", elbow) != cad::rt::normal ||
        cad::getReal(L"\nShoulder length: ", length) != cad::rt::normal ||
        cad::getReal(L"\nShoulder direction (degrees): ", degrees) != cad::rt::normal ||
        cad::getInt(L"\nMark (0 arrow, 1 dot, 2 cross, 3 none): ", mark) != cad::rt::normal ||
        cad::getInt(L"\nAlignment (0 start, 1 middle, 2 terminal): ", alignment) != cad::rt::normal)
        return;
    const cad::ObjectId style = AskTextStyle();
    const std::vector<std::wstring> top = AskLines(L"\nLine above (Enter to end): ");
    const std::vector<std::wstring> bottom = AskLines(L"\nLine below (Enter to end): ");
    auto* leader = new OstrelLeader(tip, elbow, length, 3.5, 0.7, top, bottom);
    leader->SetRotation(degrees * CMathUtil::PI() / 180.0);
    leader->SetStartPointMark(static_cast<OstrelLeader::StartPointMark>(mark));
    leader->SetTextAlignment(static_cast<OstrelLeader::TextAlignment>(alignment));
    leader->SetTextStyle(style);
    printMade(CDwgDatabaseUtil::PostToModelSpace(leader));
}

void addLeader()
{
    std::wstring layer;
    if (cad::getString(true, L"\nLayer: ", layer) != cad::rt::normal)
        return;
    const std::vector<std::wstring> top = AskLines(L"\nLine above (Enter to end): ");
    const std::vector<std::wstring> bottom = AskLines(L"\nLine below (Enter to end): ");
    const cad::ObjectId id = CLeaderEntityUtil::Add(top, bottom, 3.5, 0.7, cad::ObjectId(), layer.c_str());
    if (id.isNull())
        cad::print(L"\n[leader] none made\n");
    else
        printMade(id);
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kGroup, {{L"PLEADER", makeLeader}, {L"PLEADERADD", addLeader}});
}

CAD_DEFINE_API_VERSION()
