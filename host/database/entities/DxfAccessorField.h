#pragma once

#include <type_traits>

namespace cad {

// A group of an entity's drawing-file form (see DxfField) whose value the
// entity makes from several members, such as a flags group: the writer files
// what get gives, the reader hands the value read to set (when the group
// comes, so a file without it leaves the members as they were).
template <class Owner, class T> struct DxfAccessorField {
    using Entity = std::remove_const_t<Owner>;

    int code;
    Owner& owner;
    T (Entity::*get)() const;
    void (Entity::*set)(T);
};

template <class T, class Owner>
DxfAccessorField<Owner, T> dxfAccessor(int code, Owner& owner, T (std::remove_const_t<Owner>::*get)() const,
                                       void (std::remove_const_t<Owner>::*set)(T))
{
    return {code, owner, get, set};
}

} // namespace cad
