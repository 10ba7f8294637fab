#pragma once

#include <type_traits>

namespace cad {

// When the writer files a field: always, only when it differs from its
// default value (or the filer asks for default values), or not at all (a
// group the entity's state leaves out).
enum class DxfWrite { always, unlessDefault, never };

// One group of an entity's drawing-file form: its code, the member (or the
// local the filing converts it through) that holds it, and how it is filed.
// An entity lists its fields once, in file order, in a walk that both
// DxfFieldWriter and DxfFieldReader take; the writer sees the fields const.
template <class T> struct DxfField {
    using Value = std::remove_const_t<T>;

    int code;
    T& field;
    DxfWrite write = DxfWrite::always;
    Value defaultValue{};
    // An angle kept in radians and filed in degrees.
    bool degrees = false;
    // Checks a value read (in radians for an angle) and may adjust it; false
    // refuses it and leaves the field as it was.
    bool (*onRead)(Value& read) = nullptr;
};

template <class T> DxfField<T> dxfField(int code, T& field, DxfWrite write = DxfWrite::always)
{
    return {code, field, write};
}

template <class T>
DxfField<T> dxfField(int code, T& field, bool (*onRead)(std::remove_const_t<T>&), DxfWrite write = DxfWrite::always)
{
    return {code, field, write, {}, false, onRead};
}

template <class T>
DxfField<T> dxfAngle(int code, T& radians, DxfWrite write = DxfWrite::always,
                     bool (*onRead)(std::remove_const_t<T>&) = nullptr)
{
    return {code, radians, write, {}, true, onRead};
}

// The thickness along the normal (39), filed when not 0.
template <class T> DxfField<T> dxfThickness(T& thickness) { return {39, thickness, DxfWrite::unlessDefault}; }

} // namespace cad
