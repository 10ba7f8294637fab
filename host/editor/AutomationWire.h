#pragma once

#include "host/CadApi.h"
#include "host/data/Variant.h"

#include <string>

namespace cad {

// The text form of automation calls between the host and other programs:
// one JSON object per line. A request is {"id", "object", "dispid",
// "kind": "get"|"put"|"method", "args": [value ...]}; an answer is {"id",
// "ok", "result": value} or {"id", "ok": false, "error"}. A value is
// {"type": "empty"|"text"|"int"|"real"|"bool", "value"} or {"type":
// "object", "ref": n}; object 0 is the application.
class CAD_API AutomationWire {
public:
    struct Value {
        Variant value;
        int ref = -1; // an object reference when not -1
    };
    struct Request {
        long long id = 0;
        int object = 0;
        int dispId = 0;
        std::string kind;
        std::vector<Value> args;
    };
    struct Answer {
        long long id = 0;
        bool ok = false;
        Value result;
        std::wstring error;
    };

    static std::string encode(const Request& request);
    static std::string encode(const Answer& answer);
    // False for a malformed line.
    static bool decode(const std::string& line, Request& request);
    static bool decode(const std::string& line, Answer& answer);
};

} // namespace cad
