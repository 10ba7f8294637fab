/*
 * Offers single window messages to the key filter and reads back what it put on the command line.
 * A listed letter is swallowed and replaced by its upper-case form with Enter; other messages pass
 * and leave the command line empty. The letters live in a global list that TearDown clears.
 */
#include "plan/shell/PlanGlobals.h"
#include "plan/shell/PlanKeyFilter.h"

#include "common/drawing/DrawingTestFixture.h"

#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/WindowMessage.h"

class PlanKeyFilterTest : public DrawingTest {
protected:
    void TearDown() override
    {
        g_filterLetters.clear();
        DrawingTest::TearDown();
    }
    // Returns true when the filter keeps the message from going further.
    static bool Offer(unsigned message, std::uint64_t character)
    {
        cad::WindowMessage m;
        m.message = message;
        m.wParam = character;
        return FilterLetter(&m);
    }
    // What the command line holds for the next prompt (the script has
    // nothing left, so an empty command line cancels).
    static std::wstring Typed()
    {
        std::wstring text;
        return cad::getString(false, L"\n?", text) == cad::rt::normal ? text : L"<none>";
    }
};

TEST_F(PlanKeyFilterTest, ListedLettersOfEitherCaseBecomeTheUpperCaseLetterAndEnter)
{
    g_filterLetters = {L"R", L"D", L"X"};
    EXPECT_TRUE(Offer(cad::WindowMessage::character, L'r'));
    EXPECT_EQ(Typed(), L"R");
    EXPECT_TRUE(Offer(cad::WindowMessage::character, L'X'));
    EXPECT_EQ(Typed(), L"X");

    struct Passed {
        unsigned message;
        std::uint64_t character;
    };
    // The whole character code has to be compared: 0x6C72 cut to a byte is 0x72, the letter r. The
    // last entry carries a listed letter in a message of the wrong kind.
    for (const Passed& p : {Passed{cad::WindowMessage::character, L'q'},
                            // the low 8 bits are those of 'r', 'd' and 'x'
                            Passed{cad::WindowMessage::character, 0x6C72}, Passed{cad::WindowMessage::character, 0x5E64},
                            Passed{cad::WindowMessage::character, 0x4E78},
                            Passed{cad::WindowMessage::keyDown, L'R'}})
        EXPECT_FALSE(Offer(p.message, p.character)) << std::hex << p.character;
    // A message that passes must not leave text behind either.
    EXPECT_EQ(Typed(), L"<none>");
}

TEST_F(PlanKeyFilterTest, WithNoLettersEveryKeyPasses)
{
    EXPECT_FALSE(Offer(cad::WindowMessage::character, L'r'));
    // A null message passes while the list is empty.
    EXPECT_FALSE(FilterLetter(nullptr));
}
