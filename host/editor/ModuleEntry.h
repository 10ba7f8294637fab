#pragma once

#include "host/editor/AppMsg.h"

// The entry contract of a module (a shared library the host loads): it
// exports
//   extern "C" int acrxEntryPoint(cad::AppMsg message, void* appId);
//   extern "C" int acrxGetApiVersion();
// acrxEntryPoint answers 0 when it handled the message (a non-zero answer
// to init makes the load fail); appId identifies the module to the
// DynamicLinker (unlockApplication, registerAppMDIAware). acrxGetApiVersion
// answers cad::kApiVersion.

namespace cad {

inline constexpr int kApiVersion = 18;

using EntryPointFunction = int (*)(AppMsg message, void* appId);
using ApiVersionFunction = int (*)();

} // namespace cad

// Marks the two entry functions for export from a module built with hidden
// visibility.
#define CAD_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

// Defines acrxGetApiVersion in a module.
#define CAD_DEFINE_API_VERSION()                                                                               \
    CAD_MODULE_EXPORT int acrxGetApiVersion() { return ::cad::kApiVersion; }
