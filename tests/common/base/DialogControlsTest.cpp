/*
 * Tests the utilities that fill and read combo boxes, lists and trees, and those that take dialog
 * texts from Language.ini. Two tests run a whole dialog: its resource is loaded in SetUp, a
 * ScriptedUi text plays the user, and the dialog keeps its results in members that can be checked
 * after doModal returns. The rest call the utilities on bare controls. Control numbers in the
 * scripts, the language entries and the dialog class have to agree.
 */
#include "BaseTestSupport.h"
#include "ModuleTestSupport.h"

#include "common/base/CComboBoxUtil.h"
#include "common/base/CDialogUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CListBoxUtil.h"
#include "common/base/CTreeCtrlUtil.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/ListBox.h"
#include "host/ui/Resources.h"
#include "host/ui/TreeView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::wstring kDevices = L"设备";

// A settings dialog as the modules write them: the texts come from the
// language file, the controls are filled and read through the utilities.
class CTestSettingsDlg : public cad::Dialog {
public:
    // The button's handler looks up the list when it is clicked, not here, so the constructor
    // needs no controls.
    explicit CTestSettingsDlg(std::wstring languageFolder)
        : cad::Dialog(9100), m_strLanguageFolder(std::move(languageFolder))
    {
        bindClicked(1006, [this] { CListBoxUtil::RemoveSelectedItem(*controlAs<cad::ListBox>(1004)); });
    }

    // Translation comes first, then the controls are filled. The dialog name passed to
    // UpdateLanguage is the section read from the language file.
    bool onInitDialog() override
    {
        CDialogUtil::UpdateLanguage(m_strLanguageFolder, L"TestSettingsDlg", this);
        auto& combo = *controlAs<cad::ComboBox>(1003);
        for (const auto& [text, data] : {std::pair{L"广播", 4}, {L"时钟", 5}, {L"电话", 6}})
            combo.setItemData(combo.addString(text), static_cast<std::uintptr_t>(data));
        // Selects by the attached number, not by position: 5 belongs to the second entry.
        CComboBoxUtil::SetComboBoxSel(combo, 5);
        // The empty part between the two commas becomes an entry, so the list has four.
        CListBoxUtil::SetItems(*controlAs<cad::ListBox>(1004), L"a,b,,c", L",");
        auto& tree = *controlAs<cad::TreeView>(1005);
        // The numbers after the text are the node id, the normal image and the selected image. The
        // returned item serves as the parent of the next node.
        const cad::TreeItem devices = CTreeCtrlUtil::AddNode(tree, cad::TreeView::kRoot, kDevices, 1, 0, 1);
        CTreeCtrlUtil::AddNode(tree, devices, L"探测器", 11, 2, 3);
        CTreeCtrlUtil::AddNode(tree, cad::TreeView::kRoot, L"线缆", 2, 0, 1);
        return true;
    }

    // The controls are read before the base class handles OK, so the values are in the members by
    // the time doModal returns.
    void onOK() override
    {
        m_strCombo = CComboBoxUtil::GetSelectedItem(*controlAs<cad::ComboBox>(1003));
        CListBoxUtil::GetItems(*controlAs<cad::ListBox>(1004), L",", m_strList);
        m_nNodeId = CTreeCtrlUtil::GetSelectedNodeId(*controlAs<cad::TreeView>(1005));
        cad::Dialog::onOK();
    }

    std::wstring m_strLanguageFolder;
    std::wstring m_strCombo;
    std::wstring m_strList;
    std::int32_t m_nNodeId = 0;
};

} // namespace

class DialogControlsTest : public BaseFileTest {
protected:
    // The resource is found below WCS_SOURCE_DIR, or below the current directory when that
    // variable is not set. A failed load stops here, since both dialog tests need template 9100.
    void SetUp() override
    {
        BaseFileTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        ASSERT_TRUE(cad::Resources::instance().loadFile(
            L"CommonBaseTest", fs::path(source ? source : ".") / "tests/common/base/CommonBaseTest.rc.json"));
    }

    CIniFile Language() const { return CIniFile(Path(L"Language.ini")); }
};

