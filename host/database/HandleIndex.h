#pragma once

#include "host/base/Handle.h"

#include <cstddef>
#include <vector>

namespace cad {

struct ObjectStub;

// A database's stubs found by handle: open addressing over the stub
// pointers themselves (the key is the stub's own handle), 8 bytes a slot
// with no node per handle. Stubs are only ever added, never removed (an
// erased object keeps its stub and handle). Internal to the host.
class HandleIndex {
public:
    ObjectStub* find(Handle handle) const;
    bool contains(Handle handle) const { return find(handle) != nullptr; }
    // Adds a stub whose handle is not in the index yet.
    void insert(ObjectStub* stub);
    std::size_t size() const { return size_; }
    void swap(HandleIndex& other) noexcept;

private:
    std::size_t slotOf(Handle handle) const;
    void place(ObjectStub* stub);
    void grow();

    std::vector<ObjectStub*> slots_;
    std::size_t size_ = 0;
    unsigned shift_ = 64;
};

} // namespace cad
