/*
 * Checks the table of the module's commands and how its rows reach the host's command stack. A
 * test writes a small alias file, opens it as a CIniFile and compares the local names the table
 * derives from it. The last test registers the whole table and looks the commands up by global and
 * local name. The stack is shared by the whole process, so that test also has to remove what it
 * registered.
 */
#include "plan/shell/PlanCommandTable.h"

#include "common/base/CIniFile.h"
#include "host/editor/CommandFlags.h"
#include "host/editor/CommandStack.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Owns the alias file of one test and deletes it at the end. The process ID keeps test programs
// running side by side apart, but two objects in one process would share the path, so only one may
// live at a time.
class PlanAliasFile {
public:
    explicit PlanAliasFile(const std::string& text = "")
        : path_(fs::temp_directory_path() / ("plan-alias-" + std::to_string(::getpid()) + ".ini"))
    {
        // A file left under the same process ID must not be read as this test's. With empty text
        // no file is written at all, which the test for a missing file depends on.
        fs::remove(path_);
        if (!text.empty())
            std::ofstream(path_, std::ios::binary) << text;
    }
    ~PlanAliasFile() { fs::remove(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Finds a row by its exact, case-sensitive global name; the name has to be in the table, because
// the result is dereferenced.
const PlanCommandRow& PlanRow(const std::wstring& globalName)
{
    const auto rows = PlanCommandTable::Rows();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const PlanCommandRow& row) { return row.globalName == globalName; });
    EXPECT_NE(it, rows.end()) << "no row " << std::string(globalName.begin(), globalName.end());
    return *it;
}

} // namespace

TEST(PlanCommandTableTest, HoldsEveryCommandOnceInItsOrder)
{
    const auto rows = PlanCommandTable::Rows();
    // A fatal check, as the lines below index into the rows.
    ASSERT_EQ(rows.size(), 96u);
    EXPECT_STREQ(rows.front().globalName, L"ChangeView");
    EXPECT_STREQ(rows[17].globalName, L"BRIDGEPARTUPDOWN");
    EXPECT_STREQ(rows.back().globalName, L"DBClean");

    // The set drops duplicates, so its size equals the row count only if no global name occurs
    // twice.
    std::set<std::wstring> names;
    int fixedNames = 0;
    for (const PlanCommandRow& row : rows) {
        names.insert(row.globalName);
        // The comparison adds 1 for a row with a fixed local name and 0 for the others.
        fixedNames += row.fixedLocalName != nullptr;
        // Only the two block-to-device rows take the pick-first set.
        const bool pickFirst = std::wstring(row.globalName).starts_with(L"BlockRefToDevice");
        EXPECT_EQ(row.flags, pickFirst ? cad::cmdflag::usePickSet : cad::cmdflag::modal);
    }
    EXPECT_EQ(names.size(), rows.size());
    EXPECT_EQ(fixedNames, 15);
    EXPECT_STREQ(PlanRow(L"BRIDGEPARTUPDOWN").fixedLocalName, L"BRGPRTUD");
}

// A fixed local name comes first, then the value stored under the global name; without a usable
// value the global name serves as the local one.
TEST(PlanCommandTableTest, LocalNamesFollowTheAliasFile)
{
    const PlanAliasFile file("[OstrelWeakCurrent]\r\nDrawBridge=QJ\r\nEntityInfo=EI\r\nEditBridge=NotExist\r\n"
                             "MergeBridge=\r\n");
    const CIniFile aliases(file.path().wstring());
    struct Case {
        const wchar_t* globalName;
        const wchar_t* localName;
    };
    const Case cases[] = {
        {L"DrawBridge", L"QJ"},            // an abbreviation
        {L"EntityInfo", L"EntityInfo"},    // fixed rows ignore the file
        {L"EditBridge", L"EditBridge"},    // "NotExist" counts as missing
        {L"MergeBridge", L""},             // an empty value is passed on as it is
        {L"BreakBridge", L"BreakBridge"},  // no key
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanCommandTable::LocalName(PlanRow(c.globalName), aliases), c.localName)
            << std::string(c.globalName, c.globalName + wcslen(c.globalName));
}

TEST(PlanCommandTableTest, AMissingAliasFileIsCreatedEmpty)
{
    const PlanAliasFile file;
    // Opening the file is what creates it, before a name is looked up.
    const CIniFile aliases(file.path().wstring());
    EXPECT_TRUE(fs::exists(file.path()));
    EXPECT_EQ(fs::file_size(file.path()), 0u);
    EXPECT_EQ(PlanCommandTable::LocalName(PlanRow(L"LayerManage"), aliases), L"LayerManage");
}

TEST(PlanCommandTableTest, RegistersTheBoundRowsAndRefusesOnlyTheLaterOfTwoEqualAliases)
{
    // Both rows ask for PV. ChangeView stands first in the table and gets it; LayerManage is then
    // refused altogether, so its global name is unknown too.
    const PlanAliasFile file("[OstrelWeakCurrent]\r\nChangeView=PV\r\nLayerManage=PV\r\n"
                             "SetEntLinetypeScale=XXBL\r\n");
    const CIniFile aliases(file.path().wstring());
    auto& stack = cad::CommandStack::instance();
    PlanCommandTable::RegisterAll(aliases);

    std::vector<std::wstring> registered;
    // The stack can hold commands of other groups, which must not enter the count.
    for (const cad::RegisteredCommand& command : stack.commands())
        if (command.group == PlanCommandTable::kGroup)
            registered.push_back(command.globalName);
    const auto rows = PlanCommandTable::Rows();
    // A row is bound when it has an entry function; the others stay in the table but are not
    // registered.
    const auto bound = std::count_if(rows.begin(), rows.end(), [](const PlanCommandRow& row) { return row.entry; });
    // The 1 added is the refused LayerManage.
    EXPECT_EQ(registered.size() + 1, static_cast<size_t>(bound)); // LayerManage is refused

    EXPECT_EQ(stack.lookupLocalCmd(L"PV")->globalName, L"ChangeView");
    EXPECT_FALSE(stack.lookupGlobalCmd(L"LayerManage"));
    EXPECT_EQ(stack.lookupGlobalCmd(L"SetEntLinetypeScale")->localName, L"XXBL");
    EXPECT_EQ(stack.lookupGlobalCmd(L"BRIDGEPARTUPDOWN")->localName, L"BRGPRTUD");
    EXPECT_EQ(stack.lookupGlobalCmd(L"WcStatCurvesLength")->localName, L"WcStatCurvesLength");
    EXPECT_EQ(stack.lookupGlobalCmd(L"EntityInfo")->localName, L"EntityInfo"); // a fixed local name
    const auto unbound = std::find_if(rows.begin(), rows.end(), [](const PlanCommandRow& row) { return !row.entry; });
    // A table with every row bound has nothing to check here.
    if (unbound != rows.end()) {
        EXPECT_FALSE(stack.lookupGlobalCmd(unbound->globalName)); // not built: not registered
    }
    stack.lookupGlobalCmd(L"BRIDGEPARTUPDOWN")->function(); // runs and does nothing

    // Leaves the process-wide stack without this group for the tests that follow.
    PlanCommandTable::RemoveAll();
    EXPECT_FALSE(stack.lookupGlobalCmd(L"ChangeView"));
}
