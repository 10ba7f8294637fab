/*
 * Strips a typed verb from the names of one kind of library item and writes the names back.
 * Execute asks for the verb and the kind, then calls one of four cleaners, which read the items,
 * shorten the names through WithoutVerb and update the rows one by one. Devices differ from the
 * rest: their material name is rebuilt as well.
 */
#include "plan/library/CClearDbCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "appcommon/projectdb/CBridgeDbUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "appcommon/projectdb/CPipeDbUtil.h"

#include "common/drawing/CGetInputUtil.h"

#include "host/platform/CommandLineOutput.h"

#include <vector>

namespace {

// Writes back each item it is given, changed or not, through the update function of its kind. A
// caller that wants unchanged rows left alone must filter the list first, as CleanCables does.
template <class Item>
void StoreWithoutVerb(std::vector<Item>& items, const std::wstring& strVerb, bool (*updateName)(const Item&))
{
    for (Item& item : items) {
        item.Name = CClearDbCmd::WithoutVerb(item.Name, strVerb);
        updateName(item);
    }
}

} // namespace

std::wstring CClearDbCmd::WithoutVerb(const std::wstring& strName, const std::wstring& strVerb)
{
    // An empty verb matches at any position without moving start, so the loop below would never
    // end.
    if (strVerb.empty())
        return strName;
    std::size_t start = 0;
    // For 新设新设桥架 and the verb 新设, start goes 0, 2, 4 and 桥架 remains. A name made up of the verb
    // alone becomes empty.
    while (strName.compare(start, strVerb.size(), strVerb) == 0)
        start += strVerb.size();
    return strName.substr(start);
}

void CClearDbCmd::CleanDevices(const std::wstring& strVerb)
{
    std::vector<CDevice> devices;
    CDeviceDbUtil::GetDevices(true, false, 0, devices);
    for (CDevice& device : devices) {
        // A device is skipped only if its name lacks the verb and its material name already begins
        // with an install verb. One with a bare material name is therefore processed too, just to
        // gain the prefix.
        if (!device.Name.starts_with(strVerb) &&
            (device.MaterialName.starts_with(L"新设") || device.MaterialName.starts_with(L"安装")))
            continue;
        device.Name = WithoutVerb(device.Name, strVerb);
        // The prefix is 新设 whatever verb was typed: with 安装, the name 安装摄像机 becomes 摄像机 and the
        // material name 新设摄像机.
        device.MaterialName = L"新设" + device.Name;
        CDeviceDbUtil::UpdateDeviceName(device);
    }
}

void CClearDbCmd::CleanCables(const std::wstring& strVerb)
{
    std::vector<CCable> cables;
    CCableDbUtil::GetCables(true, cables);
    // A cable's name without the verb is not written again.
    std::erase_if(cables, [&strVerb](const CCable& cable) { return !cable.Name.starts_with(strVerb); });
    StoreWithoutVerb(cables, strVerb, &CCableDbUtil::UpdateCableName);
}

void CClearDbCmd::CleanBridges(const std::wstring& strVerb)
{
    std::vector<CBridge> bridges;
    CBridgeDbUtil::GetBridges(true, bridges);
    StoreWithoutVerb(bridges, strVerb, &CBridgeDbUtil::UpdateBridgeName);
}

void CClearDbCmd::CleanPipes(const std::wstring& strVerb)
{
    std::vector<CPipe> pipes;
    CPipeDbUtil::GetPipes(true, pipes);
    StoreWithoutVerb(pipes, strVerb, &CPipeDbUtil::UpdatePipeName);
}

void CClearDbCmd::Execute()
{
    std::wstring strVerb;
    if (!CGetInputUtil::GetString(L"\n请输入弱电项需要处理的动词", L"新设", strVerb))
        return;
    int index = 0;
    if (!CGetInputUtil::GetKeyword(L"\n选择需要清理的DB:(设备[D]/线缆[C]/线槽[B]/防护[P]/其他[O])", L"D C B P O", L"D", 0,
                                   index))
        return;
    // The index is the position in the keyword list "D C B P O", so the cases must keep that
    // order; O, at 4, falls to the default.
    switch (index) {
    case 0:
        CleanDevices(strVerb);
        break;
    case 1:
        CleanCables(strVerb);
        break;
    case 2:
        CleanBridges(strVerb);
        break;
    case 3:
        CleanPipes(strVerb);
        break;
    default:
        cad::printToCommandLine(L"\n无须调整,没有名称,只有工程名称.");
        break;
    }
}

void RunDBClean() { RunPlanCommand<CClearDbCmd>(); }
