/*
 * Drives the tray catalog command through its nested dialogs with scripts and then reads the
 * database back to see what was stored. The list dialog 319 opens the tray dialog 320, which in
 * turn opens 2250 for quotas and 323 for materials. A script is queued first, Execute consumes it,
 * and the failure count of the driver tells whether the dialogs followed it. Because the catalog
 * copy already has rows, counts are compared with those taken before the command.
 */
#include "plan/tray/CBridgeManageCmd.h"

#include "TrayModTestSupport.h"

#include "appcommon/projectdb/CBridgeDbUtil.h"
#include "appcommon/projectdb/CRDItemDingERelationDbUtil.h"
#include "appcommon/projectdb/CRDItemSBCLRelationDbUtil.h"

#include <vector>

// The catalog dialogs on a fresh copy of the staged project database,
// answered by scripts. The suite's settings file is shared with other
// tests running beside these: every field is typed, none is taken from it
// (the remembered values are checked end to end).
class CBridgeManageTest : public TrayModCatalogTest {
protected:
    CBridgeManageTest() : TrayModCatalogTest("traymod-catalog") {}
    // The list includes disabled types: the edit test below disables one row and deletes another,
    // and the count drops by one.
    static std::vector<CBridge> Rows()
    {
        std::vector<CBridge> bridges;
        CBridgeDbUtil::GetBridges(true, bridges);
        return bridges;
    }
    // The quota and material relations stored for the tray (design item kind 3).
    static void RelationsOf(const CBridge& bridge, std::vector<CRDItemDingERelation>& quotas,
                            std::vector<CRDItemSBCLRelation>& materials)
    {
        CRDItemDingERelationDbUtil::GetRelationsOfItem(bridge.BridgeID, 3, quotas);
        CRDItemSBCLRelationDbUtil::GetRelationsOfItem(bridge.BridgeID, 3, materials);
    }
    // The result points into the given vector, so that vector must outlive it and stay unchanged.
    // The first match wins, and an unknown name gives null.
    static const CBridge* Named(const std::vector<CBridge>& rows, const std::wstring& name)
    {
        for (const CBridge& row : rows)
            if (row.Name == name)
                return &row;
        return nullptr;
    }
};

TEST_F(CBridgeManageTest, AddWithRelationsThenRefuseTheSameName)
{
    const std::size_t before = Rows().size();
    // In the quota dialog, OK without a selected row brings a message and leaves the dialog open,
    // so the script selects a row and presses OK again. The material dialog opens with 钢制线槽, which
    // is the tray name without its install word. For a refused name, dialog 320 ends before the
    // message appears, so that check is made after the dialog has closed, and adding starts over
    // with a new dialog.
    answers(L"[dialog 319]\n"
            L"press 609\n"
            L"[dialog 320]\n"
            L"expect caption = 添加线槽\n"
            L"set 434 = 安装钢制线槽\n"
            L"set 435 = 钢制槽式桥架\n"
            L"set 394 = 100*50\n"
            L"set 440 = 米\n"
            L"set 444 = [数量]\n"
            L"set 441 = 镀锌\n"
            L"press 659\n"
            L"[dialog 2250]\n"
            L"press ok\n"
            L"[message] press ok\n"
            L"grid 247 select 1,1\n"
            L"press ok\n"
            L"[end]\n"
            L"press 653\n"
            L"[dialog 323]\n"
            L"expect 646 = 钢制线槽\n"
            L"set 646 = 钢制槽式\n"
            L"grid 247 select 1,1\n"
            L"press ok\n"
            L"[end]\n"
            L"press ok\n"
            L"[end]\n"
            // The same name again, and a disabled type's name.
            L"press 609\n"
            L"[dialog 320]\n"
            L"set 434 = 安装钢制线槽\n"
            L"set 435 = 工程\n"
            L"set 394 = 100*50\n"
            L"set 440 = 米\n"
            L"press ok\n"
            L"[end]\n"
            L"[message] press ok\n"
            L"press 609\n"
            L"[dialog 320]\n"
            L"set 434 = 槽式桥架150*75\n"
            L"set 435 = 工程\n"
            L"set 394 = 100*50\n"
            L"set 440 = 米\n"
            L"press ok\n"
            L"[end]\n"
            L"[message] press ok\n"
            L"press cancel\n"
            L"[end]\n");
    CBridgeManageCmd().Execute();
    // The expect lines inside the script are judged here, so this has to be checked besides the
    // stored rows.
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    const std::vector<CBridge> rows = Rows();
    // Three trays were confirmed with OK but one row was added: both repeated names were refused,
    // including that of the disabled type.
    ASSERT_EQ(rows.size(), before + 1);
    const CBridge* added = Named(rows, L"安装钢制线槽");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Spec, L"100*50");
    EXPECT_EQ(added->Formula, L"[数量]");
    EXPECT_TRUE(added->Enabled);
    std::vector<CRDItemDingERelation> quotas;
    std::vector<CRDItemSBCLRelation> materials;
    RelationsOf(*added, quotas, materials);
    ASSERT_EQ(quotas.size(), 1u);
    // The quota takes over the formula typed for the tray. No formula was typed for the quota
    // itself.
    EXPECT_EQ(quotas[0].Formula, L"[数量]");
    ASSERT_EQ(materials.size(), 1u);
    // The material is the first row left by the filter 钢制槽式, so this also shows that the changed
    // filter was applied.
    EXPECT_EQ(materials[0].SBCL.Name, L"钢制槽式桥架");
}

