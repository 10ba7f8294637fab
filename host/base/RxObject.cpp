#include "host/base/RxObject.h"

#include "host/base/RxClass.h"

namespace cad {

RxObject::~RxObject() = default;

RxClass* RxObject::desc()
{
    static RxClass* cls = RxClass::registerHostClass(L"RxObject", nullptr, L"", nullptr);
    return cls;
}

RxClass* RxObject::isA() const { return desc(); }

bool RxObject::isKindOf(const RxClass* cls) const
{
    const RxClass* mine = isA();
    return mine && mine->isDerivedFrom(cls);
}

RxObject* RxObject::queryX(const RxClass* protocolClass) const
{
    const RxClass* mine = isA();
    return mine ? mine->queryX(protocolClass) : nullptr;
}

} // namespace cad
