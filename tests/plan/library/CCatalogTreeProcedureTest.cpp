/*
 * Runs the fill, add, edit and delete procedures of the category tree on four trees, with the
 * dialog swapped for a queue of names. The fixture inserts categories straight into the table of
 * the current case, Select refills the tree and selects one by id, and the procedure then acts on
 * that selection. Outcomes are read from the table by SQL, from the tree and from the logged
 * messages. Category numbers carry the hierarchy in groups of three digits, so 005001 is a child
 * of 005. Answers to messages must be queued before the call that raises them.
 */
#include "plan/library/CCatalogTreeProcedure.h"

#include "LibraryTestSupport.h"

#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "common/base/CTreeCtrlUtil.h"

#include "host/ui/TreeView.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// The table and column names go straight into the fixture's SQL. The flag at the end serves twice:
// it sets how the procedure treats the root and picks the results a test expects.
struct CatalogTreeCase {
    CCatalogTable::Kind kind;
    const char* table;
    const char* idColumn;
    // One item of the category whose id stands in for "%d".
    const char* itemRow;
    bool rootTakesChildren;
};

// The device tree is the one case whose root refuses children, so the tests that branch on the
// flag take their other path there.
const CatalogTreeCase kCatalogTreeCases[] = {
    {CCatalogTable::device, "DeviceCatalog", "DeviceCatalogID",
     "INSERT INTO Device (Name, DeviceCatalogID, IsTerminalDevice, Enabled) VALUES ('d', %d, 'Y', 'N');", false},
    {CCatalogTable::dingE, "DingECatalog", "DingECatalogID", "INSERT INTO DingE (Name, DingECatalogID) VALUES ('n', %d);",
     true},
    {CCatalogTable::sbcl, "SbclCatalog", "SbclCatalogID", "INSERT INTO SBCL (Name, SbclCatalogID) VALUES ('m', %d);",
     true},
    {CCatalogTable::otherItem, "OtherRDItemCatalog", "OtherRDItemCatalogID",
     "INSERT INTO OtherRDItem (MaterialName, OtherRDItemCatalogID) VALUES ('o', %d);", true},
};

// The procedure of a tree with its dialog replaced by a list of names:
// each run takes the next one, an empty name cancels.
class ListedNamesProcedure : public CCatalogTreeProcedure {
public:
    ListedNamesProcedure(CCatalogTable::Kind kind, bool rootTakesChildren)
        : CCatalogTreeProcedure(kind), m_rootTakesChildren(rootTakesChildren)
    {
    }
    std::deque<std::wstring> names;
    // Counts the calls of RunDialog, so a test can tell a refusal made before the dialog from one
    // made after it.
    int dialogs = 0;
    std::wstring lastParentName;

protected:
    // Records the parent's name as the real dialog would receive it and hands back the next queued
    // name. An empty queue acts like an empty name and cancels, so a test that forgets to queue a
    // name gets false instead of a hang.
    bool RunDialog(bool, const CCatalogNode& parent, CCatalogNode& node) override
    {
        ++dialogs;
        lastParentName = parent.Name;
        const std::wstring name = names.empty() ? L"" : names.front();
        if (!names.empty())
            names.pop_front();
        node.Name = name;
        return !name.empty();
    }
    bool RootTakesChildren() const override { return m_rootTakesChildren; }

private:
    bool m_rootTakesChildren;
};

} // namespace

// The category procedures over the four trees: one table of cases, each
// test run on every tree.
class CCatalogTreeProcedureTest : public LibraryTest, public ::testing::WithParamInterface<CatalogTreeCase> {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        UseSchemaDatabase();
        procedure_ = std::make_unique<ListedNamesProcedure>(GetParam().kind, GetParam().rootTakesChildren);
    }
    // Inserts a category and answers its id.
    int Add(const std::string& number, const std::string& name)
    {
        // The values are pasted into the SQL as they are, so a number or name must not contain a
        // single quote.
        Execute(std::string("INSERT INTO ") + GetParam().table + " (Number, Name) VALUES ('" + number + "', '" + name +
                "');");
        // Looks the id up by number, which therefore has to be unique in the table for the answer
        // to be the new row.
        return std::stoi(QueryCurrent(std::string("SELECT ") + GetParam().idColumn + " FROM " + GetParam().table +
                                      " WHERE Number = '" + number + "'"));
    }
    void AddItem(int catalogId)
    {
        // The item row is used as the format string and must hold exactly one %d. Text beyond 255
        // characters would be cut off by the buffer.
        char sql[256];
        std::snprintf(sql, sizeof sql, GetParam().itemRow, catalogId);
        Execute(sql);
    }
    std::string NameOf(const std::string& number)
    {
        return QueryCurrent(std::string("SELECT Name FROM ") + GetParam().table + " WHERE Number = '" + number + "'");
    }
    int Count() { return std::stoi(QueryCurrent(std::string("SELECT Count(*) FROM ") + GetParam().table)); }
    // Refills the tree first, because rows inserted through the fixture's Add reach the table but
    // not the tree. The ASSERT inside leaves only this helper when the id is not found; the test
    // itself goes on.
    void Select(int id)
    {
        procedure_->Fill(tree_);
        cad::TreeItem item = cad::TreeView::kRoot;
        ASSERT_TRUE(CTreeCtrlUtil::FindNodeById(tree_, id, item));
        tree_.selectItem(item);
    }
    // The tree as "text[children]".
    std::wstring Describe(cad::TreeItem parent = cad::TreeView::kRoot) const
    {
        std::wstring text;
        for (cad::TreeItem item : tree_.children(parent)) {
            text += (text.empty() ? L"" : L" ") + tree_.itemText(item);
            if (tree_.hasChildren(item))
                text += L"[" + Describe(item) + L"]";
        }
        return text;
    }

    std::unique_ptr<ListedNamesProcedure> procedure_;
    // Carries the selection from Select to the procedure: Add, Edit and Delete take the tree and
    // no id.
    cad::TreeView tree_;
};

