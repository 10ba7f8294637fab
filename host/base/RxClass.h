#pragma once

#include "host/base/RxObject.h"

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace cad {

// A runtime class: name, parent, DXF name, owning application, proxy flags
// and a factory. Module classes register at load and are removed at unload;
// a class may register before its parent (the hierarchy is linked by name).
class CAD_API RxClass {
public:
    using Factory = std::function<RxObject*()>;

    struct Definition {
        std::wstring name;
        std::wstring parentName;
        std::wstring dxfName;
        std::wstring appName;
        int dwgVersion = 0;
        int maintenanceVersion = 0;
        int proxyFlags = 0;
        Factory factory;
        // Called when the application name of the class's proxies changes.
        std::function<void(const RxClass*, std::wstring&, int)> appNameChange;
    };

    const std::wstring& name() const { return def_.name; }
    const std::wstring& dxfName() const { return def_.dxfName; }
    const std::wstring& appName() const { return def_.appName; }
    const std::wstring& parentName() const { return def_.parentName; }
    int proxyFlags() const { return def_.proxyFlags; }
    int dwgVersion() const { return def_.dwgVersion; }
    int maintenanceVersion() const { return def_.maintenanceVersion; }
    bool isHostClass() const { return hostClass_; }
    RxClass* myParent() const;
    bool isDerivedFrom(const RxClass* other) const;
    // A new object of the class, or null for abstract classes.
    RxObject* create() const;
    bool hasFactory() const { return static_cast<bool>(def_.factory); }

    // Protocol extensions: the extension object is not owned.
    RxObject* addX(const RxClass* protocolClass, RxObject* extension);
    RxObject* getX(const RxClass* protocolClass) const;
    RxObject* delX(const RxClass* protocolClass);
    // getX on this class, then on each ancestor.
    RxObject* queryX(const RxClass* protocolClass) const;

    // Registry ("ClassDictionary"). A name registered already keeps its
    // class; when the definitions differ (parent, DXF or application name,
    // versions, proxy flags) "Class mismatch" is printed.
    static RxClass* registerClass(const Definition& def);
    static RxClass* registerHostClass(const std::wstring& name, RxClass* parent, const std::wstring& dxfName,
                                      Factory factory);
    static RxClass* find(const std::wstring& name);
    static RxClass* findByDxfName(const std::wstring& dxfName);
    // Removes a module class; false for an unknown or a host class.
    static bool unregisterClass(RxClass* cls);
    // Links every class to its parent by name; unknown parents are reported
    // as false and leave the class unlinked.
    static bool buildClassHierarchy();
    static std::vector<RxClass*> allClasses();
    // Changes whenever a class is registered or removed, so cached class
    // pointers know when to look again.
    static unsigned generation();

    explicit RxClass(Definition def, bool hostClass);

private:
    Definition def_;
    bool hostClass_;
    mutable RxClass* parent_ = nullptr;
    std::map<const RxClass*, RxObject*> extensions_;
};

CAD_API bool deleteRxClass(RxClass* cls);

// The callback a class may hand to its registration: told when the
// application name written for the class's proxies changes.
using AppNameChangeFuncPtr = void (*)(const RxClass* classObj, std::wstring& newAppName, int saveVersion);

// Registers a module class (the module's initialisation calls this for each
// of its classes; unloading removes them with deleteRxClass).
template <class T>
RxClass* rxInitClass(const std::wstring& name, const std::wstring& parentName, int dwgVersion, int maintenanceVersion,
                     int proxyFlags, const std::wstring& dxfName, const std::wstring& appName,
                     std::function<void(const RxClass*, std::wstring&, int)> appNameChange = nullptr)
{
    RxClass::Definition def;
    def.name = name;
    def.parentName = parentName;
    def.dwgVersion = dwgVersion;
    def.maintenanceVersion = maintenanceVersion;
    def.proxyFlags = proxyFlags;
    def.dxfName = dxfName;
    def.appName = appName;
    def.appNameChange = std::move(appNameChange);
    if constexpr (!std::is_abstract_v<T>)
        def.factory = [] { return static_cast<RxObject*>(new T()); };
    return RxClass::registerClass(def);
}

} // namespace cad

// desc() and isA() of a module class: the class is looked up by name in the
// class registry (and the pointer cached until classes change), so desc() is
// null while the class is not registered.
#define CAD_RX_DEFINE_MEMBERS(CLASS)                                                                           \
    ::cad::RxClass* CLASS::desc()                                                                              \
    {                                                                                                          \
        static ::cad::RxClass* cached = nullptr;                                                               \
        static unsigned generation = ~0u;                                                                      \
        if (generation != ::cad::RxClass::generation()) {                                                      \
            cached = ::cad::RxClass::find(L## #CLASS);                                                         \
            generation = ::cad::RxClass::generation();                                                         \
        }                                                                                                      \
        return cached;                                                                                         \
    }                                                                                                          \
    ::cad::RxClass* CLASS::isA() const { return CLASS::desc(); }
