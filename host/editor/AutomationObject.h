#pragma once

#include "host/CadApi.h"
#include "host/data/Variant.h"

#include <memory>
#include <string>
#include <vector>

namespace cad {

class AutomationObject;

// How a member is reached: property get, property put, method call.
enum class DispatchKind { get, put, method };

// An argument or result of an automation call: a value, or an object.
struct AutomationValue {
    Variant value;
    std::shared_ptr<AutomationObject> object;

    AutomationValue() = default;
    AutomationValue(Variant v) : value(std::move(v)) {}
    AutomationValue(std::shared_ptr<AutomationObject> o) : object(std::move(o)) {}
    bool isObject() const { return object != nullptr; }
};

// An object of the host's automation interface, called by dispatch id.
class CAD_API AutomationObject {
public:
    virtual ~AutomationObject();
    // False, with the reason, for an unknown member, a wrong kind or wrong
    // arguments, or a refused call.
    virtual bool invoke(int dispId, DispatchKind kind, const std::vector<AutomationValue>& args, AutomationValue& result,
                        std::wstring& error) = 0;
    virtual std::wstring typeName() const = 0;
    // Whether the other stands for the same object, so that a client holds
    // one reference to it however often it is handed out: by default only
    // the very same instance.
    virtual bool sameAs(const AutomationObject& other) const;
};

} // namespace cad
