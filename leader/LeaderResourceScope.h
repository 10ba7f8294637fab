#pragma once

#include "host/ui/ResourceScope.h"

#include <string>

// Makes the leader module's resources (its edit dialog) current while it
// lives.
class LeaderResourceScope : public cad::ResourceScope {
public:
    LeaderResourceScope();

    // The module's resource name: its file name without the extension.
    static std::wstring ModuleName();
};
