/*
 * Turns a filter list into a tree of tests and evaluates that tree against one entity at a time.
 * The constructor parses the list recursively, one call per nested group, and records whether it
 * was well formed. Matching then walks the tree with a short-lived evaluator, which answers type,
 * layer, colour, class and application tests from the entity itself and the rest from its group
 * list. The comparison helpers are shared by both kinds of test, and texts go through the same
 * wildcard matching that is open to callers.
 */
#include "host/editor/SelectionFilter.h"

#include "host/base/RxClass.h"
#include "host/database/Entity.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace cad {

// One tree node: a group uses children, a test uses value and op. The vector of the still
// incomplete Node is allowed since C++17.
struct SelectionFilter::Node {
    enum class Kind { all, any, exclusive, negation, test };
    Kind kind = Kind::all;
    std::vector<Node> children;
    TypedValue value;
    std::wstring op;
};

namespace {

using Node = SelectionFilter::Node;

std::wstring upperTrimmed(const std::wstring& text)
{
    std::wstring out = text;
    // Inner spaces go too, so "< and" reads as "<AND".
    std::erase(out, L' ');
    return toUpper(std::move(out));
}

std::optional<Node::Kind> groupKind(const std::wstring& word)
{
    if (word == L"AND")
        return Node::Kind::all;
    if (word == L"OR")
        return Node::Kind::any;
    if (word == L"XOR")
        return Node::Kind::exclusive;
    if (word == L"NOT")
        return Node::Kind::negation;
    return std::nullopt;
}

bool isRelational(const std::wstring& op)
{
    for (const wchar_t* known : {L"*", L"=", L"!=", L"/=", L"<>", L"<", L"<=", L">", L">=", L"&", L"&="})
        if (op == known)
            return true;
    return false;
}

// Checks each entry of a comma list, so "<,<,*" passes while "<,,*" fails on its empty entry.
bool validOperator(const std::wstring& op)
{
    size_t start = 0;
    for (;;) {
        const size_t comma = op.find(L',', start);
        if (!isRelational(op.substr(start, comma - start)))
            return false;
        if (comma == std::wstring::npos)
            return true;
        start = comma + 1;
    }
}

// Reads groups up to the closing "WORD>" (none at the top level).
bool parseList(const ResBuf::Items& items, size_t& i, std::vector<Node>& out, const std::wstring& closing)
{
    // Holds the operator for the next test at this level; it is cleared once used, and a test
    // without one compares with "=".
    std::wstring pendingOp;
    while (i < items.size()) {
        const TypedValue& v = items[i++];
        if (v.code() != -4) {
            Node test;
            test.kind = Node::Kind::test;
            test.value = v;
            test.op = pendingOp.empty() ? L"=" : pendingOp;
            pendingOp.clear();
            out.push_back(std::move(test));
            continue;
        }
        const std::wstring word = upperTrimmed(v.asText());
        // The operators "<", "<=" and "<>" also begin with this sign, so the rest must be a group
        // word before the item counts as an opening.
        if (word.size() > 1 && word.front() == L'<' && groupKind(word.substr(1))) {
            Node group;
            group.kind = *groupKind(word.substr(1));
            // The recursive call moves the shared index past the closing word. For "<OR" it is
            // told to expect "OR>".
            if (!parseList(items, i, group.children, word.substr(1) + L">"))
                return false;
            // The evaluator indexes the children of NOT and XOR directly, so their counts are
            // enforced here.
            if (group.kind == Node::Kind::negation && group.children.size() != 1)
                return false;
            if (group.kind == Node::Kind::exclusive && group.children.size() != 2)
                return false;
            out.push_back(std::move(group));
        } else if (word.size() > 1 && word.back() == L'>' && groupKind(word.substr(0, word.size() - 1))) {
            // A closing word must fit the innermost open group. At the top level closing is empty,
            // so a stray "AND>" fails.
            return word == closing;
        } else if (validOperator(word)) {
            pendingOp = word;
        } else {
            return false;
        }
    }
    // Running out of items is right only at the top level; inside a group the closing word was not
    // found.
    return closing.empty();
}

bool compareNumber(double have, double want, const std::wstring& op)
{
    if (op == L"*")
        return true;
    if (op == L"=")
        return have == want;
    if (op == L"!=" || op == L"/=" || op == L"<>")
        return have != want;
    if (op == L"<")
        return have < want;
    if (op == L"<=")
        return have <= want;
    if (op == L">")
        return have > want;
    if (op == L">=")
        return have >= want;
    // The bit operators work on whole numbers. With have 6 and want 3 the common bits are 2, so
    // "&" holds but "&=" does not, as it needs every wanted bit.
    const auto h = static_cast<std::int64_t>(have), w = static_cast<std::int64_t>(want);
    if (op == L"&")
        return (h & w) != 0;
    if (op == L"&=")
        return (h & w) == w;
    return false;
}

bool compareText(const std::wstring& have, const std::wstring& want, const std::wstring& op)
{
    if (op == L"*")
        return true;
    const bool equal = SelectionFilter::wildcardMatch(have, want);
    // Operators other than "*" and the three spellings of unequal all mean a wildcard match here,
    // even "<".
    return op == L"!=" || op == L"/=" || op == L"<>" ? !equal : equal;
}

bool compareValue(const TypedValue& have, const TypedValue& want, const std::wstring& op)
{
    // The wanted value's type chooses the comparison, and the entity's value is read as that type.
    if (want.isText())
        return compareText(have.asText(), want.asText(), op);
    if (want.isPoint()) {
        const Point3d h = have.asPoint(), w = want.asPoint();
        std::vector<std::wstring> ops;
        size_t start = 0;
        for (size_t comma; (comma = op.find(L',', start)) != std::wstring::npos; start = comma + 1)
            ops.push_back(op.substr(start, comma - start));
        ops.push_back(op.substr(start));
        // Missing operators are filled in: "<" becomes "<,<,*" and "<,>" becomes "<,>,*", so z
        // counts only when given its own operator.
        while (ops.size() < 3)
            ops.push_back(ops.size() == 1 ? ops[0] : L"*");
        return compareNumber(h.x, w.x, ops[0]) && compareNumber(h.y, w.y, ops[1]) && compareNumber(h.z, w.z, ops[2]);
    }
    if (want.isId())
        return op == L"*" || (have.asId() == want.asId()) == (op == L"=");
    const double h = have.isReal() ? have.asReal() : static_cast<double>(have.asInt());
    const double w = want.isReal() ? want.asReal() : static_cast<double>(want.asInt());
    return compareNumber(h, w, op);
}

} // namespace

