#pragma once

#include "host/base/TypedValue.h"
#include "host/filer/DxfFiler.h"

#include <vector>

namespace cad {

// The groups of one subclass of a drawing-file entity, read ahead so that
// nested structures (hatch boundary paths, pattern lines, dimension data)
// can be parsed with look-ahead. Internal to the host.
class DxfGroupCursor {
public:
    // Reads the filer's groups up to the end of the object or the next
    // subclass marker (left unread).
    explicit DxfGroupCursor(DxfFiler* filer);

    bool atEnd() const { return pos_ >= groups_.size(); }
    // The code of the next group, or -1 at the end.
    int peekCode() const { return atEnd() ? -1 : groups_[pos_].code(); }
    const TypedValue& next() { return groups_[pos_++]; }
    // Steps back over the group read last.
    void unread()
    {
        if (pos_ > 0)
            --pos_;
    }
    // Takes the next group when it has the code.
    bool take(int code, TypedValue& value);
    // The next group's value as a count: at least 0, and no more than the
    // groups left could hold (damaged files cannot ask for huge allocations).
    int takeCount(int code);

private:
    std::vector<TypedValue> groups_;
    std::size_t pos_ = 0;
};

} // namespace cad
