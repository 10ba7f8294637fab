#pragma once

#include "host/filer/MemoryDxfFiler.h"

#include <gtest/gtest.h>

// The groups an object writes to a drawing file.
template <class T> cad::ResBuf dxfGroups(const T& object, cad::Database* db = nullptr)
{
    cad::MemoryDxfFiler out(db);
    EXPECT_EQ(object.dxfOutFields(&out), cad::Status::ok);
    return out.groups();
}