bool SelectionFilter::wildcardMatch(const std::wstring& text, const std::wstring& patterns)
{
    size_t start = 0;
    for (;;) {
        const size_t comma = patterns.find(L',', start);
        std::wstring pattern = patterns.substr(start, comma - start);
        const bool negate = !pattern.empty() && pattern.front() == L'~';
        if (negate)
            pattern.erase(0, 1);
        // One fitting pattern is enough. With "~A*,AB" the text "AB" fails the negated first
        // pattern but passes on the second.
        if (matchesWildcard(text, pattern) != negate)
            return true;
        if (comma == std::wstring::npos)
            return false;
        start = comma + 1;
    }
}

SelectionFilter::SelectionFilter(const ResBuf& filter) : root_(std::make_unique<Node>())
{
    size_t i = 0;
    // After a failed parse the tree may be half built; valid_ keeps it from being evaluated.
    valid_ = parseList(filter.items(), i, root_->children, L"");
}

// Defaulted here and not in the header, since unique_ptr needs the complete Node to delete it.
SelectionFilter::~SelectionFilter() = default;
SelectionFilter::SelectionFilter(SelectionFilter&&) noexcept = default;
SelectionFilter& SelectionFilter::operator=(SelectionFilter&&) noexcept = default;

namespace {

// Evaluates a tree for one entity. It keeps only the pointer, so the entity must stay open while
// it works.
class Evaluator {
public:
    explicit Evaluator(const Entity* entity) : entity_(entity) {}

    bool eval(const Node& node)
    {
        switch (node.kind) {
        case Node::Kind::all:
            // A group without children is true for AND, so an empty filter accepts each entity; an
            // empty OR is false.
            for (const auto& c : node.children)
                if (!eval(c))
                    return false;
            return true;
        case Node::Kind::any:
            for (const auto& c : node.children)
                if (eval(c))
                    return true;
            return false;
        // The parser has made sure of the two children here and the one for NOT below.
        case Node::Kind::exclusive: return eval(node.children[0]) != eval(node.children[1]);
        case Node::Kind::negation: return !eval(node.children[0]);
        case Node::Kind::test: return test(node.value, node.op);
        }
        return false;
    }

private:
    bool classMatches(const std::wstring& patterns, bool byDxfName) const
    {
        // Starts at the entity's own class. A type test tries that class's DXF name and class name
        // and stops; a class test climbs on through the parents.
        for (const RxClass* cls = entity_->isA(); cls; cls = cls->myParent()) {
            if (byDxfName && !cls->dxfName().empty() && SelectionFilter::wildcardMatch(cls->dxfName(), patterns))
                return true;
            if (SelectionFilter::wildcardMatch(cls->name(), patterns))
                return true;
            if (byDxfName)
                return false; // the type is the entity's own class only
        }
        return false;
    }

    bool test(const TypedValue& want, const std::wstring& op)
    {
        switch (want.code()) {
        // An unequal operator reverses the match: "!=" with "LINE" gives true != true, so a line
        // fails. Other operators count as "=".
        case 0: return (op == L"!=" || op == L"/=" || op == L"<>") != classMatches(want.asText(), true);
        case 8: return compareText(entity_->layer(), want.asText(), op);
        case 62: return compareNumber(entity_->colorIndex(), static_cast<double>(want.asInt()), op);
        // When no class name matches, the entity's own groups with code 100 are tried too.
        case 100: return classMatches(want.asText(), false) || anyGroup(want, op);
        case 1001:
            // One application is enough, so "!=" passes as soon as one name differs.
            for (const auto& app : entity_->xDataApplications())
                if (compareText(app, want.asText(), op))
                    return true;
            return false;
        default: return anyGroup(want, op);
        }
    }

    bool anyGroup(const TypedValue& want, const std::wstring& op)
    {
        // The group list is fetched at the first test that needs it and kept for the later ones.
        if (!groups_)
            groups_ = entity_->groupList();
        // Where a code repeats, one fitting group is enough. An entity without the code fails,
        // even for "!=" or "*".
        for (const auto& have : *groups_)
            if (have.code() == want.code() && compareValue(have, want, op))
                return true;
        return false;
    }

    const Entity* entity_;
    std::optional<ResBuf> groups_;
};

} // namespace

bool SelectionFilter::matches(const Entity* entity) const
{
    if (!entity || !valid_)
        return false;
    return Evaluator(entity).eval(*root_);
}

} // namespace cad
