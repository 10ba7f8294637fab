#pragma once

#include "TrayDrawRecorder.h"

#include "common/drawing/DrawingTestFixture.h"

#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"
#include "entities/tray/OstrelTee.h"

#include "host/base/RxClass.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/Polyline.h"
#include "host/dxf/DxfFile.h"
#include "host/filer/MemoryFiler.h"
#include "host/geometry/Extents3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace fitting_test {

// The bulge of a quarter arc.
inline const double kQuarterBulge = std::tan(cad::kPi / 8.0);

inline ::testing::AssertionResult Near(const cad::Point3d& actual, const cad::Point3d& expected, double tol = 1e-6)
{
    if (actual.isEqualTo(expected, cad::Tol(tol, tol)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

inline void ExpectPoints(const cad::Point3dArray& actual, const cad::Point3dArray& expected, double tol = 1e-6)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(Near(actual[i], expected[i], tol)) << "point " << i;
}

// The plan points of a list (z dropped), for outlines that lie at one level.
inline cad::Point3dArray Flat(cad::Point3dArray points)
{
    for (cad::Point3d& pt : points)
        pt.z = 0.0;
    return points;
}

inline cad::Point3dArray Raised(cad::Point3dArray points, double dz)
{
    for (cad::Point3d& pt : points)
        pt.z += dz;
    return points;
}

// An explode result, owned.
struct Pieces {
    std::vector<std::unique_ptr<cad::Entity>> entities;
    cad::Status status = cad::Status::ok;

    const cad::Polyline* polyline(std::size_t i) const { return cad::Polyline::cast(entities.at(i).get()); }
    cad::Point3dArray points(std::size_t i) const
    {
        cad::Point3dArray pts;
        const cad::Polyline* pl = polyline(i);
        for (unsigned v = 0; v < pl->numVerts(); ++v) {
            cad::Point3d pt;
            pl->getPointAt(v, pt);
            pts.push_back(pt);
        }
        return pts;
    }
};

inline Pieces Explode(const cad::Entity& entity)
{
    cad::EntityArray raw;
    Pieces pieces;
    pieces.status = entity.explode(raw);
    for (cad::Entity* e : raw)
        pieces.entities.emplace_back(e);
    return pieces;
}

inline TrayDrawRecorder Draw(cad::Entity& entity, cad::RegenType regen = cad::RegenType::standardDisplay)
{
    TrayDrawRecorder recorder(regen);
    entity.worldDraw(&recorder);
    return recorder;
}

// A copy through the binary filer, as COPY and the host's clones make it.
template <class T> std::unique_ptr<T> Copy(const T& fitting)
{
    return std::unique_ptr<T>(T::cast(fitting.clone()));
}

// The fitting's own filed items (as a drawing file carries them), to be
// edited and read back.
inline cad::MemoryFiler Items(const cad::DbObject& object)
{
    cad::MemoryFiler filer(cad::FilerType::file);
    object.dwgOutFields(&filer);
    filer.rewind();
    return filer;
}

// The classes registered as the module registers them, in a drawing of
// its own.
class FittingTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        OstrelLink::rxInit();
        OstrelComponent::rxInit();
        OstrelElbow::rxInit();
        OstrelTee::rxInit();
        OstrelCross::rxInit();
        cad::RxClass::buildClassHierarchy();
    }

    // The model-space entities of the test's drawing.
    cad::ObjectIdArray ModelSpace() const
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db()->modelSpaceId(), cad::OpenMode::forRead);
        return space->entityIds();
    }
    // Every 3D face in model space, in order: its corners (a triangle's last
    // corner repeats its third) and its layer.
    struct ExportedFace {
        cad::Point3dArray corners;
        std::wstring layer;
        bool triangle;
    };
    std::vector<ExportedFace> Faces() const
    {
        std::vector<ExportedFace> faces;
        for (const cad::ObjectId id : ModelSpace()) {
            cad::ObjectGuard<cad::Face> face(id, cad::OpenMode::forRead);
            if (!face)
                continue;
            ExportedFace exported{cad::Point3dArray(4), face->layer(), face->isTriangle()};
            for (std::uint16_t i = 0; i < 4; ++i)
                face->getVertexAt(i, exported.corners[i]);
            faces.push_back(exported);
        }
        return faces;
    }
};

} // namespace fitting_test
