// The shared library's command table and what its module entry registers:
// the rows in order, their flags, the local names from CommandAliasCD.ini,
// the service and the classes, all gone after an unload.

#include "common/base/CIniFile.h"
#include "common/commands/VrelCommonCommandTable.h"
#include "host/base/RxClass.h"
#include "host/editor/AppMsg.h"
#include "host/editor/CommandFlags.h"
#include "host/editor/CommandStack.h"
#include "host/editor/ServiceDictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// This declaration must be kept equal to the definition by hand: with C linkage a changed
// parameter list would still link.
extern "C" int acrxEntryPoint(cad::AppMsg message, void* appId);

// Names are compared exactly, case and spelling included, so renaming a command or moving a row
// has to be done in this list as well.
TEST(VrelCommonCommandTableTest, ThirtyRowsInOrderOnlyOffsetCurvesKeepsThePickFirstSet)
{
    const std::vector<std::wstring> names = {
        L"LAYERONALL", L"LayerOffEnts", L"LayerOffOther", L"SaveLayerStatus", L"LoadLayerStatus", L"Test",
        L"Overlap", L"ExTrim", L"ListQuantities", L"StatCurvesLength", L"FiterSelect", L"JointSelect",
        L"OffsetCurves", L"PrintPointCoordinate", L"LinetypeLibrary", L"ttt", L"GroupEnts", L"UnGroupEnts",
        L"SetEntitySingleColor", L"ConvertToPolyline", L"JoinCurve", L"BreakAtIntPoint", L"RevPolyline",
        L"LocateEntByHandle", L"TestDbConnection", L"ArxDbg", L"GetModelSpaceEntCount", L"DeleteXData",
        L"ClearDictionary", L"tct"};
    const auto rows = VrelCommonCommandTable::Rows();
    // The loop below indexes the expected names by row, so a different count has to stop the test
    // before it reads past the end.
    ASSERT_EQ(rows.size(), names.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].globalName, names[i]);
        // The expected flag depends on the name and not on the position, so the one exception
        // stays right if rows are moved together with their names.
        const bool offset = names[i] == L"OffsetCurves";
        EXPECT_EQ(rows[i].flags, offset ? cad::cmdflag::usePickSet : cad::cmdflag::modal) << rows[i].globalName;
    }
}

TEST(VrelCommonCommandTableTest, LocalNamesAreTheAliasFilesValuesAsRead)
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vrelcommon-alias-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    const auto path = folder / "CommandAliasCD.ini";
    // The stream is a temporary: it is closed, and its text written out, at the end of this
    // statement, before CIniFile is given the path.
    std::ofstream(path) << "[VrelCommonLib]\r\nOverlap=OV\r\nExTrim=\r\n[Other]\r\nJoinCurve=JC\r\n";
    const CIniFile aliases(path.wstring());
    // Three outcomes are told apart. Overlap has a value and gets OV. ExTrim is present but empty,
    // and the empty text is returned as read, without falling back. JoinCurve stands only under
    // [Other], which is not searched, so its global name comes back instead of JC.
    EXPECT_EQ(VrelCommonCommandTable::LocalName(aliases, L"Overlap"), L"OV");
    EXPECT_EQ(VrelCommonCommandTable::LocalName(aliases, L"ExTrim"), L"");
    EXPECT_EQ(VrelCommonCommandTable::LocalName(aliases, L"JoinCurve"), L"JoinCurve");
    std::filesystem::remove_all(folder);
}

TEST(VrelCommonCommandTableTest, TheEntryRegistersAndUnloadTakesEverythingAway)
{
    // The stack is a process-wide singleton, so this reference sees both what init adds and what
    // unload removes.
    auto& stack = cad::CommandStack::instance();
    ASSERT_EQ(acrxEntryPoint(cad::AppMsg::init, nullptr), 0);
    for (const VrelCommonCommandRow& row : VrelCommonCommandTable::Rows()) {
        const auto command = stack.lookupGlobalCmd(row.globalName);
        // The lookup gives an optional; the assertion stops the test before an empty one is
        // dereferenced below.
        ASSERT_TRUE(command.has_value()) << row.globalName;
        EXPECT_EQ(command->group, VrelCommonCommandTable::kGroup);
        EXPECT_EQ(command->flags, row.flags);
    }
    // The staged application folder's alias file, with its distinct names
    // for the commands other modules also have.
    for (const auto& [global, local] : {std::pair{L"LAYERONALL", L"TCQK"}, std::pair{L"Test", L"CLTEST"},
                                        std::pair{L"ttt", L"CLTTT"}, std::pair{L"SetEntitySingleColor", L"STDS"}})
        EXPECT_EQ(stack.lookupGlobalCmd(global)->localName, local);
    // The service and the classes are looked up by name in registries of their own, apart from the
    // command stack, so each needs its own check here and again after the unload.
    EXPECT_NE(cad::ServiceDictionary::instance().find(L"VRELCOMMONLIB_DBXSERVICE"), nullptr);
    for (const wchar_t* name : {L"OstrelDwgTable", L"OstrelDwgRegionTable", L"OstrelMarkPoint"})
        EXPECT_NE(cad::RxClass::find(name), nullptr) << name;
    // The parent link requires OstrelDwgTable to be known when the region table's class is set up,
    // which makes the order of registration matter.
    EXPECT_EQ(cad::RxClass::find(L"OstrelDwgRegionTable")->myParent(), cad::RxClass::find(L"OstrelDwgTable"));

    ASSERT_EQ(acrxEntryPoint(cad::AppMsg::unload, nullptr), 0);
    // Every row is looked up again, since a command left behind would stay in the stack for later
    // tests of the same process and would point into a module that counts as unloaded.
    for (const VrelCommonCommandRow& row : VrelCommonCommandTable::Rows())
        EXPECT_FALSE(stack.lookupGlobalCmd(row.globalName)) << row.globalName;
    EXPECT_EQ(cad::ServiceDictionary::instance().find(L"VRELCOMMONLIB_DBXSERVICE"), nullptr);
    for (const wchar_t* name : {L"OstrelDwgTable", L"OstrelDwgRegionTable", L"OstrelMarkPoint"})
        EXPECT_EQ(cad::RxClass::find(name), nullptr) << name;
}