TEST_F(DialogControlsTest, ADialogFilledAndReadThroughTheUtilities)
{
    const CIniFile language = Language();
    // Numeric keys address controls by number, and dialogtitle sets the caption. Entries under
    // another dialog's section must have no effect, so control 1002 stays empty in the script.
    language.SetValueOfKey(L"TestSettingsDlg", L"1001", L"Name:");
    language.SetValueOfKey(L"TestSettingsDlg", L"dialogtitle", L"Settings");
    language.SetValueOfKey(L"TestSettingsDlg", L"1006", L"");        // cannot blank a text
    language.SetValueOfKey(L"TestSettingsDlg", L"0", L"zero");       // neither a control nor the title
    language.SetValueOfKey(L"TestSettingsDlg", L"4711", L"missing"); // no such control
    language.SetValueOfKey(L"OtherDlg", L"1002", L"other");

    // The script removes b from a, b, empty, c, which leaves the text a,,c. It then selects the
    // child node by its path, so onOK reads id 11. Control 1006 still shows its resource text
    // because its language entry is empty.
    ScriptedUi ui(L"[dialog 9100]\n"
                  L"expect caption = Settings\n"
                  L"expect 1001 = Name:\n"
                  L"expect 1006 = 删除\n"
                  L"expect 1002 = \n"
                  L"expect 1003 = 时钟\n"
                  L"select 1004 = b\n"
                  L"press 1006\n"
                  L"tree 1005 select 设备/探测器\n"
                  L"press ok\n"
                  L"[end]\n");
    // The two trailing backslashes check that the folder may end in separators and the language
    // file is still found.
    CTestSettingsDlg dialog(Path() + L"\\\\");
    EXPECT_EQ(dialog.doModal(), cad::Dialog::kOk);
    EXPECT_EQ(ScriptedUi::failures(), 0);
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(dialog.m_strCombo, L"时钟");
    EXPECT_EQ(dialog.m_strList, L"a,,c");
    EXPECT_EQ(dialog.m_nNodeId, 11);
}

TEST_F(DialogControlsTest, WithoutALanguageFileNothingChanges)
{
    ScriptedUi ui(L"[dialog 9100]\nexpect caption = 设置\nexpect 1001 = 名称:\npress ok\n[end]\n");
    CTestSettingsDlg dialog(Path());
    EXPECT_EQ(dialog.doModal(), cad::Dialog::kOk);
    EXPECT_EQ(ScriptedUi::failures(), 0);
    EXPECT_TRUE(Entries().empty()); // no language file made by looking

    std::wstring value = L"default";
    // GetLanuageValue writes to the argument when it finds a text and otherwise leaves it alone,
    // so callers put their default there first.
    CDialogUtil::GetLanuageValue(Path(), L"TestSettingsDlg", L"Title", value);
    EXPECT_EQ(value, L"default");
    const CIniFile language = Language();
    language.SetValueOfKey(L"Messages", L"Title", L"标题");
    language.SetValueOfKey(L"Messages", L"Empty", L"");
    // The key is found although its letter case differs, and a slash after the folder is accepted.
    CDialogUtil::GetLanuageValue(Path() + L"/", L"Messages", L"title", value);
    EXPECT_EQ(value, L"标题");
    // An empty entry is treated like a missing one: both leave the earlier text in place.
    CDialogUtil::GetLanuageValue(Path(), L"Messages", L"Empty", value);
    CDialogUtil::GetLanuageValue(Path(), L"Messages", L"Missing", value);
    EXPECT_EQ(value, L"标题");
}

