#pragma once

#include "host/base/RxClass.h"
#include "host/database/ProxyData.h"

// The class record every entity class of the module gives the host: the
// drawing format of the 2010 host (version 29, maintenance release 6), and
// proxies that may be erased and nothing else. Abstract bases are
// registered with their names only, as the short record has it.
struct EntityClassRecord {
    static constexpr int kDwgVersion = 29;
    static constexpr int kMaintenanceVersion = 6;
    static constexpr int kProxyFlags = cad::ProxyData::kEraseAllowed;

    template <class T>
    static cad::RxClass* Register(const wchar_t* szName, const wchar_t* szParent, const wchar_t* szDxfName,
                                  const wchar_t* szAppName, cad::AppNameChangeFuncPtr appNameChange = nullptr)
    {
        return cad::rxInitClass<T>(szName, szParent, kDwgVersion, kMaintenanceVersion, kProxyFlags, szDxfName,
                                   szAppName, appNameChange);
    }

    // No factory, drawing-file name or application: the host never makes
    // one of these by itself.
    static cad::RxClass* RegisterAbstract(const wchar_t* szName, const wchar_t* szParent,
                                          cad::AppNameChangeFuncPtr appNameChange = nullptr)
    {
        cad::RxClass::Definition def;
        def.name = szName;
        def.parentName = szParent;
        def.appNameChange = appNameChange;
        return cad::RxClass::registerClass(def);
    }
};
