/*
 * Exercises the DrawingTemplate table access on a scratch database, then the command that inserts
 * a chosen template. The database tests share one pattern: point the global database path at a
 * file in the scratch folder, read records into a vector, change their file names, write them back
 * and read the table again. Writing is keyed by id and must be all or nothing when a statement
 * fails. The last two tests need no database setup: one checks how a block name is derived from a
 * record, the other that the command stops early when the drawing has no scale.
 */
#include "main/sysdwg/CInsertSysDwgTemplateCmd.h"
#include "main/sysdwg/CSysDwgTemplateDbUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/DrawingTestFixture.h"
#include "main/topology/LinkDialogTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Columns are id, file name and display name. Rows 1 and 2 share a file, and row 3 has a name
// equal to its file name.
const char* const kThreeTemplates = "INSERT INTO DrawingTemplate VALUES (1, 'A.dwg', '甲'), (2, 'A.dwg', '乙'),"
                                    " (3, 'x.dwg', 'x.dwg');";

class SysDwgTemplateDbTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = LinkDialogSupport::ScratchFolder(); }
    void TearDown() override
    {
        // The path is a global that outlives the fixture, so it must not keep pointing into the
        // folder removed next.
        g_strDatabasePath.clear();
        std::filesystem::remove_all(folder_);
    }

    // Reads the table afresh, so comparisons see what was stored and not the vector a test has
    // just edited.
    static std::vector<std::wstring> FileNames()
    {
        std::vector<CSysDwgTemplate> templates;
        CSysDwgTemplateDbUtil::GetTemplates(templates);
        std::vector<std::wstring> names;
        for (const CSysDwgTemplate& record : templates)
            names.push_back(record.FileName);
        return names;
    }

    std::filesystem::path folder_;
};

TEST_F(SysDwgTemplateDbTest, RowsReadInTableOrderAndFileNamesWrittenById)
{
    LinkDialogSupport::UseDatabase(folder_, kThreeTemplates);
    std::vector<CSysDwgTemplate> templates;
    ASSERT_TRUE(CSysDwgTemplateDbUtil::GetTemplates(templates));
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_EQ(templates[2].DrawingTemplateID, 3);
    EXPECT_EQ(templates[2].Name, L"x.dwg");

    // Two rows of one file are both kept; an id gone from the table is
    // skipped without failing the rest.
    templates[0].FileName = L"B.dwg";
    templates[1].FileName = L"C.DWG";
    templates.push_back({99, L"gone.dwg", L"无"});
    EXPECT_TRUE(CSysDwgTemplateDbUtil::UpdateFileNames(templates));
    EXPECT_EQ(FileNames(), (std::vector<std::wstring>{L"B.dwg", L"C.DWG", L"x.dwg"}));
}

TEST_F(SysDwgTemplateDbTest, AFailedStatementOrAMissingDatabaseReportsFailureAndChangesNothing)
{
    // The second row refuses its update after the first one was written.
    LinkDialogSupport::UseDatabase(folder_, std::string(kThreeTemplates) +
                                                "CREATE TRIGGER refuse BEFORE UPDATE ON DrawingTemplate "
                                                "WHEN old.DrawingTemplateID = 2 BEGIN SELECT RAISE(ABORT, 'no'); END;");
    std::vector<CSysDwgTemplate> templates;
    CSysDwgTemplateDbUtil::GetTemplates(templates);
    for (CSysDwgTemplate& record : templates)
        record.FileName = L"new.dwg";
    // Row 1 is updated before the trigger aborts row 2, yet the table must still read A.dwg,
    // A.dwg, x.dwg afterwards, so the first write has to be undone too.
    EXPECT_FALSE(CSysDwgTemplateDbUtil::UpdateFileNames(templates));
    EXPECT_EQ(FileNames(), (std::vector<std::wstring>{L"A.dwg", L"A.dwg", L"x.dwg"}));

    g_strDatabasePath = (folder_ / "missing.db").wstring();
    // The vector still holds three records from the earlier read, so finding it empty proves that
    // a failed read clears its output.
    EXPECT_FALSE(CSysDwgTemplateDbUtil::GetTemplates(templates));
    EXPECT_TRUE(templates.empty());
    EXPECT_FALSE(CSysDwgTemplateDbUtil::UpdateFileNames({{1, L"B.dwg", L"甲"}}));
    // SQLite can create a file when it opens a path that does not exist; neither the read nor the
    // write may leave one behind.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing.db"));
}

TEST_F(SysDwgTemplateDbTest, AnEmptyTableGivesNoTemplates)
{
    LinkDialogSupport::UseDatabase(folder_, "");
    // Starts with one record to show that it gets cleared. An empty table returns false just like
    // a failed read, so the result alone cannot tell the two apart.
    std::vector<CSysDwgTemplate> templates{{1, L"A.dwg", L"甲"}};
    EXPECT_FALSE(CSysDwgTemplateDbUtil::GetTemplates(templates));
    EXPECT_TRUE(templates.empty());
}

TEST(CInsertSysDwgTemplateCmdTest, AKindNamedLikeItsFileTakesItsIdInTheBlockName)
{
    struct Case {
        CSysDwgTemplate chosen;
        const wchar_t* blockName;
    };
    // The id is appended only when name and file name match. The match ignores case and the name's
    // own spelling is kept: X.DWG with x.dwg and id 4 gives x.dwg-4. A name that differs from its
    // file is used unchanged.
    const Case cases[] = {
        {{3, L"x.dwg", L"x.dwg"}, L"x.dwg-3"},
        {{4, L"X.DWG", L"x.dwg"}, L"x.dwg-4"},
        {{1, L"FAS系统图模版.dwg", L"FAS系统图"}, L"FAS系统图"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CInsertSysDwgTemplateCmd::GetBlockName(c.chosen), c.blockName);
}

class InsertSysDwgTemplateTest : public DrawingTest {};

TEST_F(InsertSysDwgTemplateTest, ADrawingWithoutScaleAsksForOneAndInsertsNothing)
{
    std::vector<std::wstring> blocksBefore, blocksAfter;
    CBlockUtil::GetBlkDefList(blocksBefore, db());
    CInsertSysDwgTemplateCmd().Execute();
    EXPECT_TRUE(printed(L"绘图比例未设置.\n请设置绘图比例后重试."));
    // The command leaves SetDwgScale as the next command line input, so the user is led straight
    // to setting the scale.
    EXPECT_EQ(cad::CommandLine::instance().read(true).text, L"SetDwgScale");
    CBlockUtil::GetBlkDefList(blocksAfter, db());
    EXPECT_EQ(blocksAfter, blocksBefore);
}

} // namespace
