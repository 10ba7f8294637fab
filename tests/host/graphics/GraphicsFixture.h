#pragma once

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"

#include "../database/WorkingDrawingTest.h"

#include <gtest/gtest.h>

#include <memory>

// A new default drawing made the working database, with helpers to post
// entities and add table records.
class GraphicsFixture : public WorkingDrawingTest {
protected:
    // Adds a record to a symbol table and closes it.
    template <class Table, class Record> cad::ObjectId addRecord(cad::ObjectId tableId, Record* rec)
    {
        cad::ObjectGuard<Table> table(tableId, cad::OpenMode::forWrite);
        cad::ObjectId id;
        EXPECT_EQ(table->add(id, rec), cad::Status::ok);
        rec->close();
        return id;
    }
};