TEST_P(CCatalogTreeProcedureTest, TreeIsAssembledDepthFirstWithOrphansUnderTheRoot)
{
    procedure_->Fill(tree_);
    EXPECT_EQ(Describe(), L"所有分类");
    EXPECT_TRUE(tree_.isExpanded(tree_.rootItem()));
    // Inserted out of order; 003002's parent is missing; a name longer than
    // the old text buffer stays whole.
    const std::string longName(150, 'x');
    // The first pair fixes the element type as two C strings, which is why the long name is passed
    // by c_str(); longName outlives the loop.
    for (const auto& [number, name] : {std::pair{"002", "B"}, {"001002", "A2"}, {"001", "A"}, {"001001001", "A11"},
                                      {"001001", "A1"}, {"003002", "orphan"}, {"003002001", longName.c_str()}})
        Add(number, name);
    procedure_->Fill(tree_);
    // The orphan 003002 sits at the top level after B, and its own child 003002001 still hangs
    // below it.
    EXPECT_EQ(Describe(), L"所有分类[A[A1[A11] A2] B orphan[" + std::wstring(150, L'x') + L"]]");
}

TEST_P(CCatalogTreeProcedureTest, NewChildFollowsTheGreatestAndStopsAt999)
{
    // The children leave a gap from 005003 to 005006. The next number comes from the greatest,
    // 005007, and is 005008; the gap is not filled.
    const int parent = Add("005", "P");
    Add("005001", "a");
    Add("005002", "b");
    Add("005007", "c");
    Select(parent);
    procedure_->names = {L"new"};
    ASSERT_TRUE(procedure_->Add(tree_));
    EXPECT_EQ(NameOf("005008"), "new");
    EXPECT_EQ(procedure_->lastParentName, L"P");
    // Add leaves the new category selected in the tree.
    EXPECT_EQ(CCatalogDbUtil::GetSelectedItemData(&tree_), std::stoi(QueryCurrent(
        std::string("SELECT ") + GetParam().idColumn + " FROM " + GetParam().table + " WHERE Number = '005008'")));

    // Deleting the greatest child gives its number again.
    answers(L"[message] press yes\n");
    // Acts on 005008 without a Select, relying on the selection Add left behind. Afterwards 005007
    // is the greatest child again, so the next Add arrives at 005008 once more.
    ASSERT_TRUE(procedure_->Delete(tree_));
    Select(parent);
    procedure_->names = {L"again"};
    ASSERT_TRUE(procedure_->Add(tree_));
    EXPECT_EQ(NameOf("005008"), "again");

    Add("005999", "last");
    Select(parent);
    // The two successful additions above already ran the dialog, so the count is reset to show
    // that a full parent is refused before the user is asked for a name.
    procedure_->dialogs = 0;
    answers(L"[message] press ok\n");
    EXPECT_FALSE(procedure_->Add(tree_));
    EXPECT_TRUE(Logged(L"该分类子分类数量已达上限"));
    EXPECT_EQ(procedure_->dialogs, 0);
    EXPECT_EQ(Failures(), 0);
}

TEST_P(CCatalogTreeProcedureTest, TheRootTakesTopLevelCategoriesWhereTheTreeAllows)
{
    procedure_->Fill(tree_);
    procedure_->names = {L"top"};
    if (GetParam().rootTakesChildren) {
        EXPECT_TRUE(procedure_->Add(tree_));
        // In an empty table the first top-level category gets 001.
        EXPECT_EQ(NameOf("001"), "top");
        EXPECT_EQ(procedure_->lastParentName, L"所有分类");
    } else {
        answers(L"[message] press ok\n");
        EXPECT_FALSE(procedure_->Add(tree_));
        EXPECT_TRUE(Logged(L"请选择父分类，不能选择\"所有分类\"项！"));
        EXPECT_EQ(Count(), 0);
    }
    EXPECT_EQ(Failures(), 0);
}

