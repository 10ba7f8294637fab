#pragma once

#include "host/database/DbObject.h"
#include "host/filer/MemoryDxfFiler.h"
#include "host/filer/MemoryFiler.h"

#include <gtest/gtest.h>

#include <memory>

// A copy made through the binary filer (what clone does).
template <class T> std::unique_ptr<T> cloneOf(const T& object)
{
    std::unique_ptr<cad::DbObject> copy(object.clone());
    EXPECT_NE(copy, nullptr);
    return std::unique_ptr<T>(T::cast(copy.release()));
}

// The object's drawing-file groups read back into a new object of its class.
template <class T> std::unique_ptr<T> dxfRoundTrip(const T& object, cad::Database* db = nullptr)
{
    cad::MemoryDxfFiler out(db);
    EXPECT_EQ(object.dxfOutFields(&out), cad::Status::ok);
    cad::MemoryDxfFiler in(out.groups(), db);
    auto back = std::make_unique<T>();
    EXPECT_EQ(back->dxfInFields(&in), cad::Status::ok);
    EXPECT_TRUE(in.atEndOfObject()) << "every group was read";
    return back;
}

// The groups an object writes to a drawing file.
template <class T> cad::ResBuf dxfGroups(const T& object, cad::Database* db = nullptr)
{
    cad::MemoryDxfFiler out(db);
    EXPECT_EQ(object.dxfOutFields(&out), cad::Status::ok);
    return out.groups();
}
