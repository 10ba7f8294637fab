/*
 * Buffers one subclass's groups in the constructor, so that peeking, taking and stepping back only
 * move an index.
 */
#include "host/database/entities/DxfGroupCursor.h"

#include <algorithm>

namespace cad {

DxfGroupCursor::DxfGroupCursor(DxfFiler* filer)
{
    TypedValue v;
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        if (v.code() == 100) {
            filer->pushBackItem();
            break;
        }
        groups_.push_back(v);
    }
}

bool DxfGroupCursor::take(int code, TypedValue& value)
{
    if (peekCode() != code)
        return false;
    value = next();
    return true;
}

int DxfGroupCursor::takeCount(int code)
{
    TypedValue v;
    if (!take(code, v))
        return 0;
    // Counted after the count group is taken: with 5 groups behind it, 1000 becomes 5 and -3
    // becomes 0.
    const auto left = static_cast<std::int64_t>(groups_.size() - pos_);
    return static_cast<int>(std::clamp<std::int64_t>(v.asInt(), 0, left));
}

} // namespace cad
