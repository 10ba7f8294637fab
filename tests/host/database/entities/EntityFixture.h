/*
 * Builds the database content that entity tests start from and sends entities through copying. The
 * helpers that fill the drawing open a symbol table for write, add a heap record to it and close
 * that record, so callers keep just the id. The two copy helpers return an entity owned by the
 * caller and not added to a database.
 */
#pragma once

#include "host/database/DatabaseFixture.h"
#include "host/database/entities/CurveTestSupport.h"

#include "host/database/BlockTable.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/filer/MemoryDxfFiler.h"

#include <initializer_list>
#include <memory>

// A new drawing with helpers to make layers and block definitions, and to
// send entities through their drawing-file form.
class EntityFixture : public DatabaseFixture {
protected:
    cad::ObjectId addLayer(const std::wstring& name, int colorIndex)
    {
        auto* rec = new cad::LayerTableRecord();
        rec->setName(name);
        rec->setColor(cad::Color::fromIndex(colorIndex));
        // The table is held open for write by a guard, so it closes when the helper returns. The
        // check is EXPECT and not ASSERT because an ASSERT cannot return from a function with a
        // value.
        cad::ObjectGuard<cad::LayerTable> table(db->layerTableId(), cad::OpenMode::forWrite);
        cad::ObjectId id;
        EXPECT_EQ(table->add(id, rec), cad::Status::ok);
        rec->close();
        return id;
    }

    // A block definition holding the entities (which it takes over).
    cad::ObjectId makeBlock(const std::wstring& name, std::initializer_list<cad::Entity*> entities,
                            const cad::Point3d& origin = cad::Point3d())
    {
        auto* block = new cad::BlockTableRecord();
        block->setName(name);
        block->setOrigin(origin);
        cad::ObjectGuard<cad::BlockTable> table(db->blockTableId(), cad::OpenMode::forWrite);
        cad::ObjectId id;
        EXPECT_EQ(table->add(id, block), cad::Status::ok);
        // The definition joins the table before its entities are appended, so they go into a block
        // that already has an id.
        for (cad::Entity* e : entities) {
            EXPECT_EQ(block->appendEntity(e), cad::Status::ok);
            e->close();
        }
        block->close();
        return id;
    }

    // The entity's drawing-file groups read into a new entity of its class.
    template <class T> std::unique_ptr<T> dxfRoundTrip(const T& source)
    {
        cad::MemoryDxfFiler out(db.get());
        EXPECT_EQ(source.dxfOutFields(&out), cad::Status::ok);
        cad::MemoryDxfFiler in(out.groups(), db.get());
        auto copy = std::make_unique<T>();
        EXPECT_EQ(copy->dxfInFields(&in), cad::Status::ok);
        // A group left over would mean that the writer and the reader disagree about the format,
        // even if the fields match.
        EXPECT_TRUE(in.atEOF()) << "every group is read";
        return copy;
    }

    template <class T> std::unique_ptr<T> cloneOf(const T& source)
    {
        return std::unique_ptr<T>(T::cast(source.clone()));
    }
};
