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
        DocumentManager::instance().sendStringToExecute(nullptr, L"R\r", false, true, true);
        return true;
    }
    return false;
}

bool takeWheel(WindowMessage* m)
{
    seen.push_back(m->message);
    return m->message == WindowMessage::mouseWheel && static_cast<short>(m->wParam >> 16) == 120;
}

} // namespace

class InputEventsTest : public EditorFixture {
protected:
    void TearDown() override
    {
        removeFilterWinMsg(takeLetterR);
        removeFilterWinMsg(takeWheel);
        seen.clear();
        EditorFixture::TearDown();
    }
};

TEST_F(InputEventsTest, FilteredKeyAnswersAKeywordPrompt)
{
    ASSERT_TRUE(registerFilterWinMsg(takeLetterR));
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

TEST_F(InputEventsTest, WheelAndRightClick)
{
    registerFilterWinMsg(takeWheel);
    const double height = doc_->view().height;
    answers(L"wheel 120\nwheel -120 0,0\nrclick\n");
    Point3d p;
    EXPECT_EQ(getPoint(nullptr, L"\nPoint: ", p), rt::none); // the right click was Enter
    EXPECT_NEAR(doc_->view().height, height * 1.25, 1e-9); // only the second wheel zoomed (out)
}
