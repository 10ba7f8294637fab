#include "host/base/RxClass.h"

#include "host/platform/CommandLineOutput.h"

#include <memory>

namespace cad {

namespace {

struct ClassRegistry {
    std::map<std::wstring, std::unique_ptr<RxClass>> byName;
    unsigned generation = 0;
};

ClassRegistry& classRegistry()
{
    static ClassRegistry r;
    return r;
}

} // namespace

RxClass::RxClass(Definition def, bool hostClass) : def_(std::move(def)), hostClass_(hostClass) {}

RxClass* RxClass::myParent() const
{
    if (!parent_ && !def_.parentName.empty())
        parent_ = find(def_.parentName);
    return parent_;
}

bool RxClass::isDerivedFrom(const RxClass* other) const
{
    if (!other)
        return false;
    for (const RxClass* c = this; c; c = c->myParent())
        if (c == other)
            return true;
    return false;
}

RxObject* RxClass::create() const { return def_.factory ? def_.factory() : nullptr; }

RxObject* RxClass::addX(const RxClass* protocolClass, RxObject* extension)
{
    RxObject*& slot = extensions_[protocolClass];
    RxObject* previous = slot;
    slot = extension;
    return previous;
}

RxObject* RxClass::getX(const RxClass* protocolClass) const
{
    auto it = extensions_.find(protocolClass);
    return it == extensions_.end() ? nullptr : it->second;
}

RxObject* RxClass::delX(const RxClass* protocolClass)
{
    auto it = extensions_.find(protocolClass);
    if (it == extensions_.end())
        return nullptr;
    RxObject* previous = it->second;
    extensions_.erase(it);
    return previous;
}

RxObject* RxClass::queryX(const RxClass* protocolClass) const
{
    for (const RxClass* c = this; c; c = c->myParent())
        if (RxObject* x = c->getX(protocolClass))
            return x;
    return nullptr;
}

RxClass* RxClass::registerClass(const Definition& def)
{
    auto& byName = classRegistry().byName;
    auto it = byName.find(def.name);
    if (it != byName.end()) {
        // Registering twice keeps the first definition; another definition
        // under the name is a module's mistake, said on the command line.
        const Definition& first = it->second->def_;
        if (first.parentName != def.parentName || first.dxfName != def.dxfName || first.appName != def.appName ||
            first.dwgVersion != def.dwgVersion || first.maintenanceVersion != def.maintenanceVersion ||
            first.proxyFlags != def.proxyFlags)
            printToCommandLine(L"\nClass mismatch: " + def.name + L" is registered with another definition.\n");
        return it->second.get();
    }
    auto cls = std::make_unique<RxClass>(def, false);
    RxClass* raw = cls.get();
    byName.emplace(def.name, std::move(cls));
    ++classRegistry().generation;
    // Children registered earlier may now find this parent.
    for (auto& [name, c] : byName)
        if (c->parent_ == nullptr && c->def_.parentName == def.name)
            c->parent_ = raw;
    return raw;
}

RxClass* RxClass::registerHostClass(const std::wstring& name, RxClass* parent, const std::wstring& dxfName,
                                    Factory factory)
{
    Definition def;
    def.name = name;
    def.parentName = parent ? parent->name() : std::wstring();
    def.dxfName = dxfName;
    def.appName = L"cadhost";
    def.factory = std::move(factory);
    auto cls = std::make_unique<RxClass>(def, true);
    cls->parent_ = parent;
    RxClass* raw = cls.get();
    classRegistry().byName[name] = std::move(cls);
    ++classRegistry().generation;
    return raw;
}

RxClass* RxClass::find(const std::wstring& name)
{
    auto& byName = classRegistry().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

RxClass* RxClass::findByDxfName(const std::wstring& dxfName)
{
    if (dxfName.empty())
        return nullptr;
    for (auto& [name, c] : classRegistry().byName)
        if (c->def_.dxfName == dxfName)
            return c.get();
    return nullptr;
}

bool RxClass::unregisterClass(RxClass* cls)
{
    if (!cls || cls->hostClass_)
        return false;
    auto& byName = classRegistry().byName;
    auto it = byName.find(cls->name());
    if (it == byName.end() || it->second.get() != cls)
        return false;
    for (auto& [name, c] : byName)
        if (c->parent_ == cls)
            c->parent_ = nullptr;
    byName.erase(it);
    ++classRegistry().generation;
    return true;
}

bool RxClass::buildClassHierarchy()
{
    bool complete = true;
    for (auto& [name, c] : classRegistry().byName)
        if (!c->def_.parentName.empty() && !c->myParent())
            complete = false;
    return complete;
}

std::vector<RxClass*> RxClass::allClasses()
{
    std::vector<RxClass*> out;
    for (auto& [name, c] : classRegistry().byName)
        out.push_back(c.get());
    return out;
}

unsigned RxClass::generation() { return classRegistry().generation; }

bool deleteRxClass(RxClass* cls) { return RxClass::unregisterClass(cls); }

} // namespace cad
