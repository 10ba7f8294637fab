#include "host/base/ResBuf.h"

namespace cad {

ResBuf& ResBuf::append(const ResBuf& other)
{
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return *this;
}

const TypedValue* ResBuf::find(int code) const
{
    for (const TypedValue& v : items_)
        if (v.code() == code)
            return &v;
    return nullptr;
}

} // namespace cad
