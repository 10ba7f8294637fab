/*
 * Queues typed lines with answers() and checks what the prompt functions make of them: the result
 * code, the value written out and the transcript. A refused answer makes the same call read
 * another line, so the number of lines decides which prompt gets which answer. initGet has to come
 * right before the prompt it is meant for, as its flags and keywords last for one prompt.
 */
#include "EditorFixture.h"

#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/ui/UiWork.h"

#include <cmath>
#include <numbers>

using namespace cad;

class PromptTest : public EditorFixture {};

TEST_F(PromptTest, PointsAbsoluteRelativeAndEnter)
{
    answers(L"10,20\n@5,-5\n\n");
    Point3d p;
    EXPECT_EQ(getPoint(nullptr, L"\nFirst: ", p), rt::normal);
    EXPECT_EQ(p, Point3d(10, 20, 0));
    // p is both base and result here, so the base has to be used before p is overwritten: 10,20
    // plus 5,-5 gives 15,15.
    EXPECT_EQ(getPoint(&p, L"\nNext: ", p), rt::normal);
    EXPECT_EQ(p, Point3d(15, 15, 0));
    EXPECT_EQ(getPoint(nullptr, L"\nNext: ", p), rt::none);
    EXPECT_EQ(transcript(), L"First: 10,20\nNext: @5,-5\nNext: \n");
}

TEST_F(PromptTest, WrongAnswersRepeatThePromptWithTheMessage)
{
    answers(L"abc\n3.5\n7\n");
    int value = 0;
    EXPECT_EQ(getInt(L"\nCount: ", value), rt::normal);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(transcript(), L"Count: abc\nRequires an integer value.\nCount: 3.5\nRequires an integer value.\n"
                            L"Count: 7\n");
}

TEST_F(PromptTest, InitGetFlagsRefuseNullZeroAndNegative)
{
    // One getReal call uses up all four lines: the empty one falls to noNull, 0 to noZero, -2 to
    // noNegative, and 4.5 is taken.
    answers(L"\n0\n-2\n4.5\n");
    initGet(initget::noNull | initget::noZero | initget::noNegative);
    double value = 0;
    EXPECT_EQ(getReal(L"\nSize: ", value), rt::normal);
    EXPECT_DOUBLE_EQ(value, 4.5);
    EXPECT_NE(transcript().find(L"Value must be positive and nonzero."), std::wstring::npos);
    // The rules held for that prompt only.
    answers(L"\n");
    EXPECT_EQ(getReal(L"\nSize: ", value), rt::none);
}

TEST_F(PromptTest, KeywordsWhereAValueIsAsked)
{
    answers(L"p\n1,2\nx\nsw\n_D\n");
    initGet(0, L"Polar Distance");
    Point3d p;
    std::wstring kw;
    EXPECT_EQ(getPoint(nullptr, L"\nPoint or [Polar/Distance]: ", p), rt::keyword);
    // The result code says only that a keyword came; getInput gives it in the list's full
    // spelling, so a typed p becomes Polar.
    getInput(kw);
    EXPECT_EQ(kw, L"Polar");
    // Without initGet the keywords are gone.
    EXPECT_EQ(getPoint(nullptr, L"\nPoint: ", p), rt::normal);
    initGet(0, L"SWiso SEiso");
    EXPECT_EQ(getKword(L"\nView: ", kw), rt::normal); // "x" refused, "sw" taken
    EXPECT_EQ(kw, L"SWiso");
    EXPECT_NE(transcript().find(L"Invalid option keyword."), std::wstring::npos);
    // Names after the lone underscore pair up by position with those before it, Ja with Yes and
    // Nein with No.
    initGet(0, L"Ja Nein _ Yes No");
    answers(L"_No\n");
    EXPECT_EQ(getKword(L"\nOk? ", kw), rt::normal);
    EXPECT_EQ(kw, L"No");
}

// With arbitrary input allowed, a listed keyword, then the prompt's own
// answer, then any other text (ZOOM takes a corner, "2x" or "Extents").
TEST_F(PromptTest, ArbitraryInputComesAfterKeywordsAndThePromptsOwnAnswers)
{
    answers(L"e\n10,20\n2x\n");
    Point3d p;
    std::wstring text;
    for (const auto& [rc, expected] : {std::pair{rt::keyword, L"Extents"}, std::pair{rt::normal, L""},
                                       std::pair{rt::keyword, L"2x"}}) {
        initGet(initget::arbitraryInput, L"Extents Window");
        ASSERT_EQ(getPoint(nullptr, L"\nCorner: ", p), rc);
        if (rc == rt::keyword) {
            getInput(text);
            EXPECT_EQ(text, expected);
        }
    }
    // The third round ended in a keyword, so p still holds the second round's point.
    EXPECT_EQ(p, Point3d(10, 20, 0));
}

TEST_F(PromptTest, CancelAndExhaustedScriptCancel)
{
    answers(L"*cancel*\n");
    double d = 0;
    EXPECT_EQ(getDist(nullptr, L"\nDistance: ", d), rt::cancel);
    EXPECT_EQ(getDist(nullptr, L"\nDistance: ", d), rt::cancel); // nothing left
    EXPECT_NE(transcript().find(L"*Cancel*"), std::wstring::npos);
}

TEST_F(PromptTest, DistancesAndAnglesFromNumbersOrPoints)
{
    answers(L"0,0\n3,4\n90\n0,5\n");
    double d = 0, a = 0;
    // With no base, one call asks for two points and measures between them: 0,0 to 3,4 gives 5.
    EXPECT_EQ(getDist(nullptr, L"\nDistance: ", d), rt::normal);
    EXPECT_DOUBLE_EQ(d, 5.0);
    // A plain number is read in degrees and returned in radians; with a base, as below, one point
    // gives the direction instead.
    EXPECT_EQ(getAngle(nullptr, L"\nAngle: ", a), rt::normal);
    EXPECT_NEAR(a, std::numbers::pi / 2, 1e-12);
    const Point3d base(0, 0, 0);
    EXPECT_EQ(getAngle(&base, L"\nAngle: ", a), rt::normal);
    EXPECT_NEAR(a, std::numbers::pi / 2, 1e-12);
}

TEST_F(PromptTest, StringsWithAndWithoutSpaces)
{
    answers(L"hello world\nab cd\n'  literal  \n");
    std::wstring s;
    EXPECT_EQ(getString(true, L"\nText: ", s), rt::normal);
    EXPECT_EQ(s, L"hello world");
    EXPECT_EQ(getString(false, L"\nWord: ", s), rt::normal);
    EXPECT_EQ(s, L"ab"); // the rest of the line is dropped
    // The leading apostrophe is dropped and the spaces around the text are kept.
    EXPECT_EQ(getString(true, L"\nText: ", s), rt::normal);
    EXPECT_EQ(s, L"  literal  ");
}

TEST_F(PromptTest, ResumeLineCancelsThePromptAndStays)
{
    answers(L"[resume]\n");
    Point3d p;
    EXPECT_EQ(getPoint(nullptr, L"\nPoint: ", p), rt::cancel);
    // The prompt leaves the line unread, so whoever reads the script next still finds it.
    ASSERT_TRUE(script_.peek().has_value());
    EXPECT_EQ(script_.peek()->text, L"[resume]");
}

TEST_F(PromptTest, WorkLeftForAnIdleInterfaceRunsBeforeTheNextAnswerIsRead)
{
    answers(L"5\n");
    bool done = false;
    postUiWork([&] { done = true; });
    int value = 0;
    EXPECT_EQ(getInt(L"\nNumber: ", value), rt::normal);
    EXPECT_TRUE(done);
}
