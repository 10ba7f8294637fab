// What one client of the automation socket may make the host keep and how
// long it may keep the host from the rest: one reference an object, and a
// bounded number of them; answers made one at a time, a client that reads
// nothing dropped as soon as its queue passes the bound, and a turn that
// gives way between two answers.
#include "fuzz/AutomationRequestCheck.h"
#include "host/editor/AutomationConnection.h"
#include "host/editor/AutomationSession.h"
#include "host/editor/AutomationWire.h"
#include "host/editor/HostAutomation.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

using namespace cad;

namespace {

std::string request(long long id, int object, int dispId)
{
    AutomationWire::Request r;
    r.id = id;
    r.object = object;
    r.dispId = dispId;
    r.kind = "get";
    return AutomationWire::encode(r) + "\n";
}

std::vector<AutomationWire::Answer> decoded(const std::string& answers)
{
    std::vector<AutomationWire::Answer> out;
    for (size_t start = 0, end; (end = answers.find('\n', start)) != std::string::npos; start = end + 1) {
        AutomationWire::Answer a;
        EXPECT_TRUE(AutomationWire::decode(answers.substr(start, end - start), a));
        out.push_back(a);
    }
    return out;
}

// An application whose one member gives a text of the given length and
// counts its calls.
class LongAnswers : public AutomationObject {
public:
    explicit LongAnswers(size_t length) : length_(length) {}

    bool invoke(int, DispatchKind, const std::vector<AutomationValue>&, AutomationValue& result,
                std::wstring&) override
    {
        ++calls;
        result = Variant(std::wstring(length_, L'x'));
        return true;
    }
    std::wstring typeName() const override { return L"LongAnswers"; }

    int calls = 0;

private:
    size_t length_;
};

// A connection over one end of a socket pair; the test is the client at the
// other end.
struct Pair {
    Pair()
    {
        int fds[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        host = fds[0];
        client = fds[1];
    }
    ~Pair() { ::close(client); }
    void send(const std::string& bytes) const
    {
        EXPECT_EQ(::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // The given number of requests for the application's member, in one go.
    void sendRequests(int count) const
    {
        std::string sent;
        for (int i = 1; i <= count; ++i)
            sent += request(i, 0, 1);
        send(sent);
    }
    std::string receive() const
    {
        std::string got;
        char chunk[65536];
        for (ssize_t n; (n = ::recv(client, chunk, sizeof chunk, MSG_DONTWAIT)) > 0;)
            got.append(chunk, static_cast<size_t>(n));
        return got;
    }
    int host = -1, client = -1;
};

const auto never = [] { return false; };

} // namespace

TEST(AutomationSessionTest, AnObjectHandedOutAgainKeepsItsReference)
{
    // Each get of the preferences makes a new instance of the same object;
    // once each got a reference of its own, and the host grew without end.
    AutomationSession session(HostAutomation::application());
    std::string sent, answers;
    for (int i = 1; i <= 20000; ++i)
        sent += request(i, 0, HostAutomation::idPreferences);
    ASSERT_TRUE(session.receive(sent, answers));
    std::set<int> refs;
    for (const AutomationWire::Answer& a : decoded(answers)) {
        EXPECT_TRUE(a.ok);
        refs.insert(a.result.ref);
    }
    EXPECT_EQ(refs.size(), 1u);
}

TEST(AutomationSessionTest, AConnectionHoldsABoundedNumberOfObjects)
{
    // Every call of this member gives a distinct object.
    AutomationSession session(std::make_shared<automationfuzz::FakeObject>());
    std::string sent, answers;
    for (size_t i = 1; i <= AutomationSession::maxObjects + 1; ++i)
        sent += request(static_cast<long long>(i), 0, automationfuzz::FakeObject::idChild);
    ASSERT_TRUE(session.receive(sent, answers));
    const std::vector<AutomationWire::Answer> got = decoded(answers);
    ASSERT_EQ(got.size(), AutomationSession::maxObjects + 1);
    std::set<int> refs;
    for (size_t i = 0; i < AutomationSession::maxObjects; ++i)
        refs.insert(got[i].result.ref);
    EXPECT_EQ(refs.size(), AutomationSession::maxObjects);
    EXPECT_FALSE(got.back().ok) << "one object past the bound is not kept";
    EXPECT_NE(got.back().error.find(L"too many objects"), std::wstring::npos);

    // The objects held still answer.
    answers.clear();
    ASSERT_TRUE(session.receive(request(9, *refs.begin(), automationfuzz::FakeObject::idArgumentCount), answers));
    ASSERT_EQ(decoded(answers).size(), 1u);
    EXPECT_TRUE(decoded(answers)[0].ok);
}

TEST(AutomationConnectionTest, AClientThatReadsNothingIsDroppedOnceItsQueuePassesTheBound)
{
    // 200 short requests arrive in one read; their answers of 300 kB each
    // were all made (60 MB) before the bound was looked at.
    constexpr size_t kTextLength = 300000;
    const auto application = std::make_shared<LongAnswers>(kTextLength);
    const Pair pair;
    AutomationConnection connection(pair.host, application);
    pair.sendRequests(200);
    EXPECT_FALSE(connection.serve(never));
    const size_t answerBytes = kTextLength + 100;
    // The bound, the answer that passed it and the requests not answered.
    EXPECT_LE(connection.heldBytes(), AutomationConnection::maxQueuedBytes + 2 * answerBytes);
    EXPECT_LT(application->calls, 20);
}

TEST(AutomationConnectionTest, ATurnGivesWayBetweenTwoAnswersAndTheRestWaits)
{
    const auto application = std::make_shared<LongAnswers>(1000);
    const Pair pair;
    AutomationConnection connection(pair.host, application);
    pair.sendRequests(5);
    int asked = 0;
    ASSERT_TRUE(connection.serve([&] { return ++asked > 2; }));
    EXPECT_EQ(application->calls, 2);
    EXPECT_TRUE(connection.hasWork());
    EXPECT_EQ(connection.events() & POLLIN, 0) << "nothing more is read while lines wait";

    // The client reads as it goes; the next turns answer the rest.
    std::string answers;
    for (int turn = 0; turn < 100 && (connection.hasWork() || connection.heldBytes() > 0); ++turn) {
        ASSERT_TRUE(connection.serve(never));
        answers += pair.receive();
    }
    answers += pair.receive();
    const std::vector<AutomationWire::Answer> got = decoded(answers);
    ASSERT_EQ(got.size(), 5u);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].id, static_cast<long long>(i + 1));
    EXPECT_EQ(application->calls, 5);
}