TEST(ComboBoxUtilTest, SelectionByDataAndByText)
{
    cad::ComboBox combo;
    CComboBoxUtil::SetComboBoxSel(combo, 7); // empty: nothing to select
    EXPECT_EQ(combo.curSel(), -1);
    EXPECT_EQ(CComboBoxUtil::GetSelectedItem(combo), L"");
    for (const auto& [text, data] : {std::pair{L"广播", 3u}, {L"时钟", 7u}, {L"电话", 7u}, {L"门禁", 0xFFFFFFFFu}})
        combo.setItemData(combo.addString(text), data);

    // Of the two entries with 7 the first wins, at index 1. The absent 9 falls back to index 0,
    // and -1 matches the entry stored as 0xFFFFFFFF at index 3.
    const std::pair<int, int> byData[] = {{7, 1}, {9, 0}, {-1, 3}, {3, 0}};
    for (const auto& [data, index] : byData) {
        // Starting from index 2, which is no expected result, shows that the call really changed
        // the selection.
        combo.setCurSel(2);
        CComboBoxUtil::SetComboBoxSel(combo, data);
        EXPECT_EQ(combo.curSel(), index) << data;
    }
    // The whole text has to match: a lone first character does not find the longer entry and falls
    // back to index 0, as the empty text does.
    const std::pair<const wchar_t*, int> byText[] = {{L"电话", 2}, {L"电", 0}, {L"", 0}};
    for (const auto& [text, index] : byText) {
        combo.setCurSel(3);
        CComboBoxUtil::SetComboBoxSel(combo, std::wstring(text));
        EXPECT_EQ(combo.curSel(), index) << text;
    }
    cad::ComboBox latin;
    latin.addString(L"Alpha");
    latin.addString(L"Beta");
    // Letter case is ignored, and GetSelectedItem returns the entry as it was stored.
    CComboBoxUtil::SetComboBoxSel(latin, std::wstring(L"BETA"));
    EXPECT_EQ(CComboBoxUtil::GetSelectedItem(latin), L"Beta");
}

TEST(ListBoxUtilTest, ItemsFromAndToOneText)
{
    cad::ListBox list;
    list.addString(L"old");
    // SetItems replaces the old content and keeps empty parts, so GetItems can rebuild the same
    // text.
    CListBoxUtil::SetItems(list, L"a,,b", L",");
    EXPECT_EQ(list.items().texts(), (std::vector<std::wstring>{L"a", L"", L"b"}));
    std::wstring text;
    CListBoxUtil::GetItems(list, L",", text);
    EXPECT_EQ(text, L"a,,b");
    // The separator works as a unit: two semicolons split the text once, giving two entries
    // without an empty one between them.
    CListBoxUtil::SetItems(list, L"甲;;乙", L";;");
    EXPECT_EQ(list.items().texts(), (std::vector<std::wstring>{L"甲", L"乙"}));
    CListBoxUtil::GetItems(list, L";;", text);
    EXPECT_EQ(text, L"甲;;乙");

    CListBoxUtil::SetItems(list, L"a,b,c", L",");
    list.setCurSel(1);
    CListBoxUtil::RemoveSelectedItem(list); // a middle entry: the next one moves up and is selected
    EXPECT_EQ(list.items().texts(), (std::vector<std::wstring>{L"a", L"c"}));
    EXPECT_EQ(list.curSel(), 1);
    CListBoxUtil::RemoveSelectedItem(list); // the last entry: nothing left selected
    EXPECT_EQ(list.items().texts(), std::vector<std::wstring>{L"a"});
    EXPECT_EQ(list.curSel(), -1);
    // With nothing selected the call does nothing, so the remaining entry stays.
    CListBoxUtil::RemoveSelectedItem(list);
    EXPECT_EQ(list.count(), 1);
}

