/*
 * Checks the module's command table and its registration with the process-wide command stack. One
 * test reads the rows alone; the other two write or leave out an alias file, register, compare the
 * resulting global and local names, and remove the group again so that the next test starts
 * without it. Bound rows, those with an entry, are listed once and serve both the table test and
 * the first registration test.
 */
#include "main/shell/MainCommandTable.h"

#include "host/editor/CommandFlags.h"
#include "host/editor/CommandStack.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The process id keeps parallel runs of the test program apart. Within one process the path is
// always the same, so two objects must not be alive at once: the second would delete the first
// one's file.
class MainAliasFile {
public:
    explicit MainAliasFile(const std::string& text = "")
        : path_(fs::temp_directory_path() / ("main-alias-" + std::to_string(::getpid()) + ".ini"))
    {
        // A file left behind by an aborted run must go, as an empty text has to mean no file at
        // all, not an empty one.
        fs::remove(path_);
        if (!text.empty())
            std::ofstream(path_, std::ios::binary) << text;
    }
    ~MainAliasFile() { fs::remove(path_); }
    std::wstring path() const { return path_.wstring(); }
    const fs::path& file() const { return path_; }

private:
    fs::path path_;
};

// Cuts each character to one byte, which holds for the ASCII command names it is used on.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The group's registrations: global name -> local name.
std::map<std::wstring, std::wstring> RegisteredMainCommands()
{
    std::map<std::wstring, std::wstring> registered;
    // The stack can hold other groups too, so the group name decides what counts here.
    for (const cad::RegisteredCommand& command : cad::CommandStack::instance().commands())
        if (command.group == MainCommandTable::kGroup)
            registered[command.globalName] = command.localName;
    return registered;
}

// The rows bound to a command class. One name per line, sorted, so that
// binding rows in parallel merges cleanly.
const std::set<std::wstring>& BoundRows()
{
    // Holds 74 names, as many as the table has rows, so the comparison in the table test also
    // demands an entry in each row. It is static because a reference to it is returned.
    static const std::set<std::wstring> bound{
        L"2dTopologyMap",
        L"3dTopologyMap",
        L"AboutWeakCurrent",
        L"BASDeviceInterfaceSTAT",
        L"BASMkxConfigTable",
        L"BASSystemDrawing",
        L"BIMOutput",
        L"BasExportToExcel",
        L"BasMkxJHPXB",
        L"BasMkxJhpxt",
        L"BasMkxPXJHB",
        L"BasMkxPeiZhi",
        L"CalculateLinkCable",
        L"CheckBasDeviceLink",
        L"CheckCapacity",
        L"CheckIntPoint",
        L"DZMKConfig",
        L"DefineUserNode",
        L"DeviceLegendTable",
        L"DiTieShiZhongSystemDrawing",
        L"DingEList",
        L"ExportTable",
        L"ExportToBxf",
        L"ExtractTextTable",
        L"FASJKSBFPB",
        L"FASMKXPXJHT",
        L"FASSystemDrawing",
        L"FasMkDeviceDiDoConfig",
        L"FasMkxPXJHB",
        L"GongWuZhuanYongDiangHuaSystemDrawing",
        L"GuoTieChaXunSystemDrawing",
        L"GuoTieQiuZhuSystemDrawing",
        L"GuoTieShiZhongSystemDrawing",
        L"ImportTable",
        L"InsertSysDwgTemplate",
        L"LabelCables",
        L"ListDeviceTypes",
        L"ListWcQuantities",
        L"LoadProject",
        L"MergeTable",
        L"MultiDwgMergeTable",
        L"NewProject",
        L"PiaoWuSystemDrawing",
        L"PlaneToSystem",
        L"PosDevBetweenPlaneSystemGraph",
        L"QonTest",
        L"RailwayGuangBoSystemDrawing",
        L"RailwayMenJinSystemDrawing",
        L"RailwayPDSSystemDrawing",
        L"RailwayRuQinBaoJingSystemDrawing",
        L"SPJKSubwaySystemDrawing",
        L"SaveAsCommonDwg",
        L"Sbclb",
        L"SetDwgScale",
        L"ShiPinJianKongSystemDrawing",
        L"ShowPavrixInfo",
        L"SplitTable",
        L"StandardSystemDrawing",
        L"SubwayAFCGDSystemDrawing",
        L"SubwayAFCWLSystemDrawing",
        L"SubwayGuangBoSystemDrawing",
        L"SubwayMenJinSystemDrawing",
        L"SubwayPDSSystemDrawing",
        L"SysDwgTemplateManage",
        L"TEST",
        L"UnitTransform",
        L"UpdateDeviceLegendTable",
        L"UpdateGCSLB",
        L"ViewProject",
        L"WeakCurrentOption",
        L"WemTest",
        L"ZHXSSubwaySystemDrawing",
        L"ZongHeXianShiSystemDrawing",
        L"wcttt",
    };
    return bound;
}

} // namespace

