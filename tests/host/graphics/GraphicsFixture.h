#pragma once

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"

#include <gtest/gtest.h>

#include <memory>

// A new default drawing made the working database, with helpers to post
// entities and add table records.
class GraphicsFixture : public ::testing::Test {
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
        cad::ObjectGuard<cad::BlockTableRecord> block(blockId.isNull() ? db->modelSpaceId() : blockId,
                                                      cad::OpenMode::forWrite);
        cad::ObjectId id;
        EXPECT_EQ(block->appendEntity(id, e), cad::Status::ok);
        e->close();
        return id;
    }

    // Adds a record to a symbol table and closes it.
    template <class Table, class Record> cad::ObjectId addRecord(cad::ObjectId tableId, Record* rec)
    {
        cad::ObjectGuard<Table> table(tableId, cad::OpenMode::forWrite);
        cad::ObjectId id;
        EXPECT_EQ(table->add(id, rec), cad::Status::ok);
        rec->close();
        return id;
    }

    std::unique_ptr<cad::Database> db;
};
