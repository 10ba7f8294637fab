#pragma once

#include "host/base/Status.h"

#include <cstdint>

namespace cad {
class DwgFiler;
}

// The frame of the binary records of the cable and label classes: the
// parent's fields, the class version (unsigned 16-bit), then the class's
// own fields.
class ClassVersionFiling {
public:
    // Writes the version once the parent's fields went out with
    // parentStatus; false, writing nothing, when the parent failed.
    static bool BeginWriting(cad::Status parentStatus, cad::DwgFiler* pFiler, std::uint16_t version);
    // Reads the version once the parent's fields came in with status. False
    // when nothing of the class is to be read, status then saying why: the
    // parent's failure, makeMeProxy for a version above the current one
    // (the record stays a proxy), or the filer's status for a version 0
    // record, which holds nothing of the class.
    static bool BeginReading(cad::Status& status, cad::DwgFiler* pFiler, std::uint16_t currentVersion);
};
