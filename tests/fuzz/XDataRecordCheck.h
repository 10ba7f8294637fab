#pragma once

#include "fuzz/GroupText.h"

#include "appcommon/CCommonUtil.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/CMk.h"
#include "appcommon/CMkUtil.h"
#include "appcommon/CMkxConfigUtil.h"
#include "appcommon/CUserNodeUtil.h"
#include "appcommon/projectdb/CDevicePropertyUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "host/base/DxfCode.h"
#include "host/base/ResBuf.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Line.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What every reader of the application's XData records must hold for any
// list of items, shared by the fuzz target and the test that replays the
// inputs it found: no crash, no hang and no allocation beyond the items
// (the fuzzer's limits catch those), nothing read that the items do not
// hold, and a record read, written back and read again gives the same.
//
// Input: groups as a drawing file holds extended data, typed as in
// GroupText.h; groups of codes other than 1000 to 1071, and application
// names (1001), are passed over. The items are put on an entity under each
// application in turn.
namespace xdatafuzz {

// The groups of the bytes that XData holds: codes 1000 to 1071, but no
// application name, which would start another application's block.
inline cad::ResBuf parseItems(std::string_view bytes)
{
    cad::ResBuf items;
    for (const cad::TypedValue& group : grouptext::parseGroups(bytes))
        if (group.code() >= 1000 && group.code() <= 1071 && group.code() != cad::dxf::kRegAppName)
            items.append(group);
    return items;
}

// A drawing with one entity that carries the items under each application.
class RecordHolder {
public:
    RecordHolder() : db_(std::make_unique<cad::Database>())
    {
        cad::setWorkingDatabase(db_.get());
        auto* line = new cad::Line(cad::Point3d(0, 0, 0), cad::Point3d(1, 0, 0));
        cad::ObjectGuard<cad::BlockTableRecord> space(db_->modelSpaceId(), cad::OpenMode::forWrite);
        space->appendEntity(id_, line);
        line->close();
    }
    ~RecordHolder() { cad::setWorkingDatabase(nullptr); }
    RecordHolder(const RecordHolder&) = delete;
    RecordHolder& operator=(const RecordHolder&) = delete;

    cad::ObjectId id() const { return id_; }

    // False when the host refuses the items as the application's block.
    bool put(const wchar_t* appName, const cad::ResBuf& items)
    {
        CXDataUtil::RegApp(db_.get(), appName);
        cad::ResBuf block{cad::TypedValue(cad::dxf::kRegAppName, appName)};
        for (const cad::TypedValue& item : items)
            block.append(item);
        cad::ObjectGuard<cad::Entity> entity(id_, cad::OpenMode::forWrite);
        return entity && entity->setXData(block) == cad::Status::ok;
    }

private:
    std::unique_ptr<cad::Database> db_;
    cad::ObjectId id_;
};

inline bool sameModules(const std::vector<CMk>& a, const std::vector<CMk>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].portCounts != b[i].portCounts || a[i].quantity != b[i].quantity)
            return false;
    return true;
}

inline bool sameProperties(const std::vector<CDeviceProperty>& a, const std::vector<CDeviceProperty>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].DataType != b[i].DataType || a[i].PropertyValue != b[i].PropertyValue)
            return false;
    return true;
}

inline std::string moduleListFault(RecordHolder& holder, std::size_t itemCount)
{
    std::vector<CMk> read, again;
    CMkUtil::GetModuleListById(holder.id(), read);
    std::size_t portCounts = 0;
    for (const CMk& module : read)
        portCounts += module.portCounts.size();
    if (read.size() + portCounts > itemCount)
        return "Mk_App: more modules and port counts than the record has items";
    CMkUtil::SetModuleListById(holder.id(), read);
    CMkUtil::GetModuleListById(holder.id(), again);
    return sameModules(read, again) ? std::string() : "Mk_App: the module list written back reads otherwise";
}

