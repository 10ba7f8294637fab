#pragma once

#include "host/database/entities/DxfField.h"

#include <type_traits>

namespace cad {

// A group of an entity's drawing-file form (see DxfField) whose value the
// entity makes from several members, such as a flags group: the writer files
// what get gives, the reader hands the value read to set (when the group
// comes, so a file without it leaves the members as they were). A group the
// entity's state leaves out is written never.
template <class Owner, class T> struct DxfAccessorField {
    using Entity = std::remove_const_t<Owner>;

    int code;
    Owner& owner;
    T (Entity::*get)() const;
    void (Entity::*set)(T);
    DxfWrite write = DxfWrite::always;
};

template <class T, class Owner>
DxfAccessorField<Owner, T> dxfAccessor(int code, Owner& owner, T (std::remove_const_t<Owner>::*get)() const,
                                       void (std::remove_const_t<Owner>::*set)(T),
                                       DxfWrite write = DxfWrite::always)
{
    return {code, owner, get, set, write};
}

} // namespace cad
