// A test module over the application common library alone: it reaches the
// device entities through the access the entity module attaches to their
// class, so it works on them only while that module is loaded. Commands
// print "[devicelinks] ..." lines for the end-to-end tests to read.

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CFasUtil.h"

#include "CommandModuleEntry.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/platform/CommandLineOutput.h"

#include <string>
#include <vector>

namespace {

const wchar_t* const kGroup = L"DEVICELINKSPROBE";

// The model-space entities of the class, in drawing order.
cad::ObjectIdArray EntitiesOf(const cad::RxClass* pClass)
{
    cad::ObjectIdArray found;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        const cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity && entity->isKindOf(pClass))
            found.push_back(id);
    }
    return found;
}

// The device the i-th block reference stands for.
CDevice CatalogDevice(int i)
{
    CDevice device;
    device.DeviceCatalog = L"火灾报警";
    device.Name = L"感烟探测器" + std::to_wstring(i + 1);
    device.MaterialName = L"点型感烟火灾探测器";
    device.Elevation = 2.75 + i;
    device.Spec = L"JTY-GD-G3";
    device.Unit = L"只";
    device.Remark = L"吸顶";
    device.number = CDeviceNumber(L"YG", 40000 + i, 5, L"a");
    device.DeviceTypeID = 12;
    device.SubSystemID = 1;
    return device;
}

// Device data on every block reference, each tied to the text of its place
// among the texts, which then shows the device's number.
void WriteXData()
{
    const cad::ObjectIdArray references = EntitiesOf(cad::BlockReference::desc());
    const cad::ObjectIdArray texts = EntitiesOf(cad::Text::desc());
    for (std::size_t i = 0; i < references.size(); ++i) {
        const CDevice device = CatalogDevice(static_cast<int>(i));
        CDeviceUtil::SetDeviceXDataById(references[i], device);
        if (i >= texts.size())
            continue;
        CDeviceUtil::SetNumberTextHandleById(references[i], texts[i].handle());
        const cad::ObjectGuard<cad::Entity> reference(references[i], cad::OpenMode::forRead);
        CDeviceUtil::SetNumberText(reference.object(), device.number.ToString());
    }
    cad::print(L"\n[devicelinks] xdata on %d references\n", static_cast<int>(references.size()));
}

void Clean()
{
    CFasUtil::CleanInvalidLinks();
    cad::print(L"\n");
}

std::wstring LinkText(const CDeviceLink& link)
{
    return link.childDeviceIdentity.ToString() + L"<" + link.parentDeviceIdentity.ToString() + L"/" +
           link.parentSubDeviceName + L"/" + std::to_wstring(link.sequence);
}

std::wstring LinksText(const std::vector<CDeviceLink>& links)
{
    std::wstring text;
    for (const CDeviceLink& link : links)
        text += L" " + LinkText(link);
    return text;
}

// What the drawing holds: the device data read back from every block
// reference, every device's links, and the system link list.
void List()
{
    for (const cad::ObjectId& id : EntitiesOf(cad::BlockReference::desc())) {
        CDevice device;
        cad::Handle text;
        if (!CDeviceUtil::GetDeviceXDataById(id, device))
            continue;
        const bool tied = CDeviceUtil::GetNumberTextHandleById(id, text);
        cad::print(L"\n[devicelinks] xdata %s: %s|%s|%s|%.2f|%s|%s|%s|%s|%d|%d|%s text %s\n",
                   id.handle().toString().c_str(), device.DeviceCatalog.c_str(), device.Name.c_str(),
                   device.MaterialName.c_str(), device.Elevation, device.Spec.c_str(), device.Unit.c_str(),
                   device.Remark.c_str(), device.number.prefix.c_str(), device.number.number,
                   device.number.digitCount, device.number.suffix.c_str(),
                   tied ? text.toString().c_str() : L"none");
    }
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    for (const CDevice& device : devices)
        cad::print(L"\n[devicelinks] device %s:%s\n", device.identity.ToString().c_str(),
                   LinksText(device.deviceLinks).c_str());
    std::vector<CDeviceLink> treeLinks, otherLinks;
    CFasUtil::CollectSystemLinks(devices, treeLinks, otherLinks);
    cad::print(L"\n[devicelinks] tree:%s\n", LinksText(treeLinks).c_str());
    cad::print(L"\n[devicelinks] other:%s\n", LinksText(otherLinks).c_str());
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kGroup,
                                     {{L"DLXDATA", WriteXData}, {L"DLCLEAN", Clean}, {L"DLLIST", List}});
}

CAD_DEFINE_API_VERSION()