TEST_P(CCatalogTreeProcedureTest, EqualNamesAreRefusedAmongSiblingsOnly)
{
    const int p = Add("005", "P");
    const int q = Add("006", "Q");
    const int a = Add("005001", "A");
    const int b = Add("005002", "B");
    // P already has a child A, so the second A is refused after the dialog and the four inserted
    // rows remain the whole table.
    Select(p);
    procedure_->names = {L"A"};
    answers(L"[message] press ok\n");
    EXPECT_FALSE(procedure_->Add(tree_));
    EXPECT_TRUE(Logged(L"数据库中已经存在同名、同级的分类，请修改要添加的分类的名称！"));
    EXPECT_EQ(Count(), 4);

    // The same name passes under Q, which has no child yet, and becomes 006001.
    Select(q);
    procedure_->names = {L"A"};
    EXPECT_TRUE(procedure_->Add(tree_));
    EXPECT_EQ(NameOf("006001"), "A");

    // Saving A under its own name must pass: the duplicate check may not count the edited row
    // itself.
    Select(a);
    procedure_->names = {L"A"};
    EXPECT_TRUE(procedure_->Edit(tree_));
    EXPECT_EQ(procedure_->lastParentName, L"P");

    Select(b);
    procedure_->names = {L"A"};
    answers(L"[message] press ok\n");
    EXPECT_FALSE(procedure_->Edit(tree_));
    EXPECT_TRUE(Logged(L"数据库中已经存在同名、同级的分类，请修改要编辑的分类的名称！"));
    EXPECT_EQ(NameOf("005002"), "B");

    // A top-level category shows the root as its parent where the root
    // takes categories, no parent in the device tree.
    Select(p);
    procedure_->names = {L"P2"};
    EXPECT_TRUE(procedure_->Edit(tree_));
    EXPECT_EQ(procedure_->lastParentName, GetParam().rootTakesChildren ? L"所有分类" : L"");
    EXPECT_EQ(NameOf("005"), "P2");
    EXPECT_EQ(Failures(), 0);
}

TEST_P(CCatalogTreeProcedureTest, EditingTheRootIsRefused)
{
    procedure_->Fill(tree_);
    answers(L"[message] press ok\n");
    EXPECT_FALSE(procedure_->Edit(tree_));
    // With nothing selected the device tree asks for a category.
    EXPECT_TRUE(Logged(GetParam().rootTakesChildren ? L"不能对\"所有分类\"项进行编辑！" : L"选择要编辑的分类!"));
    // With the root really selected, the four trees give the same refusal.
    tree_.selectItem(tree_.rootItem());
    answers(L"[message] press ok\n");
    EXPECT_FALSE(procedure_->Edit(tree_));
    EXPECT_TRUE(Logged(L"不能对\"所有分类\"项进行编辑！"));
    EXPECT_EQ(Failures(), 0);
}

TEST_P(CCatalogTreeProcedureTest, DeleteChecksComeInOrder)
{
    procedure_->Fill(tree_);
    answers(L"[message] press ok\n");
    EXPECT_FALSE(procedure_->Delete(tree_));
    EXPECT_TRUE(Logged(L"选择要删除的分类!"));

    // The root of an empty tree: asked, then refused.
    tree_.selectItem(tree_.rootItem());
    answers(L"[message] press yes\n[message] press ok\n");
    EXPECT_FALSE(procedure_->Delete(tree_));
    EXPECT_TRUE(Logged(L"不能删除\"所有分类\"项！"));

    const int p = Add("005", "P");
    const int a = Add("005001", "A");
    // Puts A in use, which sets up the in-use refusal further down and shows that P's refusal
    // names its children and not the item.
    AddItem(a);
    const int b = Add("005002", "B");
    // Children come first, even when a child holds items.
    Select(p);
    // Deleting the root above already asked for confirmation. Clearing the transcript lets the
    // check below show that this time no question came.
    cad::UiDriver::current().clearTranscript();
    answers(L"[message] press ok\n");
    EXPECT_FALSE(procedure_->Delete(tree_));
    EXPECT_TRUE(Logged(L"删除分类失败，该分类包含子结点，不能删除！\n请先删除子分类！"));
    EXPECT_FALSE(Logged(L"是否确认删除"));

    Select(a);
    // For a category without children the question comes first, and the in-use check refuses after
    // the yes.
    answers(L"[message] press yes\n[message] press ok\n");
    EXPECT_FALSE(procedure_->Delete(tree_));
    EXPECT_TRUE(Logged(L"删除分类失败，该分类已经在使用中，不能删除！"));

    Select(b);
    // A no leaves B in place and still selected, so the second Delete needs no new Select.
    answers(L"[message] press no\n");
    EXPECT_FALSE(procedure_->Delete(tree_));
    answers(L"[message] press yes\n");
    EXPECT_TRUE(procedure_->Delete(tree_));
    EXPECT_EQ(NameOf("005002"), "");
    // The tree is described without a refill, so Delete itself must have taken the node out.
    EXPECT_EQ(Describe(), L"所有分类[P[A]]");
    EXPECT_EQ(Failures(), 0);
}

// Test names may hold only letters, digits and underscores and must be unique in the suite; the
// table names meet both.
INSTANTIATE_TEST_SUITE_P(FourTrees, CCatalogTreeProcedureTest, ::testing::ValuesIn(kCatalogTreeCases),
                         [](const ::testing::TestParamInfo<CatalogTreeCase>& info) {
                             return std::string(info.param.table);
                         });