// The relation buttons of the tray dialog: a quota and a material added,
// then each deleted again from its grid's selected row before OK.
TEST_F(CBridgeManageTest, RelationsDeletedBeforeOkAreNotStored)
{
    // Grid 652 holds the quotas, filled by 659 and emptied by 660; grid 651 holds the materials,
    // with 653 and 654. The expect lines prove that each grid had a row before the deletion, since
    // otherwise empty results at the end would prove nothing.
    answers(L"[dialog 319]\n"
            L"press 609\n"
            L"[dialog 320]\n"
            L"set 434 = 安装铝合金线槽\n"
            L"set 435 = 钢制槽式桥架\n"
            L"set 394 = 100*50\n"
            L"set 440 = 米\n"
            L"set 444 = [数量]\n"
            L"press 659\n"
            L"[dialog 2250]\n"
            L"grid 247 select 1,1\n"
            L"press ok\n"
            L"[end]\n"
            L"press 653\n"
            L"[dialog 323]\n"
            L"set 646 = 钢制槽式\n"
            L"grid 247 select 1,1\n"
            L"press ok\n"
            L"[end]\n"
            L"expect 652 1,0 = 1\n"
            L"expect 651 1,0 = 1\n"
            L"grid 652 select 1,1\n"
            L"press 660\n"
            L"grid 651 select 1,1\n"
            L"press 654\n"
            L"press ok\n"
            L"[end]\n"
            L"press cancel\n"
            L"[end]\n");
    CBridgeManageCmd().Execute();
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    const std::vector<CBridge> rows = Rows();
    const CBridge* added = Named(rows, L"安装铝合金线槽");
    ASSERT_NE(added, nullptr);
    std::vector<CRDItemDingERelation> quotas;
    std::vector<CRDItemSBCLRelation> materials;
    RelationsOf(*added, quotas, materials);
    // The tray itself was saved, so empty lists mean that relations added and removed within the
    // dialog left no rows behind.
    EXPECT_TRUE(quotas.empty());
    EXPECT_TRUE(materials.empty());
}

TEST_F(CBridgeManageTest, InputChecksKeepTheDialogOpen)
{
    const std::size_t before = Rows().size();
    // Unlike a repeated name, these errors show their message while dialog 320 is still open, so
    // the script goes on setting fields without pressing 609 again. The four attempts are an empty
    // form, three numbers, a leading letter, and finally 100 * 200, which is accepted with its
    // blanks.
    answers(L"[dialog 319]\n"
            L"press 609\n"
            L"[dialog 320]\n"
            L"press ok\n"
            L"[message] press ok\n"
            L"set 434 = 新线槽\n"
            L"set 435 = 工程\n"
            L"set 440 = 米\n"
            L"set 444 = [数量]\n"
            L"set 394 = 100*200*300\n"
            L"press ok\n"
            L"[message] press ok\n"
            L"set 394 = A100*200\n"
            L"press ok\n"
            L"[message] press ok\n"
            L"set 394 = 100 * 200\n"
            L"press ok\n"
            L"[end]\n"
            L"press cancel\n"
            L"[end]\n");
    CBridgeManageCmd().Execute();
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_TRUE(Logged(L"名称不能为空!"));
    EXPECT_TRUE(Logged(L"规格必须为类似100*200的形式"));
    // One row for four presses of OK: the refused attempts stored nothing.
    EXPECT_EQ(Rows().size(), before + 1);
}

TEST_F(CBridgeManageTest, EditAndDeleteTheSelectedRow)
{
    // Taken before the command because grid rows count from 1 in the same order: grid row 2 is
    // rows[1], which is edited, and grid row 1 is rows[0], which is deleted.
    const std::vector<CBridge> rows = Rows();
    // Deleting asks for confirmation first. Cancel keeps the row selected, so the second press of
    // 611 needs no new selection before it is confirmed. The uniqueness of names applies to adding
    // but not to editing.
    answers(L"[dialog 319]\n"
            L"press 611\n" // no row selected: nothing asked
            L"grid 247 select 2,1\n"
            L"press 610\n"
            L"[dialog 320]\n"
            L"expect caption = 编辑线槽\n"
            L"set 434 = 槽式桥架100*50\n" // another row's name is accepted
            L"check 664 off\n"
            L"press ok\n"
            L"[end]\n"
            L"grid 247 select 1,1\n"
            L"press 611\n"
            L"[message] press cancel\n"
            L"press 611\n"
            L"[message] press ok\n"
            L"press cancel\n"
            L"[end]\n");
    CBridgeManageCmd().Execute();
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    const std::vector<CBridge> after = Rows();
    ASSERT_EQ(after.size(), rows.size() - 1);
    CBridge edited;
    // Looked up by id, since after the edit two trays had the same name and a search by name could
    // not tell them apart.
    ASSERT_TRUE(CBridgeDbUtil::GetBridgeById(rows[1].BridgeID, edited));
    EXPECT_EQ(edited.Name, L"槽式桥架100*50");
    EXPECT_FALSE(edited.Enabled);
    // The variable is just a place for output here; the false result is what shows that the row is
    // gone.
    EXPECT_FALSE(CBridgeDbUtil::GetBridgeById(rows[0].BridgeID, edited));
}
