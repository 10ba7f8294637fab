#pragma once

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"

#include <gtest/gtest.h>

#include <memory>

// A new default drawing made the working database for each test, with a
// helper to post entities. The fixtures of several suites build on it.
class WorkingDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<cad::Database>();
        cad::setWorkingDatabase(db.get());
    }
    void TearDown() override
    {
        cad::setWorkingDatabase(nullptr);
        db.reset();
    }

    // Appends an entity to a block (model space by default) and closes it.
    cad::ObjectId post(cad::Entity* e, cad::ObjectId blockId = cad::ObjectId())
    {
        cad::BlockTableRecord* block = nullptr;
        EXPECT_EQ(cad::openObject(block, blockId.isNull() ? db->modelSpaceId() : blockId, cad::OpenMode::forWrite),
                  cad::Status::ok);
        cad::ObjectId id;
        EXPECT_EQ(block->appendEntity(id, e), cad::Status::ok);
        e->close();
        block->close();
        return id;
    }

    std::unique_ptr<cad::Database> db;
};
