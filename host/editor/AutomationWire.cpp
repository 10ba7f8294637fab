/*
 * Turns automation requests and answers into one line of JSON each and back again. The encoders
 * pass values through toJson, and the decoders read them with fromJson, its counterpart. Input is
 * parsed without exceptions, and types and number ranges are checked before a member is read. No
 * state is held between calls, but a decoder that returns false may already have filled part of
 * the caller's struct.
 */
#include "host/editor/AutomationWire.h"

#include "host/platform/CodePage.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace cad {

namespace {

using Json = nlohmann::json;

Json toJson(const AutomationWire::Value& v)
{
    if (v.ref >= 0)
        return Json{{"type", "object"}, {"ref", v.ref}};
    switch (v.value.type()) {
    case VarType::empty:
    case VarType::null: return Json{{"type", "empty"}};
    case VarType::text: return Json{{"type", "text"}, {"value", toUtf8(v.value.text())}};
    case VarType::boolean: return Json{{"type", "bool"}, {"value", v.value.toBool()}};
    case VarType::float32:
    case VarType::float64: return Json{{"type", "real"}, {"value", v.value.real()}};
    default:
        // The other integer widths share int; whatever is left goes as its text and so comes back
        // as text.
        if (v.value.isInteger())
            return Json{{"type", "int"}, {"value", v.value.integer()}};
        return Json{{"type", "text"}, {"value", toUtf8(v.value.toText())}};
    }
}

// A whole number that fits an int (an object reference or a dispatch id).
bool fitsInt(const Json& value)
{
    // Unsigned numbers are compared as unsigned first: 18446744073709551615 read as int64_t would
    // become -1 and pass the range check below.
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    if (!value.is_number_integer())
        return false;
    const int64_t n = value.get<int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

bool isInt(const Json& j, const char* member, bool optional)
{
    return j.contains(member) ? fitsInt(j[member]) : optional;
}

bool fitsInt64(const Json& value)
{
    // is_number_integer is true for unsigned numbers too, so those need the upper limit:
    // 9223372036854775808 is one too many and would turn negative.
    return value.is_number_integer() &&
           (!value.is_number_unsigned() || value.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max()));
}

// The call's number: optional, a whole number of 64 bits.
bool isId(const Json& j)
{
    return !j.contains("id") || fitsInt64(j["id"]);
}

// v must come in fresh: object sets only ref, empty sets nothing, and the other types leave ref
// alone.
bool fromJson(const Json& j, AutomationWire::Value& v)
{
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        return false;
    const std::string type = j["type"];
    if (type == "object") {
        if (!j.contains("ref") || !fitsInt(j["ref"]))
            return false;
        v.ref = j["ref"];
        return true;
    }
    if (type == "empty")
        return true;
    if (!j.contains("value"))
        return false;
    // The value must match its type, except that real takes a whole number too: 2 becomes 2.0,
    // while int refuses 2.0.
    const Json& value = j["value"];
    if (type == "text" && value.is_string())
        v.value = Variant(fromUtf8(value.get<std::string>()));
    else if (type == "int" && fitsInt64(value))
        v.value = Variant(value.get<int64_t>());
    else if (type == "real" && value.is_number())
        v.value = Variant(value.get<double>());
    else if (type == "bool" && value.is_boolean())
        v.value = Variant(value.get<bool>());
    else
        return false;
    return true;
}

} // namespace

std::string AutomationWire::encode(const Request& r)
{
    Json args = Json::array();
    for (const auto& a : r.args)
        args.push_back(toJson(a));
    // An indent of -1 keeps the object on one line, and line breaks inside texts are escaped; none
    // is added at the end.
    return Json{{"id", r.id}, {"object", r.object}, {"dispid", r.dispId}, {"kind", r.kind}, {"args", args}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string AutomationWire::encode(const Answer& a)
{
    Json j{{"id", a.id}, {"ok", a.ok}};
    if (a.ok)
        j["result"] = toJson(a.result);
    else
        j["error"] = toUtf8(a.error);
    // A text that is no UTF-8 is answered with replacement characters, not
    // an exception.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool AutomationWire::decode(const std::string& line, Request& r)
{
    // Every member is checked for its type before it is read: a member of
    // another type would throw out of the host's input loop.
    const Json j = Json::parse(line, nullptr, false);
    // Text that is no JSON parses to a discarded value, which is no object, so it ends here. The
    // kind may be any text; object and id may be absent.
    if (!j.is_object() || !isInt(j, "dispid", false) || !j.contains("kind") || !j["kind"].is_string() ||
        !isInt(j, "object", true) || !isId(j))
        return false;
    r.id = j.value("id", 0LL);
    r.object = j.value("object", 0);
    r.dispId = j["dispid"];
    r.kind = j["kind"];
    r.args.clear();
    if (j.contains("args")) {
        if (!j["args"].is_array())
            return false;
        for (const auto& a : j["args"]) {
            Value v;
            if (!fromJson(a, v))
                return false;
            r.args.push_back(v);
        }
    }
    return true;
}

bool AutomationWire::decode(const std::string& line, Answer& a)
{
    const Json j = Json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("ok") || !j["ok"].is_boolean() || !isId(j) ||
        (j.contains("error") && !j["error"].is_string()))
        return false;
    a.id = j.value("id", 0LL);
    a.ok = j["ok"];
    // A success needs a result, even an empty one; a failure may come without an error text.
    if (a.ok)
        return j.contains("result") && fromJson(j["result"], a.result);
    a.error = fromUtf8(j.value("error", std::string()));
    return true;
}

} // namespace cad
