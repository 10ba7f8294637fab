#pragma once

#include "TestMarker.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"

#include <gtest/gtest.h>

#include <memory>

// A new default drawing with the test entity class registered.
class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestMarker::rxInit();
        db = std::make_unique<cad::Database>();
        cad::setWorkingDatabase(db.get());
    }
    void TearDown() override
    {
        cad::setWorkingDatabase(nullptr);
        db.reset();
    }

    // Appends an entity to model space and closes it.
    cad::ObjectId post(cad::Entity* e)
    {
        cad::BlockTableRecord* ms = nullptr;
        EXPECT_EQ(cad::openObject(ms, db->modelSpaceId(), cad::OpenMode::forWrite), cad::Status::ok);
        cad::ObjectId id;
        EXPECT_EQ(ms->appendEntity(id, e), cad::Status::ok);
        e->close();
        ms->close();
        return id;
    }

    cad::ObjectId postMarker(const cad::Point3d& at, const std::wstring& label = L"m")
    {
        auto* m = new TestMarker();
        m->position = at;
        m->label = label;
        return post(m);
    }

    std::unique_ptr<cad::Database> db;
};
