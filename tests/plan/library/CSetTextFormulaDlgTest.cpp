/*
 * Runs the text formula dialog by script and checks which values it shows and gives back.
 */
#include "LibraryTestSupport.h"

#include "plan/library/CSetTextFormulaDlg.h"

class CSetTextFormulaDlgTest : public LibraryTest {};

TEST_F(CSetTextFormulaDlgTest, ShowsThePresetValuesAndGivesBackWhatOkTook)
{
    // The two blocks are used in order, one per doModal; the second dialog gets no SetValues, so
    // its 445 starts empty.
    answers(L"[dialog 257]\nexpect 445 = 2F1\nexpect 444 = a+b\nset 444 = 2*a + b\npress ok\n[end]\n"
            L"[dialog 257]\nexpect 445 = \nset 444 = 丢弃\npress cancel\n[end]\n");
    CSetTextFormulaDlg dialog;
    dialog.SetValues(L"a+b", L"2F1");
    ASSERT_EQ(dialog.doModal(), cad::Dialog::kOk);
    std::wstring formula, handle;
    dialog.GetValues(formula, handle);
    EXPECT_EQ(formula, L"2*a + b");
    EXPECT_EQ(handle, L"2F1");

    CSetTextFormulaDlg empty;
    EXPECT_EQ(empty.doModal(), cad::Dialog::kCancel);
    EXPECT_EQ(Failures(), 0);
}
