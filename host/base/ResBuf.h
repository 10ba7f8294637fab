#pragma once

#include "host/base/TypedValue.h"

#include <initializer_list>
#include <vector>

namespace cad {

// A list of typed values: extended entity data, Xrecord contents, entity
// group lists and selection filters. Owned by value.
class CAD_API ResBuf {
public:
    using Items = std::vector<TypedValue>;

    ResBuf() = default;
    ResBuf(std::initializer_list<TypedValue> items) : items_(items) {}
    explicit ResBuf(Items items) : items_(std::move(items)) {}

    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    const TypedValue& operator[](std::size_t i) const { return items_[i]; }
    TypedValue& operator[](std::size_t i) { return items_[i]; }
    Items::const_iterator begin() const { return items_.begin(); }
    Items::const_iterator end() const { return items_.end(); }
    Items::iterator begin() { return items_.begin(); }
    Items::iterator end() { return items_.end(); }
    const Items& items() const { return items_; }
    Items& items() { return items_; }

    ResBuf& append(const TypedValue& v) { items_.push_back(v); return *this; }
    ResBuf& append(const ResBuf& other);
    void clear() { items_.clear(); }
    // First group with this code, or null.
    const TypedValue* find(int code) const;

    bool operator==(const ResBuf& o) const { return items_ == o.items_; }

private:
    Items items_;
};

} // namespace cad
