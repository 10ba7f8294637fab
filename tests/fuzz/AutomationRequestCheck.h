#pragma once

#include "host/editor/AutomationObject.h"
#include "host/editor/AutomationSession.h"
#include "host/editor/AutomationWire.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What the host's automation socket must hold for any bytes a connection
// sends, shared by the fuzz target and the test that replays the inputs it
// found: no exception leaves the request handling, every line sent gets
// one answer line (an answer with the request's number, or an error), the
// answers do not depend on how the bytes arrive, and a line longer than
// AutomationSession::maxLineBytes ends the connection.
//
// The session answers for an application of the check's own, whose members
// give objects, texts, failures and exceptions, so that no call reaches the
// host's modules or settings.
namespace automationfuzz {

class FakeObject : public cad::AutomationObject {
public:
    enum : int { idChild = 1, idArgumentCount = 2, idThrows = 3, idBadText = 4 };

    bool invoke(int dispId, cad::DispatchKind kind, const std::vector<cad::AutomationValue>& args,
                cad::AutomationValue& result, std::wstring& error) override
    {
        switch (dispId) {
        case idChild:
            result = cad::AutomationValue(std::make_shared<FakeObject>());
            return true;
        case idArgumentCount:
            result = cad::Variant(static_cast<int32_t>(args.size()) + static_cast<int32_t>(kind));
            return true;
        case idThrows:
            throw std::runtime_error("refused");
        case idBadText:
            // Half a surrogate pair: no character, so no UTF-8 either.
            result = cad::Variant(std::wstring(1, wchar_t(0xD800)));
            return true;
        default:
            error = L"unknown member";
            return false;
        }
    }
    std::wstring typeName() const override { return L"Fake"; }
};

struct Exchange {
    std::string answers;
    bool open = true;
};

inline Exchange answerSession(std::string_view bytes, std::size_t chunkSize)
{
    cad::AutomationSession session(std::make_shared<FakeObject>());
    Exchange result;
    for (std::size_t at = 0; at < bytes.size() && result.open; at += chunkSize)
        result.open = session.receive(bytes.substr(at, chunkSize), result.answers);
    return result;
}

// The longest run of bytes without a line end, the unfinished last line
// included.
inline std::size_t longestLine(std::string_view bytes)
{
    std::size_t longest = 0, start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string_view::npos; start = end + 1)
        longest = std::max(longest, end - start);
    return std::max(longest, bytes.size() - start);
}

inline std::string automationRequestFault(std::string_view bytes)
{
    try {
        const Exchange whole = answerSession(bytes, bytes.size() + 1);
        const Exchange pieces = answerSession(bytes, 7);
        if (whole.answers != pieces.answers || whole.open != pieces.open)
            return "the answers depend on how the bytes arrive";
        if (whole.open != (longestLine(bytes) <= cad::AutomationSession::maxLineBytes))
            return whole.open ? "a line past the bound was kept" : "a line within the bound closed the connection";
        std::string_view sent = bytes, answers = whole.answers;
        for (std::size_t end; whole.open && (end = sent.find('\n')) != std::string_view::npos;) {
            const std::string line(sent.substr(0, end));
            sent.remove_prefix(end + 1);
            const std::size_t answerEnd = answers.find('\n');
            if (answerEnd == std::string_view::npos)
                return "a line got no answer";
            cad::AutomationWire::Answer answer;
            if (!cad::AutomationWire::decode(std::string(answers.substr(0, answerEnd)), answer))
                return "an answer is no answer line";
            answers.remove_prefix(answerEnd + 1);
            cad::AutomationWire::Request request;
            if (cad::AutomationWire::decode(line, request) ? answer.id != request.id
                                                           : answer.ok || answer.error != L"malformed request")
                return "an answer does not belong to its request";
        }
        if (whole.open && !answers.empty())
            return "more answers than lines";
    } catch (const std::exception& e) {
        return std::string("an exception left the request handling: ") + e.what();
    }
    return {};
}

} // namespace automationfuzz
