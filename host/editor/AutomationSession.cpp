/*
 * Turns received bytes into request lines, and each line into one call and one answer line. take()
 * appends to input_; lineWaits() and answerNext() find the first unanswered line through
 * lineEnd(); answer() decodes it, looks up the objects it refers to, makes the call and encodes
 * the outcome. read_ and searched_ are offsets into input_, so both must be adjusted when its
 * front is erased. Returned objects stay in objects_, and so alive, until the session is
 * destroyed.
 */
#include "host/editor/AutomationSession.h"

#include "host/editor/AutomationWire.h"
#include "host/platform/CodePage.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace cad {

namespace {

std::optional<DispatchKind> dispatchKind(const std::string& kind)
{
    if (kind == "get")
        return DispatchKind::get;
    if (kind == "put")
        return DispatchKind::put;
    if (kind == "method")
        return DispatchKind::method;
    return std::nullopt;
}

} // namespace

AutomationSession::AutomationSession(std::shared_ptr<AutomationObject> application)
    : application_(std::move(application))
{
}

void AutomationSession::take(std::string_view bytes) { input_.append(bytes); }

size_t AutomationSession::lineEnd() const
{
    // A long line arrives in many pieces: each is searched once.
    const size_t end = input_.find('\n', std::max(read_, searched_));
    // Without a line end the next search starts at the bytes still to come. With one, searched_
    // stops on the line end itself, so asking again finds it at once.
    searched_ = end == std::string::npos ? input_.size() : end;
    return end;
}

bool AutomationSession::lineWaits() const
{
    const size_t end = lineEnd();
    // While no line end has come, end is npos and the minimum is the number of bytes held, so an
    // endless line is caught once it is one byte past the limit.
    return std::min(end, input_.size()) - read_ > maxLineBytes || end != std::string::npos;
}

bool AutomationSession::answerNext(std::string& answers)
{
    const size_t end = lineEnd();
    if (std::min(end, input_.size()) - read_ > maxLineBytes)
        return false;
    if (end == std::string::npos)
        return true;
    answers += answer(input_.substr(read_, end - read_)) + "\n";
    read_ = end + 1;
    // The answered part goes once it is half the bytes kept, so that many
    // short lines do not each move all the rest.
    if (read_ > input_.size() / 2) {
        input_.erase(0, read_);
        // The line end just answered lies before read_, so a plain subtraction could wrap. With 10
        // bytes kept, searched_ at 5 and read_ at 6, searched_ becomes 0 and the 4 remaining bytes
        // are searched from their start.
        searched_ -= std::min(searched_, read_);
        read_ = 0;
    }
    return true;
}

bool AutomationSession::receive(std::string_view bytes, std::string& answers)
{
    take(bytes);
    while (lineWaits())
        if (!answerNext(answers))
            return false;
    return true;
}

int AutomationSession::referenceTo(const std::shared_ptr<AutomationObject>& object, std::wstring& error)
{
    for (const auto& [ref, held] : objects_)
        if (held->sameAs(*object))
            return ref;
    if (objects_.size() >= maxObjects) {
        error = L"the call was made, but this connection holds too many objects to take its result";
        // 0 can stand for failure because numbers handed out start at 1; in a request, 0 means the
        // application.
        return 0;
    }
    objects_[nextRef_] = object;
    return nextRef_++;
}

std::string AutomationSession::answer(const std::string& line)
{
    AutomationWire::Request request;
    AutomationWire::Answer a;
    if (!AutomationWire::decode(line, request)) {
        a.error = L"malformed request";
        return AutomationWire::encode(a);
    }
    a.id = request.id;
    std::shared_ptr<AutomationObject> target = application_;
    if (request.object != 0) {
        const auto it = objects_.find(request.object);
        target = it == objects_.end() ? nullptr : it->second;
    }
    const std::optional<DispatchKind> kind = dispatchKind(request.kind);
    if (!target || !kind) {
        a.error = target ? L"unknown kind of call" : L"unknown object";
        return AutomationWire::encode(a);
    }
    std::vector<AutomationValue> args;
    for (const auto& v : request.args) {
        const auto it = v.ref >= 0 ? objects_.find(v.ref) : objects_.end();
        if (it != objects_.end())
            args.emplace_back(it->second);
        else
            args.emplace_back(v.value);
    }
    AutomationValue result;
    try {
        // A false return leaves its reason in a.error, which goes out with the answer.
        a.ok = target->invoke(request.dispId, *kind, args, result, a.error);
    } catch (const std::exception& e) {
        // A call the host could not carry out is that call's failure, not
        // the end of the host.
        a.ok = false;
        a.error = fromUtf8(e.what());
    }
    if (a.ok && result.isObject()) {
        a.result.ref = referenceTo(result.object, a.error);
        a.ok = a.result.ref != 0;
    } else if (a.ok) {
        a.result.value = result.value;
    }
    return AutomationWire::encode(a);
}

} // namespace cad
