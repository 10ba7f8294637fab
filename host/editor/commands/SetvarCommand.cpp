/*
 * Reads a variable by name, shows its value and, unless it is read-only, asks for a new one with
 * the prompt that fits its type. The value's type code drives both steps: it selects the input
 * function and is put into the new value. One formatter serves the prompt and the messages, so old
 * and new values read alike.
 */
#include "host/editor/commands/SetvarCommand.h"

#include "host/base/TypedValue.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"
#include "host/platform/TextCase.h"

#include <optional>

namespace cad {

namespace {

// The value typed for a variable of the kind; nothing on Enter or Escape.
std::optional<TypedValue> askVariableValue(int kind, const std::wstring& prompt)
{
    // Passes the kind on into the result, so the new value has the type code of the old one. Kinds
    // without a case of their own are asked for as points.
    switch (kind) {
    case rtype::int16:
    case rtype::int32: {
        int n = 0;
        return getInt(prompt.c_str(), n) == rt::normal ? std::optional(TypedValue(kind, n)) : std::nullopt;
    }
    case rtype::real:
    case rtype::angle: {
        double r = 0;
        return getReal(prompt.c_str(), r) == rt::normal ? std::optional(TypedValue(kind, r)) : std::nullopt;
    }
    case rtype::text: {
        // Enter keeps the text; a dot empties it.
        std::wstring text;
        if (getString(true, prompt.c_str(), text) != rt::normal || text.empty())
            return std::nullopt;
        return TypedValue(kind, text == L"." ? std::wstring() : text);
    }
    default: {
        Point3d p;
        return getPoint(nullptr, prompt.c_str(), p) == rt::normal ? std::optional(TypedValue(kind, p)) : std::nullopt;
    }
    }
}

} // namespace

// What is neither text, integer nor real is read as a point. The Z part is left out for the 2D
// code, so such a point shows as two numbers.
std::wstring SetvarCommand::valueText(const TypedValue& value)
{
    if (value.isText())
        return value.asText();
    if (value.isInteger())
        return std::to_wstring(value.asInt());
    if (value.isReal())
        return CommandSupport::number(value.asReal());
    const Point3d p = value.asPoint();
    return CommandSupport::number(p.x) + L"," + CommandSupport::number(p.y) +
           (value.code() == rtype::point2d ? L"" : L"," + CommandSupport::number(p.z));
}

void SetvarCommand::run()
{
    std::wstring name;
    if (getString(false, L"\nEnter variable name: ", name) != rt::normal || name.empty())
        return;
    name = toUpper(name);
    TypedValue value;
    if (getVar(name.c_str(), value) != rt::normal) {
        CommandSupport::print(L"\nUnknown variable name \"" + name + L"\".\n");
        return;
    }
    // Formatted before any change, so the message about a refused value can still name the one
    // that stays.
    const std::wstring shown = valueText(value);
    if (isReadOnlyVar(name.c_str())) {
        CommandSupport::print(L"\n" + name + L" = " + shown + L" (read only)\n");
        return;
    }
    const auto typed = askVariableValue(value.code(), L"\nEnter new value for " + name + L" <" + shown + L">: ");
    // No typed value means the variable is not touched at all; a refusal by setVar is reported
    // with both values.
    if (typed && setVar(name.c_str(), *typed) != rt::normal)
        CommandSupport::print(L"\n" + name + L" refuses " + valueText(*typed) + L"; it stays " + shown + L".\n");
}

} // namespace cad
