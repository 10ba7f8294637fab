/*
 * Supplies the comparison tests with two fresh drawings per test, helpers that fill and inspect
 * them, and a temporary folder that lasts as long as its object. The shape helpers create an
 * entity on the heap and pass it to add, which appends it to model space and returns the id by
 * which it is opened again later. Command line output is read back through printed, which relies
 * on SetUp having emptied the transcript.
 */
#pragma once

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/LayerTable.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/editor/CommandLine.h"
#include "host/geometry/Point3d.h"
#include "host/platform/CodePage.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

// Two drawings that no document shows, and helpers to fill them.
class TwoDrawingsTest : public ::testing::Test {
public:
    void SetUp() override
    {
        cad::UiDriver::install(nullptr);
        cad::CommandLine::instance().setStandardOutput(false);
        // Keeps printed from finding text that an earlier test left in the transcript.
        cad::CommandLine::instance().clearTranscript();
    }

    // The entity appended to the drawing's model space and closed.
    static cad::ObjectId add(cad::Database* db, cad::Entity* entity)
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
        cad::ObjectId id;
        EXPECT_EQ(space->appendEntity(id, entity), cad::Status::ok);
        // The entity is closed here so that later code can open it through its id.
        entity->close();
        return id;
    }
    static cad::ObjectId line(cad::Database* db, double x1, double y1, double x2, double y2)
    {
        return add(db, new cad::Line(cad::Point3d(x1, y1, 0), cad::Point3d(x2, y2, 0)));
    }
    static cad::ObjectId circle(cad::Database* db, double x, double y, double r)
    {
        return add(db, new cad::Circle(cad::Point3d(x, y, 0), cad::Vector3d(0, 0, 1), r));
    }
    // Puts a new entity (in no database yet) on an existing layer of the
    // drawing, which a name alone cannot do before the entity is added.
    static cad::Entity* onLayer(cad::Database* db, cad::Entity* entity, const std::wstring& layer)
    {
        cad::ObjectGuard<cad::LayerTable> layers(db->layerTableId(), cad::OpenMode::forRead);
        // The defaults go on first, so that the layer is the last thing set.
        entity->setDatabaseDefaults(db);
        EXPECT_EQ(entity->setLayer(layers->getAt(layer)), cad::Status::ok);
        return entity;
    }
    static int colorOf(cad::ObjectId id)
    {
        cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forRead);
        // Gives -1 if the entity cannot be opened, so a comparison fails instead of a null being
        // dereferenced.
        return ent ? ent->colorIndex() : -1;
    }
    static bool printed(const std::wstring& text)
    {
        return cad::CommandLine::instance().transcript().find(text) != std::wstring::npos;
    }

    std::unique_ptr<cad::Database> first_ = std::make_unique<cad::Database>(true, true);
    std::unique_ptr<cad::Database> second_ = std::make_unique<cad::Database>(true, true);
};

// A folder of the test's own for drawing files.
class ScratchFolder {
public:
    // The process id keeps test programs running at the same time apart. Two objects with the same
    // name in one process share the path, and the second one empties the first one's folder.
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        // With an error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::wstring file(const std::string& name) const { return cad::fromUtf8((path_ / name).string()); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
