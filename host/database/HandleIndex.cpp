#include "host/database/HandleIndex.h"

#include "host/database/ObjectStub.h"

#include <bit>
#include <utility>

namespace cad {

namespace {

constexpr std::size_t kHandleIndexFirstSlots = 64;

} // namespace

// Fibonacci hashing: the top bits of the product spread the dense, ascending
// handles of a drawing evenly, and strided ones too.
std::size_t HandleIndex::slotOf(Handle handle) const
{
    return static_cast<std::size_t>((handle.value() * 0x9E3779B97F4A7C15ull) >> shift_);
}

ObjectStub* HandleIndex::find(Handle handle) const
{
    if (slots_.empty())
        return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slotOf(handle);; i = (i + 1) & mask) {
        ObjectStub* stub = slots_[i];
        if (!stub || stub->handle == handle)
            return stub;
    }
}

void HandleIndex::insert(ObjectStub* stub)
{
    // At most three slots in four used, so that a probe for a missing handle
    // (every new handle a reader meets) ends soon.
    if (4 * (size_ + 1) > 3 * slots_.size())
        grow();
    place(stub);
    ++size_;
}

void HandleIndex::place(ObjectStub* stub)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slotOf(stub->handle);
    while (slots_[i])
        i = (i + 1) & mask;
    slots_[i] = stub;
}

void HandleIndex::grow()
{
    std::vector<ObjectStub*> old(slots_.empty() ? kHandleIndexFirstSlots : 2 * slots_.size());
    old.swap(slots_);
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(slots_.size()));
    for (ObjectStub* stub : old)
        if (stub)
            place(stub);
}

void HandleIndex::swap(HandleIndex& other) noexcept
{
    slots_.swap(other.slots_);
    std::swap(size_, other.size_);
    std::swap(shift_, other.shift_);
}

} // namespace cad
