#include "host/editor/AutomationSession.h"

#include "host/editor/AutomationWire.h"
#include "host/platform/CodePage.h"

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

bool AutomationSession::receive(std::string_view bytes, std::string& answers)
{
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        const size_t taken = end == std::string_view::npos ? bytes.size() : end;
        if (pending_.size() + taken > maxLineBytes)
            return false;
        pending_.append(bytes.substr(0, taken));
        if (end == std::string_view::npos)
            break;
        answers += answer(pending_) + "\n";
        pending_.clear();
        bytes.remove_prefix(end + 1);
    }
    return true;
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
        a.ok = target->invoke(request.dispId, *kind, args, result, a.error);
    } catch (const std::exception& e) {
        // A call the host could not carry out is that call's failure, not
        // the end of the host.
        a.ok = false;
        a.error = fromUtf8(e.what());
    }
    if (a.ok && result.isObject()) {
        a.result.ref = nextRef_++;
        objects_[a.result.ref] = result.object;
    } else if (a.ok) {
        a.result.value = result.value;
    }
    return AutomationWire::encode(a);
}

} // namespace cad
