#pragma once

#include "host/CadApi.h"
#include "host/base/ResBuf.h"

#include <memory>
#include <string>

namespace cad {

class Entity;

// A selection filter list: groups an entity must match, joined by AND,
// with -4 groups for "<AND" "AND>", "<OR" "OR>", "<XOR" "XOR>", "<NOT"
// "NOT>" and for relational tests of the next group ("=", "!=", "/=",
// "<>", "<", "<=", ">", ">=", "*", "&", "&="; points take one operator per
// coordinate, "<,<,*"). Texts match as wildcard lists ignoring case
// ("LINE,*POLYLINE", "~0"). Group 0 is the entity's DXF name (or class
// name), 8 its layer, 62 its colour index (256 by layer), 1001 an
// application of its extended data, 100 a class of its hierarchy; other
// codes are compared with the entity's drawing-file groups.
class CAD_API SelectionFilter {
public:
    explicit SelectionFilter(const ResBuf& filter);
    ~SelectionFilter();
    SelectionFilter(SelectionFilter&&) noexcept;
    SelectionFilter& operator=(SelectionFilter&&) noexcept;

    // False for unbalanced or unknown -4 groups.
    bool isValid() const { return valid_; }
    bool matches(const Entity* entity) const;

    // A text against a wildcard list ("A*,B?", "~X" negates a pattern).
    static bool wildcardMatch(const std::wstring& text, const std::wstring& patterns);

    struct Node;

private:
    std::unique_ptr<Node> root_;
    bool valid_ = true;
};

} // namespace cad
