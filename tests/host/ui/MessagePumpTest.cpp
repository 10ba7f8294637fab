/*
 * Pumps messages for an interval of 30 over a waiting script line, and checks that a timer of
 * period 5 keeps firing while the line stays in the script.
 */
#include "UiTestFixture.h"

#include "host/platform/Clock.h"
#include "host/ui/MessagePump.h"
#include "host/ui/Timers.h"

using namespace cad;

using MessagePumpTest = UiTestFixture;

TEST_F(MessagePumpTest, TimersFireWhileTheSystemWaitsAndNoLineIsTaken)
{
    script(L"LINE\n");
    int fired = 0;
    const int owner = 0;
    Timers::instance().set(&owner, 1, 5, [&] { ++fired; });
    const long long clock = Timers::instance().now();
    const std::uint32_t start = tickCount();
    pumpMessagesFor(30);
    const std::uint32_t waited = tickCount() - start;
    Timers::instance().kill(&owner, 1);

    // The timer clock moved on with the time that passed, more than asked.
    const long long advanced = Timers::instance().now() - clock;
    EXPECT_GT(advanced, 30);
    EXPECT_LE(advanced, static_cast<long long>(waited));
    // Whole periods only: a clock that moved on by 33 has fired the timer 6 times.
    EXPECT_EQ(fired, advanced / 5);
    EXPECT_EQ(input_.peek()->text, L"LINE");
}
