// The category dialogs of the trees whose categories hold a name only:
// each its own resource and name field, its refusal of an empty name, its
// trimming and its caption in the edit mode, answered by scripts.

#include "plan/library/CAddEditDingECatalogDlg.h"
#include "plan/library/CAddEditOtherRDItemCatalogDlg.h"
#include "plan/library/CAddEditSbclCatalogDlg.h"

#include "LibraryTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

struct CategoryDlgCase {
    std::function<std::unique_ptr<CCatalogNameDlg>()> make;
    std::wstring dialog;
    std::wstring nameField;
    std::wstring refusal;
    // What OK gives for the name "感烟" typed with a white space after it
    // (a vertical tab: a script line keeps it, as it trims blanks only).
    std::wstring confirmed;
    std::wstring editCaption;
};

template <class Dlg>
std::unique_ptr<CCatalogNameDlg> Make()
{
    return std::make_unique<Dlg>();
}

const CategoryDlgCase kCategoryDlgCases[] = {
    {Make<CAddEditDingECatalogDlg>, L"340", L"208", L"名称不能为空", L"感烟", L"编辑分类"},
    {Make<CAddEditSbclCatalogDlg>, L"2253", L"434", L"请给出有效的分类名称", L"感烟\v", L"添加设备材料分类"},
    {Make<CAddEditOtherRDItemCatalogDlg>, L"2255", L"208", L"名称不能为空", L"感烟", L"编辑分类"},
};

class CatalogCategoryDlgTest : public LibraryTest {};

TEST_F(CatalogCategoryDlgTest, AddModeRefusesAnEmptyNameAndGivesTheNameAsTheTreeKeepsIt)
{
    for (const CategoryDlgCase& c : kCategoryDlgCases) {
        answers(L"[dialog " + c.dialog + L"]\n"
                L"expect 541 = 设备安装\n"
                L"press ok\n"
                L"[message] press ok\n"
                L"set " + c.nameField + L" = 感烟\v\n"
                L"press ok\n"
                L"[end]\n");
        const std::unique_ptr<CCatalogNameDlg> dialog = c.make();
        dialog->SetParentName(L"设备安装");
        EXPECT_EQ(dialog->doModal(), cad::Dialog::kOk) << c.dialog;
        EXPECT_EQ(dialog->GetName(), c.confirmed) << c.dialog;
        EXPECT_TRUE(Logged(c.refusal)) << c.dialog;
        EXPECT_EQ(Failures(), 0) << c.dialog;
    }
}

TEST_F(CatalogCategoryDlgTest, EditModeShowsBothNamesUnderItsCaption)
{
    for (const CategoryDlgCase& c : kCategoryDlgCases) {
        answers(L"[dialog " + c.dialog + L"]\n"
                L"expect caption = " + c.editCaption + L"\n"
                L"expect 541 = 设备安装\n"
                L"expect " + c.nameField + L" = 火灾报警\n"
                L"press cancel\n"
                L"[end]\n");
        const std::unique_ptr<CCatalogNameDlg> dialog = c.make();
        dialog->SetForEdit(L"设备安装", L"火灾报警");
        EXPECT_NE(dialog->doModal(), cad::Dialog::kOk) << c.dialog;
        EXPECT_EQ(Failures(), 0) << c.dialog;
    }
}

} // namespace
