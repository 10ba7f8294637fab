/*
 * Checks the extended data (XData) that CMkUtil and CMkxConfigUtil keep on a drawing entity, each
 * in a block under its own application name. A test either writes through the utility and compares
 * the raw items, or puts raw items on the entity and reads them through the utility, so layout and
 * parsing are checked apart from each other. These tests share one line entity, which SetUp adds
 * anew for each of them. The last tests need no entity: they check built-in module types, the
 * start values of the records and the types read from a project database.
 */
#include "appcommon/CBasMkUtil.h"
#include "appcommon/CMkUtil.h"
#include "appcommon/CMkxConfigUtil.h"
#include "appcommon/CPxjhbRow.h"

#include "common/drawing/DrawingTestFixture.h"
#include "appcommon/projectdb/SchemaDatabaseTest.h"

#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/database/LayerTableRecord.h"

#include "host/database/entities/Line.h"
#include "host/platform/Format.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A block's items as "code:value" texts, for readable comparisons.
std::vector<std::wstring> BoxXDataItems(cad::ObjectId id, const wchar_t* appName)
{
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forRead);
    std::vector<std::wstring> items;
    // An integer 4 under code 1071 becomes "1071:4". An entity without a block of this name gives
    // an empty list, which the locked-layer test relies on.
    for (const cad::TypedValue& item : object->xData(appName))
        items.push_back(cad::format(L"%d:", item.code()) +
                        (item.isText() ? item.asText() : std::to_wstring(item.asInt())));
    return items;
}

// Replaces the application's block on the entity by the items.
void PutBoxXData(cad::ObjectId id, std::initializer_list<cad::TypedValue> items)
{
    // Writes past the utilities, so the application name has to be registered by the test
    // beforehand.
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forWrite);
    // An ASSERT in a helper leaves only the helper; the calling test goes on after a failure here.
    ASSERT_EQ(object->setXData(cad::ResBuf(items)), cad::Status::ok);
}

// Puts the entity on a locked layer of its own.
void LockLayerOf(cad::ObjectId id)
{
    // The order matters: the entity is opened and moved while the layer is still unlocked, because
    // an entity on a locked layer no longer opens for write.
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    CLayerUtil::Add(L"锁定", 1, entity->database());
    entity->setLayer(L"锁定");
    cad::ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(L"锁定", entity->database()),
                                                  cad::OpenMode::forWrite);
    layer->setIsLocked(true);
}

} // namespace

// A module box on the plan of a drawing of its own.
class ModuleBoxRecordsTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        box_ = add(new cad::Line({0, 0, 0}, {100, 0, 0}));
    }
    cad::ObjectId box_;
};

// The three modules cover an empty name, an empty port list and a quantity of 40000, which is
// above the 32767 that a signed 16-bit item of code 1070 can hold and so needs code 1071.
TEST_F(ModuleBoxRecordsTest, ModuleListLayoutAndRoundTrip)
{
    const std::vector<CMk> modules = {{L"", {4, 2}, 3}, {L"输入模块", {}, 1}, {L"IO", {8, 8, 2}, 40000}};
    CMkUtil::SetModuleListById(box_, modules);
    // After the application name come the version 1 and the module count 3, then for each module
    // its name, the number of ports, the ports and the quantity. The first module {4, 2} x 3 is
    // therefore "", 2, 4, 2, 3.
    EXPECT_EQ(BoxXDataItems(box_, L"Mk_App"),
              (std::vector<std::wstring>{L"1001:Mk_App", L"1070:1", L"1071:3", L"1000:", L"1071:2", L"1071:4",
                                         L"1071:2", L"1071:3", L"1000:输入模块", L"1071:0", L"1071:1", L"1000:IO",
                                         L"1071:3", L"1071:8", L"1071:8", L"1071:2", L"1071:40000"}));

    // Starts with an entry that must be gone afterwards: reading replaces the list and does not
    // append to it.
    std::vector<CMk> read{{L"stale", {1}, 1}};
    ASSERT_TRUE(CMkUtil::GetModuleListById(box_, read));
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, modules[i].name);
        EXPECT_EQ(read[i].portCounts, modules[i].portCounts);
        EXPECT_EQ(read[i].quantity, modules[i].quantity);
    }

    // Writing again replaces the list.
    CMkUtil::SetModuleListById(box_, {});
    // An empty list still writes version and count 0. Reading such a block succeeds, whereas an
    // entity without a block gives false.
    EXPECT_EQ(BoxXDataItems(box_, L"Mk_App"), (std::vector<std::wstring>{L"1001:Mk_App", L"1070:1", L"1071:0"}));
    EXPECT_TRUE(CMkUtil::GetModuleListById(box_, read));
    EXPECT_TRUE(read.empty());
}

