#pragma once

#include "plan/library/CLibraryItemEdit.h"

#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceCableRelation.h"

#include <vector>

// What the device add/edit dialog hands back after OK: the library item's
// record and relations, with the device's cable types.
struct CDeviceEdit : CLibraryItemEdit<CDevice> {
    std::vector<CDeviceCableRelation> Cables;
};