TEST(TreeCtrlUtilTest, NodesWithIds)
{
    cad::TreeView tree;
    EXPECT_EQ(CTreeCtrlUtil::GetSelectedNodeId(tree), -1);
    const cad::TreeItem a = CTreeCtrlUtil::AddNode(tree, cad::TreeView::kRoot, L"A", 1, 0, 1);
    const cad::TreeItem a1 = CTreeCtrlUtil::AddNode(tree, a, L"A1", 2, 2, 3);
    // Id 9 is given to this grandchild and again to a later root node, so the search below has to
    // choose by tree order.
    const cad::TreeItem a1x = CTreeCtrlUtil::AddNode(tree, a1, L"A1x", 9, 2, 3);
    const cad::TreeItem a2 = CTreeCtrlUtil::AddNode(tree, a, L"A2", 0xFFFFFFFFu, 2, 3);
    const cad::TreeItem b = CTreeCtrlUtil::AddNode(tree, cad::TreeView::kRoot, L"B", 9, 0, 1);
    const std::wstring longText(300, L'长');
    const cad::TreeItem c = CTreeCtrlUtil::AddNode(tree, cad::TreeView::kRoot, longText, 3, 4, 5);
    EXPECT_EQ(tree.itemText(c), longText); // kept whole
    int image = 0, selectedImage = 0;
    ASSERT_TRUE(tree.itemImage(a1, image, selectedImage));
    // Packs both image numbers into one value: 2 * 10 + 3 = 23.
    EXPECT_EQ(image * 10 + selectedImage, 23);

    // GetFirstLevelNodes gives the root nodes and GetChildNodes the direct children, without a1x.
    // GetAllNodes lists a parent before its children and finishes a branch before the next one.
    EXPECT_EQ(CTreeCtrlUtil::GetFirstLevelNodes(tree), (std::vector<cad::TreeItem>{a, b, c}));
    EXPECT_EQ(CTreeCtrlUtil::GetChildNodes(tree, a), (std::vector<cad::TreeItem>{a1, a2}));
    EXPECT_EQ(CTreeCtrlUtil::GetAllNodes(tree), (std::vector<cad::TreeItem>{a, a1, a1x, a2, b, c}));

    cad::TreeItem found = 0;
    EXPECT_TRUE(CTreeCtrlUtil::FindNodeById(tree, 9, found));
    EXPECT_EQ(found, a1x); // the grandchild comes first in pre-order
    EXPECT_TRUE(CTreeCtrlUtil::FindNodeById(tree, -1, found));
    EXPECT_EQ(found, a2);
    // A search that fails leaves the result argument as it was, so the return value has to be
    // checked before the item is used.
    EXPECT_FALSE(CTreeCtrlUtil::FindNodeById(tree, 77, found));
    EXPECT_EQ(found, a2);
    tree.selectItem(a2);
    // The id 0xFFFFFFFF reads back as -1, the same answer as for no selection at the start, so -1
    // alone does not tell the two cases apart.
    EXPECT_EQ(CTreeCtrlUtil::GetSelectedNodeId(tree), -1);
    tree.selectItem(b);
    EXPECT_EQ(CTreeCtrlUtil::GetSelectedNodeId(tree), 9);

    // With false, ExpandNode opens a itself and leaves its child a1 closed until ExpandAllNodes is
    // called.
    CTreeCtrlUtil::ExpandNode(tree, a, false);
    EXPECT_TRUE(tree.isExpanded(a));
    EXPECT_FALSE(tree.isExpanded(a1));
    CTreeCtrlUtil::ExpandAllNodes(tree);
    EXPECT_TRUE(tree.isExpanded(a1));

    CTreeCtrlUtil::DeleteNode(tree, a1, true);
    EXPECT_FALSE(tree.exists(a1x));
    EXPECT_FALSE(tree.exists(a1));
    // The remaining child a2 goes with its parent, so neither appears in the final list.
    CTreeCtrlUtil::DeleteNode(tree, a, false);
    EXPECT_EQ(CTreeCtrlUtil::GetAllNodes(tree), (std::vector<cad::TreeItem>{b, c}));
}

// A remembered catalogue is selected again and shows: every parent of its
// node is opened, its siblings' children stay closed.
TEST(TreeCtrlUtilTest, SelectingANodeByIdOpensItsParents)
{
    cad::TreeView tree;
    const cad::TreeItem a = CTreeCtrlUtil::AddNode(tree, cad::TreeView::kRoot, L"A", 1, 0, 1);
    const cad::TreeItem a1 = CTreeCtrlUtil::AddNode(tree, a, L"A1", 2, 0, 1);
    const cad::TreeItem a1x = CTreeCtrlUtil::AddNode(tree, a1, L"A1x", 7, 0, 1);
    const cad::TreeItem b = CTreeCtrlUtil::AddNode(tree, cad::TreeView::kRoot, L"B", 3, 0, 1);
    CTreeCtrlUtil::AddNode(tree, b, L"B1", 4, 0, 1);

    // Id 7 lies two levels down, so both a and a1 have to open. The selected node itself and the
    // unrelated branch b stay closed.
    EXPECT_TRUE(CTreeCtrlUtil::SelectNodeById(tree, 7));
    EXPECT_EQ(tree.selectedItem(), a1x);
    EXPECT_TRUE(tree.isExpanded(a));
    EXPECT_TRUE(tree.isExpanded(a1));
    EXPECT_FALSE(tree.isExpanded(a1x));
    EXPECT_FALSE(tree.isExpanded(b));

    // An unknown id returns false and keeps the earlier selection.
    EXPECT_FALSE(CTreeCtrlUtil::SelectNodeById(tree, 99));
    EXPECT_EQ(tree.selectedItem(), a1x);
}