TEST_F(ModuleBoxRecordsTest, ModuleListReadingOfOtherAndDamagedRecords)
{
    std::vector<CMk> read{{L"stale", {1}, 1}};
    EXPECT_FALSE(CMkUtil::GetModuleListById(box_, read)); // no XData: cleared all the same
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(CMkUtil::GetModuleListById(cad::ObjectId(), read));

    CXDataUtil::RegApp(db(), L"Mk_App");
    // Another version: success, no modules.
    PutBoxXData(box_, {{1001, L"Mk_App"}, {1070, 2}, {1071, 1}, {1000, L"X"}, {1071, 0}, {1071, 1}});
    // The record is well formed apart from its version and holds one module, so the empty result
    // comes from the version alone.
    EXPECT_TRUE(CMkUtil::GetModuleListById(box_, read));
    EXPECT_TRUE(read.empty());

    // A missing version counts as 1; counts larger than the record give the
    // modules it holds, missing numbers 0, and never read past its end.
    PutBoxXData(box_, {{1001, L"Mk_App"}, {1071, 2000000000}, {1000, L"A"}, {1071, 2000000000}, {1071, 7}});
    // With no 1070 item the first number is taken as the module count. "A" is the name, the next
    // number its port count, and 7 the only port left; nothing remains for the quantity or for a
    // second module.
    ASSERT_TRUE(CMkUtil::GetModuleListById(box_, read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, L"A");
    EXPECT_EQ(read[0].portCounts, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(read[0].quantity, 0);

    // A count over items of another code ends at the first of them: nothing
    // is repeated for an item that cannot be taken.
    PutBoxXData(box_, {{1001, L"Mk_App"}, {1070, 1}, {1071, 2147483647}, {1000, L"A"}, {1071, 2147483647},
                       {1000, L"x"}, {1040, 1.5}});
    // After "A" and its port count comes a text, so no port and no quantity is taken and "x"
    // starts the second module. The real number 1.5 is neither a count nor a name, which ends the
    // list at two modules.
    ASSERT_TRUE(CMkUtil::GetModuleListById(box_, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, L"A");
    EXPECT_TRUE(read[0].portCounts.empty());
    EXPECT_EQ(read[1].name, L"x");
    EXPECT_TRUE(read[1].portCounts.empty());
}

TEST_F(ModuleBoxRecordsTest, BasConfigurationLayoutAndRoundTrip)
{
    // "IB16" and "ib16" are two entries, as names are compared with their case.
    const std::map<std::wstring, int> config = {{L"OB16", 1}, {L"IB16", 2}, {L"ib16", 5}};
    // The block holds the version 1, the number of pairs 3, and then a name and its number for
    // each pair. All numbers use code 1070 here, unlike the counts of the module list.
    EXPECT_TRUE(CMkxConfigUtil::SetModuleConfigById(box_, config));
    // Key order: upper case before lower case.
    EXPECT_EQ(BoxXDataItems(box_, L"BAS_MKXPZ_App"),
              (std::vector<std::wstring>{L"1001:BAS_MKXPZ_App", L"1070:1", L"1070:3", L"1000:IB16", L"1070:2",
                                         L"1000:OB16", L"1070:1", L"1000:ib16", L"1070:5"}));

    // Reading adds to the map: entries of the same name replaced, others kept.
    std::map<std::wstring, int> read = {{L"IB16", 9}, {L"OE4", 4}};
    // IB16 goes from 9 to the stored 2, OE4 keeps its 4, and the other two are added. A caller
    // that wants only the stored entries has to pass an empty map.
    ASSERT_TRUE(CMkxConfigUtil::GetModuleConfigById(box_, read));
    EXPECT_EQ(read, (std::map<std::wstring, int>{{L"IB16", 2}, {L"OB16", 1}, {L"OE4", 4}, {L"ib16", 5}}));

    EXPECT_TRUE(CMkxConfigUtil::SetModuleConfigById(box_, {}));
    EXPECT_EQ(BoxXDataItems(box_, L"BAS_MKXPZ_App"),
              (std::vector<std::wstring>{L"1001:BAS_MKXPZ_App", L"1070:1", L"1070:0"}));
    // Without this the entries of the previous read would stay, since a record of no pairs removes
    // nothing.
    read.clear();
    EXPECT_TRUE(CMkxConfigUtil::GetModuleConfigById(box_, read));
    EXPECT_TRUE(read.empty());
}

TEST_F(ModuleBoxRecordsTest, BasConfigurationOfOtherVersionsAndFailures)
{
    std::map<std::wstring, int> read = {{L"IB16", 9}};
    EXPECT_FALSE(CMkxConfigUtil::GetModuleConfigById(box_, read)); // no XData: the map as it was
    EXPECT_EQ(read.size(), 1u);

    CXDataUtil::RegApp(db(), L"BAS_MKXPZ_App");
    PutBoxXData(box_, {{1001, L"BAS_MKXPZ_App"}, {1070, 2}, {1070, 1}, {1000, L"OE4"}, {1070, 3}});
    // The pair OE4/3 is readable but belongs to version 2, so it is not merged; the call still
    // reports success.
    EXPECT_TRUE(CMkxConfigUtil::GetModuleConfigById(box_, read));
    EXPECT_EQ(read, (std::map<std::wstring, int>{{L"IB16", 9}}));

    // The host refuses the XData of an entity open for read.
    {
        // The inner block limits how long the entity is held open for read.
        cad::ObjectGuard<cad::DbObject> forRead(box_, cad::OpenMode::forRead);
        EXPECT_FALSE(CMkxConfigUtil::SetModuleConfig(forRead.object(), {{L"IE8", 1}}));
    }
    EXPECT_FALSE(CMkxConfigUtil::SetModuleConfigById(cad::ObjectId(), {{L"IE8", 1}}));
    // An entity on a locked layer does not open for write.
    const cad::ObjectId locked = add(new cad::Line({0, 0, 0}, {1, 0, 0}));
    // Locked only after the entity is in the drawing, so that the two writes below fail on opening
    // it.
    LockLayerOf(locked);
    EXPECT_FALSE(CMkxConfigUtil::SetModuleConfigById(locked, {{L"IE8", 1}}));
    CMkUtil::SetModuleListById(locked, {{L"A", {}, 1}});
    // The writing of the module list is judged by its effect alone: not even the application name
    // item may appear.
    EXPECT_TRUE(BoxXDataItems(locked, L"Mk_App").empty());
    EXPECT_TRUE(BoxXDataItems(locked, L"BAS_MKXPZ_App").empty());
}

TEST(CMkxConfigUtilTest, BuiltInTypesAppendTheirNames)
{
    std::map<std::wstring, int> channels = {{L"stale", 3}};
    std::vector<std::wstring> names;
    // The two outputs behave differently over repeated calls: the map is replaced, so "stale"
    // goes, while the names are appended and stand there twice after the second call.
    CMkxConfigUtil::GetModuleTypes(channels, names);
    CMkxConfigUtil::GetModuleTypes(channels, names);
    EXPECT_EQ(channels,
              (std::map<std::wstring, int>{{L"AB7006", 1}, {L"IB16", 16}, {L"OB16", 16}, {L"IE8", 8}, {L"OE4", 4}}));
    const std::vector<std::wstring> once = {L"AB7006", L"IB16", L"OB16", L"IE8", L"OE4"};
    // Must hold before the list is split at begin() + 5.
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(std::vector<std::wstring>(names.begin(), names.begin() + 5), once);
    EXPECT_EQ(std::vector<std::wstring>(names.begin() + 5, names.end()), once);
}

TEST(ModuleBoxRecordDefaultsTest, RecordsStartEmpty)
{
    const CMk module;
    EXPECT_TRUE(module.name.empty());
    EXPECT_TRUE(module.portCounts.empty());
    EXPECT_EQ(module.quantity, 0);

    const CBasModuleType type(L"IE8", 8);
    EXPECT_EQ(type.channelCount, 8);
    EXPECT_EQ(type.moduleCount, 0);

    CPxjhbRow row;
    EXPECT_EQ(row.count, 1);
    EXPECT_TRUE(row.HasNoParent());
    CDeviceLink link;
    link.parentSubDeviceName = L"回路1";
    // Assigning through the base reference copies only the CDeviceLink part, so the row takes over
    // the parent name and keeps its own count of 1.
    static_cast<CDeviceLink&>(row) = link;
    EXPECT_EQ(row.parentSubDeviceName, L"回路1");
    EXPECT_EQ(row.count, 1);
}

using CBasMkUtilTest = SchemaDatabaseTest;

TEST_F(CBasMkUtilTest, FiveTypesTheLastNamedByTheProject)
{
    UseSchemaDatabase();
    // The empty name has to come first: the Config row inserted in the second round stays in the
    // database. Without that row the fifth type is still listed, with an empty name and one
    // channel.
    for (const wchar_t* commName : {L"", L"DDC-485"}) {
        if (*commName)
            Execute("INSERT INTO Config([Key],[Value]) VALUES('BAS通信模块名称','DDC-485');");
        std::vector<CBasModuleType> types{{L"stale", 2}};
        EXPECT_TRUE(CBasMkUtil::GetModuleTypes(types));
        // Guards the loop below, which indexes the five expected entries by the size of the
        // result.
        ASSERT_EQ(types.size(), 5u);
        const std::pair<std::wstring, int> expected[] = {
            {L"IB16", 16}, {L"OB16", 16}, {L"IE8", 8}, {L"OE4", 4}, {commName, 1}};
        for (std::size_t i = 0; i < types.size(); ++i) {
            EXPECT_EQ(types[i].name, expected[i].first);
            EXPECT_EQ(types[i].channelCount, expected[i].second);
            EXPECT_EQ(types[i].moduleCount, 0);
        }
    }
}
