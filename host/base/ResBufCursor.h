#pragma once

#include "host/base/ResBuf.h"

#include <cstddef>

namespace cad {

// A position in a typed-value list, as a pointer walking a result-buffer
// chain is: it shows the item it stands on (none past the end or when it
// stands in no list) and moves on to the next. The list must outlive it and
// keep its items while it is used.
class ResBufCursor {
public:
    ResBufCursor() = default;
    explicit ResBufCursor(const ResBuf& list, std::size_t index = 0) : list_(&list), index_(index) {}

    // The item at the position; null past the end.
    const TypedValue* item() const { return list_ && index_ < list_->size() ? &(*list_)[index_] : nullptr; }
    void next() { ++index_; }
    std::size_t index() const { return index_; }
    // The items from the position to the end of the list.
    std::size_t itemsLeft() const { return list_ && index_ < list_->size() ? list_->size() - index_ : 0; }
    explicit operator bool() const { return item() != nullptr; }

private:
    const ResBuf* list_ = nullptr;
    std::size_t index_ = 0;
};

} // namespace cad