inline std::string moduleConfigFault(RecordHolder& holder, std::size_t itemCount)
{
    std::map<std::wstring, int> read, again;
    CMkxConfigUtil::GetModuleConfigById(holder.id(), read);
    if (read.size() > itemCount)
        return "BAS_MKXPZ_App: more entries than the record has items";
    CMkxConfigUtil::SetModuleConfigById(holder.id(), read);
    CMkxConfigUtil::GetModuleConfigById(holder.id(), again);
    return read == again ? std::string() : "BAS_MKXPZ_App: the entries written back read otherwise";
}

inline std::vector<CDeviceProperty> readProperties(const RecordHolder& holder)
{
    std::vector<CDeviceProperty> properties;
    cad::ObjectGuard<cad::DbObject> object(holder.id(), cad::OpenMode::forRead);
    CDevicePropertyUtil::ReadPropertiesFromXData(object.object(), properties);
    return properties;
}

inline std::string propertiesFault(RecordHolder& holder, std::size_t itemCount)
{
    const std::vector<CDeviceProperty> read = readProperties(holder);
    if (read.size() > itemCount)
        return "Device_Property_App: more properties than the record has items";
    {
        cad::ObjectGuard<cad::DbObject> object(holder.id(), cad::OpenMode::forWrite);
        CDevicePropertyUtil::WritePropertiesToXData(object.object(), read);
    }
    return sameProperties(read, readProperties(holder)) ? std::string()
                                                         : "Device_Property_App: the properties written back read otherwise";
}

inline std::string quantitiesFault(RecordHolder& holder, std::size_t itemCount)
{
    std::vector<CGcslItem> read, again;
    CGcslXDataUtil::GetGcslItems(holder.id(), read);
    if (read.size() > itemCount)
        return "Gcsl_App: more lines than the record has items";
    CGcslXDataUtil::SetGcslItems(holder.id(), read);
    CGcslXDataUtil::GetGcslItems(holder.id(), again);
    return read == again ? std::string() : "Gcsl_App: the lines written back read otherwise";
}

// The readers without counts: they take what is there and never fail.
inline void readFixedRecords(RecordHolder& holder)
{
    cad::ObjectGuard<cad::Entity> entity(holder.id(), cad::OpenMode::forRead);
    CDevice device;
    CDeviceUtil::GetDeviceXData(entity.object(), device);
    cad::Handle handle;
    CDeviceUtil::GetNumberTextHandle(entity.object(), handle);
    CUserNodeUtil::IsUserNode(entity.object());
    CCommonUtil::GetXDataInt16(entity.object(), L"UserNodeXData");
    CXDataUtil::GetEntityHandle(entity.object(), L"cable_App", handle);
    int number = 0;
    CXDataUtil::GetInt(entity.object(), L"cable_App", number);
    std::wstring text;
    CXDataUtil::GetString(entity.object(), L"cable_App", text);
}

// "" when every reader holds for the items of the bytes.
inline std::string xdataRecordFault(std::string_view bytes)
{
    const cad::ResBuf items = parseItems(bytes);
    RecordHolder holder;
    struct Reader {
        const wchar_t* appName;
        std::string (*fault)(RecordHolder&, std::size_t);
    };
    for (const Reader& reader : {Reader{L"Mk_App", moduleListFault}, Reader{L"BAS_MKXPZ_App", moduleConfigFault},
                                 Reader{L"Device_Property_App", propertiesFault},
                                 Reader{CGcslXDataUtil::GetAppName(), quantitiesFault}}) {
        if (!holder.put(reader.appName, items))
            continue;
        if (std::string fault = reader.fault(holder, items.size()); !fault.empty())
            return fault;
    }
    for (const wchar_t* appName : {CDeviceUtil::kDeviceAppName, CDeviceUtil::kNumberTextAppName, L"UserNodeXData",
                                   L"cable_App"})
        if (holder.put(appName, items))
            readFixedRecords(holder);
    return std::string();
}

} // namespace xdatafuzz
