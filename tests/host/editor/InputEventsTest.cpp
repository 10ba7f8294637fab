/*
 * Sends scripted keys, wheel turns and right clicks through window message filters into the
 * prompts waiting for input. A filter sees a message first; returning true consumes it, returning
 * false lets the host act on it. The filters are plain functions, so they record into vectors at
 * file level, which the fixture clears after each test.
 */
#include "EditorFixture.h"

#include "host/editor/InputEvents.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/WindowMessage.h"
#include "host/ui/Keys.h"

using namespace cad;

namespace {

std::vector<unsigned> seen;

bool takeLetterR(WindowMessage* m)
{
    seen.push_back(m->message);
    if (m->message == WindowMessage::character && (m->wParam == 'r' || m->wParam == 'R')) {
        // The carriage return acts as Enter, so the queued text answers the prompt. Returning true
        // keeps the letter itself from being typed as well.
        DocumentManager::instance().sendStringToExecute(nullptr, L"R\r", false, true, true);
        return true;
    }
    return false;
}

// Every key message as "kind key alt".
std::vector<std::string> keyMessages;

bool recordKeys(WindowMessage* m)
{
    keyMessages.push_back(std::to_string(m->message) + " " + std::to_string(m->wParam) + " " +
                          std::to_string((m->lParam >> 29) & 1));
    return false;
}

bool takeWheel(WindowMessage* m)
{
    seen.push_back(m->message);
    // The turn is the signed high word of wParam; without the cast to short a backward turn would
    // read as a large positive number.
    return m->message == WindowMessage::mouseWheel && static_cast<short>(m->wParam >> 16) == 120;
}

} // namespace

class InputEventsTest : public EditorFixture {
protected:
    void TearDown() override
    {
        // All three are removed whichever the test registered, so none reaches the next test.
        removeFilterWinMsg(takeLetterR);
        removeFilterWinMsg(takeWheel);
        removeFilterWinMsg(recordKeys);
        seen.clear();
        keyMessages.clear();
        EditorFixture::TearDown();
    }
};

TEST_F(InputEventsTest, FilteredKeyAnswersAKeywordPrompt)
{
    ASSERT_TRUE(registerFilterWinMsg(takeLetterR));
    // A filter that is already registered is refused.
    EXPECT_FALSE(registerFilterWinMsg(takeLetterR));
    answers(L"key r\n");
    initGet(0, L"Rotate Done");
    std::wstring kw;
    EXPECT_EQ(getKword(L"\nOption [Rotate/Done]: ", kw), rt::normal);
    EXPECT_EQ(kw, L"Rotate");
    EXPECT_EQ(seen, (std::vector<unsigned>{WindowMessage::keyDown, WindowMessage::character, WindowMessage::keyUp}));
}

TEST_F(InputEventsTest, UnfilteredKeysTypeAndEnter)
{
    answers(L"key d\nkey Return\nkey Escape\n");
    initGet(0, L"Rotate Done");
    std::wstring kw;
    EXPECT_EQ(getKword(L"\nOption: ", kw), rt::normal);
    EXPECT_EQ(kw, L"Done");
    EXPECT_EQ(getKword(L"\nOption: ", kw), rt::error); // no keywords now: the prompt is not asked
    Point3d p;
    EXPECT_EQ(getPoint(nullptr, L"\nPoint: ", p), rt::cancel); // Escape
}

TEST_F(InputEventsTest, AltKeysCarryTheAltBitAndTypeNothing)
{
    EXPECT_EQ(Keys::code(L"alt+insert"), Keys::kInsert | Keys::kAlt);
    EXPECT_EQ(Keys::name(Keys::kInsert | Keys::kAlt), L"Alt+Insert");
    EXPECT_EQ(Keys::code(L"Alt+"), 0);
    EXPECT_EQ(Keys::code(L"Alt+Alt+d"), 0);
    registerFilterWinMsg(recordKeys);
    answers(L"key Alt+Insert\nkey Alt+d\nkey Insert\nkey Return\n");
    std::wstring text;
    EXPECT_EQ(getString(false, L"\nText: ", text), rt::normal);
    EXPECT_EQ(text, L""); // Alt+d typed no letter
    // Only Return has a 258, the character message, between its down and up.
    EXPECT_EQ(keyMessages, (std::vector<std::string>{"256 45 1", "257 45 1", "256 68 1", "257 68 1", "256 45 0",
                                                     "257 45 0", "256 13 0", "258 13 0", "257 13 0"}));
}

TEST_F(InputEventsTest, WheelAndRightClick)
{
    registerFilterWinMsg(takeWheel);
    const double height = doc_->view().height;
    // The filter consumes the turn of 120, so the view height changes once, by 1.25.
    answers(L"wheel 120\nwheel -120 0,0\nrclick\n");
    Point3d p;
    EXPECT_EQ(getPoint(nullptr, L"\nPoint: ", p), rt::none); // the right click was Enter
    EXPECT_NEAR(doc_->view().height, height * 1.25, 1e-9); // only the second wheel zoomed (out)
}
