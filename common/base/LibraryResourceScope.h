#pragma once

#include "host/ui/ResourceScope.h"

// Makes the shared library's own resources (its dialogs and texts) current
// while it lives, as the document manager's push and pop of the library's
// resource handle do around its dialogs.
class LibraryResourceScope : public cad::ResourceScope {
public:
    LibraryResourceScope();

    // The library's resource module: its file name without the extension.
    static std::wstring ModuleName();
};
