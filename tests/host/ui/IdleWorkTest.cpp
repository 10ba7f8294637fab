// The interface between inputs: posted work, the message pump of waits on
// the main thread, and modeless dialogs brought to the front.

#include "UiTestFixture.h"

#include "host/ui/Dialog.h"
#include "host/ui/MessagePump.h"
#include "host/ui/Timers.h"
#include "host/ui/UiWork.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace cad;

class IdleWorkTest : public UiTestFixture {
protected:
    void TearDown() override
    {
        runPendingUiWork();
        Timers::instance().killAll(this);
        UiTestFixture::TearDown();
    }
};

TEST_F(IdleWorkTest, PostedWorkRunsInOrderWithWhatItPostsItself)
{
    std::vector<int> done;
    postUiWork([&] { done.push_back(1); });
    postUiWork([&] {
        done.push_back(2);
        postUiWork([&] { done.push_back(4); });
    });
    postUiWork([] { throw std::runtime_error("broken work"); });
    postUiWork([&] { done.push_back(3); });
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(runPendingUiWork(), 5);
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3, 4})); // a throwing piece does not stop the rest
    EXPECT_EQ(runPendingUiWork(), 0);
}

TEST_F(IdleWorkTest, ThePumpLetsTimersFireAndWorkRunWithoutReadingTheScript)
{
    script(L"LINE\n");
    int ticks = 0;
    bool worked = false;
    Timers::instance().set(this, 1, 40, [&] { ++ticks; });
    postUiWork([&] { worked = true; });
    EXPECT_EQ(pumpMessages(30), 0);
    EXPECT_TRUE(worked);
    EXPECT_EQ(pumpMessages(100), 3); // due at 40, 80 and 120
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(pumpMessages(-5), 0);
    EXPECT_FALSE(input_.atEnd());
    EXPECT_EQ(input_.peek()->text, L"LINE");
}

TEST_F(IdleWorkTest, ABlockGoesToTheDialogBroughtToTheFront)
{
    Dialog first(103), second(103);
    ASSERT_TRUE(first.create());
    ASSERT_TRUE(second.create());
    first.setCaption(L"first");
    second.setCaption(L"second");
    // The most recently opened is tried first ...
    script(L"[dialog 103]\nexpect caption = second\n[end]\n");
    driver().takeEvents();
    // ... until the other one is brought to the front.
    first.show(false);
    first.bringToFront();
    EXPECT_TRUE(first.isVisible());
    EXPECT_TRUE(logged(L"dialog 103 (cad::Dialog) \"first\" brought to front"));
    script(L"[dialog 103]\nexpect caption = first\n[end]\n");
    driver().takeEvents();
    EXPECT_EQ(driver().failures(), 0);
    first.destroy();
    first.bringToFront(); // closed: nothing happens
    EXPECT_FALSE(first.isVisible());
    second.destroy();
}
