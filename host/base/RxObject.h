#pragma once

#include "host/CadApi.h"

namespace cad {

class RxClass;

// Root of every object with a runtime class: database objects, drawables,
// protocol extensions and services.
class CAD_API RxObject {
public:
    virtual ~RxObject();
    static RxClass* desc();
    virtual RxClass* isA() const;
    bool isKindOf(const RxClass* cls) const;
    // The protocol extension registered for this object's class (or the
    // nearest ancestor that has one), or null.
    RxObject* queryX(const RxClass* protocolClass) const;
};

// Checked down-cast through runtime classes; null when the object is not of
// that class or derived from it.
template <class T> T* rxCast(RxObject* obj)
{
    return obj && obj->isKindOf(T::desc()) ? static_cast<T*>(obj) : nullptr;
}
template <class T> const T* rxCast(const RxObject* obj)
{
    return obj && obj->isKindOf(T::desc()) ? static_cast<const T*>(obj) : nullptr;
}

} // namespace cad

// Runtime-class members of a class: desc(), isA() and cast().
#define CAD_RX_DECLARE_MEMBERS(CLASS)                                                                          \
public:                                                                                                        \
    static ::cad::RxClass* desc();                                                                             \
    ::cad::RxClass* isA() const override;                                                                      \
    static CLASS* cast(::cad::RxObject* obj) { return ::cad::rxCast<CLASS>(obj); }                             \
    static const CLASS* cast(const ::cad::RxObject* obj) { return ::cad::rxCast<CLASS>(obj); }

// A host class: registered once, on first use, and never removed.
#define CAD_RX_DEFINE_HOST_CLASS(CLASS, PARENT, DXFNAME, FACTORY)                                              \
    ::cad::RxClass* CLASS::desc()                                                                              \
    {                                                                                                          \
        static ::cad::RxClass* cls = ::cad::RxClass::registerHostClass(                                        \
            L## #CLASS, PARENT::desc(), DXFNAME, FACTORY);                                                     \
        return cls;                                                                                            \
    }                                                                                                          \
    ::cad::RxClass* CLASS::isA() const { return CLASS::desc(); }
