#pragma once

#include "common/drawing/DrawingTestFixture.h"
#include "common/drawing/WorldDrawRecorder.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "entities/device/OstrelBasePoint.h"
#include "entities/device/OstrelFloorExtent.h"
#include "entities/device/OstrelLeadSymbol.h"
#include "entities/device/OstrelLocationExtent.h"
#include "entities/device/OstrelRdAxisGrid.h"
#include "entities/device/OstrelRectangle.h"

#include "host/base/RxClass.h"
#include "host/database/entities/BlockReference.h"
#include "host/filer/FilerItem.h"
#include "host/filer/MemoryFiler.h"
#include "host/platform/Path.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

// What the annotation entities draw: circles, and block references as
// references (not their contents).
class AnnotationDrawRecorder : public WorldDrawRecorder {
public:
    struct Circle {
        cad::Point3d center;
        double radius;
    };
    struct Block {
        cad::ObjectId block;
        cad::Point3d position;
        cad::Scale3d scale;
    };
    std::vector<Circle> circles;
    std::vector<Block> blocks;

    bool circle(const cad::Point3d& center, double radius, const cad::Vector3d&) override
    {
        circles.push_back({center, radius});
        return false;
    }
    bool draw(cad::GiDrawable* drawable) override
    {
        if (const auto* reference = cad::BlockReference::cast(drawable)) {
            blocks.push_back({reference->blockTableRecord(), reference->position(), reference->scaleFactors()});
            return false;
        }
        return WorldDrawRecorder::draw(drawable);
    }
};

// A lightweight polyline's vertices in its plane.
inline cad::Point2dArray PlaneVertices(const cad::Polyline& polyline)
{
    cad::Point2dArray points;
    for (unsigned i = 0; i < polyline.numVerts(); ++i) {
        cad::Point2d pt;
        polyline.getPointAt(i, pt);
        points.push_back(pt);
    }
    return points;
}

// A drawing as the current document with the annotation classes
// registered, and the ways the tests file and reopen entities.
class AnnotationTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        OstrelRdAxisGrid::rxInit();
        OstrelLeadSymbol::rxInit();
        OstrelFloorExtent::rxInit();
        OstrelLocationExtent::rxInit();
        OstrelBasePoint::rxInit();
        OstrelRectangle::rxInit();
        cad::RxClass::buildClassHierarchy();
    }
    void TearDown() override
    {
        DrawingTest::TearDown();
        std::filesystem::remove_all(ScratchFolder());
    }

    template <class T> static AnnotationDrawRecorder Draw(T& entity)
    {
        AnnotationDrawRecorder recorder;
        entity.worldDraw(&recorder);
        return recorder;
    }

    // The entity's own items as a drawing file carries them (or as the
    // filer type files them), ready to read.
    static cad::MemoryFiler Filed(const cad::DbObject& object, cad::FilerType type = cad::FilerType::file)
    {
        cad::MemoryFiler filer(type);
        EXPECT_EQ(object.dwgOutFields(&filer), cad::Status::ok);
        filer.rewind();
        return filer;
    }
    static std::vector<cad::FilerItemType> ItemTypes(const cad::MemoryFiler& filer)
    {
        std::vector<cad::FilerItemType> types;
        for (const cad::FilerItem& item : filer.items())
            types.push_back(item.type);
        return types;
    }
    // The first item, the class version, replaced.
    static cad::MemoryFiler WithVersion(cad::MemoryFiler filer, std::uint16_t version)
    {
        filer.items()[0].value = cad::FilerItem::Value(std::uint64_t{version});
        filer.rewind();
        return filer;
    }

    void SetScale(int nInfoScale) const { CDwgScaleUtil::SetScale(nInfoScale, nInfoScale, db()); }

    // The drawing saved as a drawing file and read into a database of its own.
    std::unique_ptr<cad::Database> Reopen() const
    {
        const std::wstring path = cad::fromFsPath(ScratchFolder() / "annotations.dxf");
        EXPECT_EQ(db()->saveAs(path), cad::Status::ok);
        auto reopened = std::make_unique<cad::Database>(false, true);
        EXPECT_EQ(reopened->readDwgFile(path), cad::Status::ok) << reopened->fileErrorMessage();
        return reopened;
    }
    // The entity of the same handle in another database, open for read.
    template <class T> static cad::ObjectGuard<T> OpenIn(const cad::Database& database, cad::ObjectId id)
    {
        return cad::ObjectGuard<T>(database.idOf(id.handle()), cad::OpenMode::forRead);
    }

private:
    static std::filesystem::path ScratchFolder()
    {
        const auto folder =
            std::filesystem::temp_directory_path() / ("wcs_annotations_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        return folder;
    }
};
