/*
 * Walks the groups of a drawing text once and passes each one through up to three steps: the
 * header variables while the first section lasts, then the handle range, then the order of
 * sections. A small state machine decides which group may come next, and a section is recorded
 * once its ENDSEC is met. The first fault ends the walk. Results gather in the members and nothing
 * is reset at the start, so each scan needs a fresh object.
 */
#include "host/dxf/DxfSectionScan.h"

#include <algorithm>

namespace cad {

namespace {

std::wstring asciiWide(std::string_view s) { return std::wstring(s.begin(), s.end()); }

bool isWord(const DxfRawGroup& g, std::string_view word) { return g.code == 0 && dxfTrimmed(g.value) == word; }

} // namespace

bool DxfSectionScan::fail(std::uint32_t position, const std::wstring& message)
{
    errorPosition_ = position;
    message_ = message;
    return false;
}

bool DxfSectionScan::scanUpTo(std::string_view text, Extent extent)
{
    DxfTokenizer tokenizer(text);
    DxfRawGroup g;
    int previousCode = -1; // none before the first group
    std::uint32_t lastPosition = 0;
    // The mark is taken before next() moves on, so it gives the offset where the group begins, not
    // where it ends. The section marks and ends rest on this order.
    for (DxfTokenizer::Mark at = tokenizer.mark(); tokenizer.next(g); at = tokenizer.mark()) {
        if (inFirstSection_)
            scanHeaderGroup(g);
        if (!scanHandle(g, previousCode) || !scanStructure(g, at))
            return false;
        // Being between sections after scanStructure means this group was an ENDSEC or EOF. A file
        // that stops after ENDSEC without EOF leaves the loop instead and still succeeds.
        if (place_ == Place::between && (isWord(g, "EOF") || extent == Extent::firstSection))
            return true;
        previousCode = g.code;
        lastPosition = g.position;
    }
    if (tokenizer.failed())
        return fail(tokenizer.errorPosition(), tokenizer.errorMessage());
    if (place_ == Place::named)
        return fail(sectionPosition_, L"the section has no name");
    if (place_ == Place::inside)
        return fail(lastPosition, L"the file ends inside the " + asciiWide(open_.name) + L" section (truncated file)");
    return true;
}

void DxfSectionScan::scanHeaderGroup(const DxfRawGroup& g)
{
    // A variable's value is the group after its name, so it is stored before this group is looked
    // at as a possible name. Clearing wanted_ limits the variable to that one group.
    if (wanted_) {
        *wanted_ = dxfTrimmed(g.value);
        if (wanted_ == &handseed_)
            handseedCode_ = g.code;
        wanted_ = nullptr;
    }
    if (isWord(g, "ENDSEC")) {
        inFirstSection_ = false;
    } else if (g.code == 9) {
        const std::string_view name = dxfTrimmed(g.value);
        wanted_ = name == "$ACADVER"       ? &acadVersion_
                  : name == "$DWGCODEPAGE" ? &codePage_
                  : name == "$HANDSEED"    ? &handseed_
                                           : nullptr;
    }
}

bool DxfSectionScan::scanHandle(const DxfRawGroup& g, int previousCode)
{
    // Objects the reader makes (layers a file names but lacks ...) take
    // handles above every handle of the file. Handles (and $HANDSEED) past
    // half the range would leave too few for them.
    constexpr std::uint64_t kHandleLimit = std::uint64_t{1} << 63;
    if ((g.code != 5 && g.code != 105) || previousCode < 0)
        return true;
    const std::uint64_t handle = dxfHandle(g.value).value();
    if (handle >= kHandleLimit)
        return fail(g.position, L"the handle " + asciiWide(dxfTrimmed(g.value)) + L" is too large");
    // After a group 9 the value belongs to a header variable such as $HANDSEED: it must keep
    // within the limit but does not count as a handle in use.
    if (previousCode != 9)
        largestHandle_ = std::max(largestHandle_, handle);
    return true;
}

bool DxfSectionScan::scanStructure(const DxfRawGroup& g, const DxfTokenizer::Mark& at)
{
    switch (place_) {
    case Place::between:
        if (!isWord(g, "SECTION") && !isWord(g, "EOF"))
            return fail(g.position, L"a SECTION was expected here");
        // EOF leaves the state unchanged, and scanUpTo returns on it.
        place_ = isWord(g, "SECTION") ? Place::named : Place::between;
        open_.mark = at;
        sectionPosition_ = g.position;
        return true;
    case Place::named:
        // The name must be the very next group after "0 SECTION", so the fault is reported at the
        // SECTION and not at the group found instead.
        if (g.code != 2)
            return fail(sectionPosition_, L"the section has no name");
        open_.name = dxfUpperName(dxfTrimmed(g.value));
        place_ = Place::inside;
        return true;
    case Place::inside:
        if (isWord(g, "ENDSEC")) {
            open_.end = at.offset;
            sections_.push_back(open_);
            place_ = Place::between;
        }
        return true;
    }
    return true;
}

} // namespace cad