TEST(MainCommandTableTest, HoldsTheSeventyFourCommandsInOrderWithTheirFixedNamesAndFlags)
{
    const auto rows = MainCommandTable::Rows();
    // Fatal on a mismatch because fixed indices up to 68 are read next.
    ASSERT_EQ(rows.size(), 74u);
    EXPECT_STREQ(rows.front().globalName, L"TEST");
    EXPECT_STREQ(rows[9].globalName, L"WeakCurrentOption");
    EXPECT_STREQ(rows[68].globalName, L"SaveAsCommonDwg");
    EXPECT_STREQ(rows.back().globalName, L"wcttt");

    // Rows missing here must have no fixed name, or an empty one.
    const std::map<std::wstring, std::wstring> fixed{{L"TEST", L"TEST"},         {L"QonTest", L"qnt"},
                                                     {L"2dTopologyMap", L"2dtmap"}, {L"3dTopologyMap", L"tmap"},
                                                     {L"ShowPavrixInfo", L"show"}, {L"NewProject", L"newp"},
                                                     {L"LoadProject", L"loadp"},   {L"PlaneToSystem", L"aaa"}};
    std::vector<std::wstring> names;
    std::set<std::wstring> boundNames;
    for (const CCommandTableRow& row : rows) {
        const std::wstring name = row.globalName;
        SCOPED_TRACE(Narrow(name));
        names.push_back(name);
        if (row.entry)
            boundNames.insert(name);
        const auto it = fixed.find(name);
        // A null fixedLocalName becomes an empty string first, since a wstring cannot be built
        // from null.
        EXPECT_EQ(row.fixedLocalName ? std::wstring(row.fixedLocalName) : L"",
                  it == fixed.end() ? L"" : it->second);
        EXPECT_EQ(row.flags, name == L"3dTopologyMap" ? cad::cmdflag::session : cad::cmdflag::modal);
    }
    // adjacent_find sees duplicates only when they lie side by side, hence the sort.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "each command once";
    EXPECT_EQ(boundNames, BoundRows()) << "no placeholder is bound";
}

TEST(MainCommandTableTest, RegistersTheBoundRowsWithAliasesAndRetriesATakenNameAsTheGlobalName)
{
    auto& stack = cad::CommandStack::instance();
    // Another module's command holds a local name first.
    ASSERT_EQ(stack.addCommand(L"OTHERGROUP", L"OtherCommand", L"TAKEN", cad::cmdflag::modal, [] {}),
              cad::Status::ok);
    // SetDwgScale and WeakCurrentOption both ask for BL: the first gets it and the second is
    // registered as WeakCurrentOption. ExportToBxf loses TAKEN to the other group, and NotExist
    // counts as no alias. QQ and TT are ignored because those two rows carry fixed names.
    const MainAliasFile file("[OstrelWeakCurrent]\r\nSetDwgScale=BL\r\nWeakCurrentOption=BL\r\n"
                             "ExportToBxf=TAKEN\r\nAboutWeakCurrent=NotExist\r\nQonTest=QQ\r\nTEST=TT\r\n"
                             "WemTest=wt\r\n");
    MainCommandTable::RegisterAll(file.path());
    const auto registered = RegisteredMainCommands();
    // Fixed names ignore the file; a name taken by this module or another
    // falls back to the global name, as does a bound row the file leaves out.
    std::map<std::wstring, std::wstring> expected;
    // Each bound row starts out under its global name; the lines below replace the exceptions.
    // TEST needs none, as its fixed name equals its global name.
    for (const std::wstring& name : BoundRows())
        expected[name] = name;
    expected.insert_or_assign(L"QonTest", L"qnt");
    expected.insert_or_assign(L"ShowPavrixInfo", L"show");
    expected.insert_or_assign(L"2dTopologyMap", L"2dtmap");
    expected.insert_or_assign(L"3dTopologyMap", L"tmap");
    expected.insert_or_assign(L"NewProject", L"newp");
    expected.insert_or_assign(L"LoadProject", L"loadp");
    expected.insert_or_assign(L"PlaneToSystem", L"aaa");
    expected.insert_or_assign(L"SetDwgScale", L"BL");
    expected.insert_or_assign(L"WemTest", L"wt");
    EXPECT_EQ(registered, expected);
    // The stack outlives the test, so both groups are taken out again.
    MainCommandTable::RemoveAll();
    stack.removeGroup(L"OTHERGROUP");
    EXPECT_TRUE(RegisteredMainCommands().empty());
}

TEST(MainCommandTableTest, AMissingAliasFileIsCreatedEmptyAndEveryCommandKeepsItsGlobalName)
{
    // No text, so nothing exists at the path when RegisterAll is called.
    const MainAliasFile file;
    MainCommandTable::RegisterAll(file.path());
    EXPECT_TRUE(fs::exists(file.file()));
    EXPECT_EQ(fs::file_size(file.file()), 0u);
    const auto registered = RegisteredMainCommands();
    EXPECT_EQ(registered.at(L"SetDwgScale"), L"SetDwgScale");
    EXPECT_EQ(registered.at(L"ExportToBxf"), L"ExportToBxf");
    // Fixed names do not come from the file, so this row has qnt even here.
    EXPECT_EQ(registered.at(L"QonTest"), L"qnt");
    MainCommandTable::RemoveAll();
}
