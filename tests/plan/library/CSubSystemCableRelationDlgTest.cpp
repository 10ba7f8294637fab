/*
 * Drives the dialog that assigns cable types to sub-systems and checks the stored relations and
 * their order. RunScript queues the answers for dialog 304 and for its picker 307, and CablesOf
 * then lists a sub-system's cables. The two tests contrast the ways of writing: adding rewrites
 * the whole list, deleting takes out one row.
 */
#include "plan/library/CSubSystemCableRelationDlg.h"

#include "LibraryTestSupport.h"

#include <gtest/gtest.h>

// The cable types per sub-system on a fresh copy of the staged database:
// 视频监控 (5) holds 14 to 18, 23 and 9 in that order, of which 17 is
// disabled.
class CSubSystemCableRelationDlgTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        UseStagedDatabaseCopy();
    }
    void RunScript(const std::wstring& actions)
    {
        answers(L"[dialog 304]\n" + actions + L"press cancel\n[end]\n");
        CSubSystemCableRelationDlg dialog;
        dialog.doModal();
    }
    std::string CablesOf(int subSystem)
    {
        // Sorting by the relation's own id makes the string show the order in which the rows were
        // written.
        return QueryCurrent("SELECT group_concat(CableID) FROM (SELECT CableID FROM SubSystemCableRelation WHERE "
                            "SubSystemID = " +
                            std::to_string(subSystem) + " ORDER BY SubSystemCableRelationID)");
    }
};

TEST_F(CSubSystemCableRelationDlgTest, AddingRewritesTheRowsFromThePickerAndDropsDisabledTypes)
{
    // Empties 电源 (16), so its expected list comes from the script's picks alone.
    QueryCurrent("DELETE FROM SubSystemCableRelation WHERE SubSystemID = 16");
    RunScript(L"select 604 = 视频监控\n"
              L"expect 247 1,0 = UTP-6\n"
              L"press 609\n"
              L"[dialog 307]\n"
              L"grid 247 check 1,1 on\n"
              L"press ok\n"
              L"[end]\n"
              L"select 604 = 电源\n"
              L"press 609\n"
              L"[dialog 307]\n"
              L"grid 247 check 2,1 on\n"
              L"grid 247 check 3,1 on\n"
              L"press ok\n"
              L"[end]\n"
              L"press 609\n"
              L"[dialog 307]\n"
              L"press cancel\n"
              L"[end]\n");
    EXPECT_EQ(Failures(), 0);
    // The rewrite follows the picker's order, so 9 moves from the end to the front behind the new
    // 1, and the disabled 17 drops out.
    EXPECT_EQ(CablesOf(5), "1,9,14,15,16,18,23");
    EXPECT_EQ(CablesOf(16), "2,3");
}

TEST_F(CSubSystemCableRelationDlgTest, DeleteRemovesTheRelationOnlyAfterConfirmation)
{
    RunScript(L"select 604 = 视频监控\n"
              L"press 611\n" // no row selected: nothing happens
              L"grid 247 select 1,0\n"
              L"press 611\n"
              L"[message] press cancel\n"
              L"press 611\n"
              L"[message] press ok\n"
              L"expect 247 1,0 = FTP-6\n");
    EXPECT_EQ(Failures(), 0);
    EXPECT_TRUE(Logged(L"确定要删除记录？"));
    // Only 14 is gone: the disabled 17 and the old order stay, as nothing is rewritten here.
    EXPECT_EQ(CablesOf(5), "15,16,17,18,23,9");
    EXPECT_EQ(QueryCurrent("SELECT Count(*) FROM Cable WHERE CableID = 14"), "1");
}
