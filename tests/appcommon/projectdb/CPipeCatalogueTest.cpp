#include "appcommon/projectdb/CPipeCatalogue.h"
#include "appcommon/projectdb/CPipeDbUtil.h"

#include "SchemaDatabaseTest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> NamesOf(const std::vector<CPipe>& pipes)
{
    std::vector<std::wstring> names;
    for (const CPipe& pipe : pipes)
        names.push_back(pipe.Name);
    return names;
}

using Names = std::vector<std::wstring>;

class CPipeCatalogueTest : public SchemaDatabaseTest {};

// Kept between calls, the catalogue still answers what the table holds
// after every kind of change: rows written by another connection, by this
// process's own writer, the path set to another file, the file replaced
// by another of the same size at once, the file gone.
TEST_F(CPipeCatalogueTest, EveryChangeOfTheDatabaseIsSeenAtTheNextCall)
{
    const std::wstring first = UseSchemaDatabase(
        "INSERT INTO Pipe(PipeID, Name, Enabled) VALUES (1, 'SC20', 'Y'), (2, 'RC50', 'N'), (3, 'JDG25', 'Y');");
    EXPECT_EQ(NamesOf(CPipeCatalogue::EnabledPipes()), (Names{L"SC20", L"JDG25"}));
    EXPECT_EQ(NamesOf(CPipeCatalogue::EnabledPipes()), (Names{L"SC20", L"JDG25"})) << "asked again, unchanged";

    Execute("UPDATE Pipe SET Enabled = 'Y' WHERE PipeID = 2;");
    EXPECT_EQ(NamesOf(CPipeCatalogue::EnabledPipes()), (Names{L"SC20", L"RC50", L"JDG25"}));

    CPipe added;
    added.Name = L"KBG20";
    added.Enabled = true;
    ASSERT_GT(CPipeDbUtil::InsertPipe(added), 0);
    EXPECT_EQ(NamesOf(CPipeCatalogue::EnabledPipes()), (Names{L"SC20", L"RC50", L"JDG25", L"KBG20"}));

    g_strDatabasePath = MakeDatabase("CREATE TABLE Pipe(PipeID INTEGER PRIMARY KEY, Name TEXT, Enabled TEXT);"
                                     "INSERT INTO Pipe(PipeID, Name, Enabled) VALUES (7, 'PC32', 'Y');",
                                     "Other.db");
    EXPECT_EQ(NamesOf(CPipeCatalogue::EnabledPipes()), (Names{L"PC32"}));

    // Another file moved over the first at once: as large, perhaps as old.
    const std::filesystem::path firstPath = cad::fsPath(first);
    std::filesystem::copy_file(firstPath, firstPath.parent_path() / "Copy.db");
    g_strDatabasePath = first;
    EXPECT_EQ(NamesOf(CPipeCatalogue::EnabledPipes()).size(), 4u);
    const std::wstring copy = cad::fromFsPath(firstPath.parent_path() / "Copy.db");
    g_strDatabasePath = copy;
    Execute("UPDATE Pipe SET Enabled = 'N' WHERE Name <> 'SC20';");
    std::filesystem::rename(firstPath.parent_path() / "Copy.db", firstPath);
    g_strDatabasePath = first;
    EXPECT_EQ(NamesOf(CPipeCatalogue::EnabledPipes()), (Names{L"SC20"}));

    UseMissingDatabase();
    EXPECT_TRUE(CPipeCatalogue::EnabledPipes().empty());
}

} // namespace
