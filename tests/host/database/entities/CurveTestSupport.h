#pragma once

#include "../DatabaseFixture.h"

#include "host/database/Entity.h"
#include "host/filer/MemoryDxfFiler.h"
#include "host/filer/MemoryFiler.h"

#include <gtest/gtest.h>

#include <memory>

// Owns the entities an operation hands back (offsets, splits, explode).
struct OwnedEntities {
    cad::EntityArray items;
    ~OwnedEntities()
    {
        for (cad::Entity* e : items)
            delete e;
    }
    std::size_t size() const { return items.size(); }
    template <class T> T* at(std::size_t i) const { return T::cast(items.at(i)); }
};

// A copy made through the binary filer.
template <class T> std::unique_ptr<T> cloned(const T& entity)
{
    return std::unique_ptr<T>(T::cast(entity.clone()));
}

// The drawing-file form written and read back into a new object.
template <class T> std::unique_ptr<T> throughDxf(const T& entity, cad::Database* db)
{
    cad::MemoryDxfFiler out(db);
    EXPECT_EQ(entity.dxfOutFields(&out), cad::Status::ok);
    cad::MemoryDxfFiler in(out.groups(), db);
    auto copy = std::make_unique<T>();
    EXPECT_EQ(copy->dxfInFields(&in), cad::Status::ok);
    EXPECT_TRUE(in.atEOF()) << "every group is read";
    return copy;
}

inline void expectPoint(const cad::Point3d& actual, const cad::Point3d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Whether the list holds a point equal to p.
inline bool hasPoint(const cad::Point3dArray& pts, const cad::Point3d& p, double tol = 1e-7)
{
    for (const cad::Point3d& q : pts)
        if (q.distanceTo(p) <= tol)
            return true;
    return false;
}
