/*
 * Builds small block definitions in a test drawing and reads back what the block functions made of
 * them. Tests create loose entities with the static makers, hand them to define(), insert
 * references of the resulting id, and compare tags and texts through attributes(). Block files go
 * into a temporary folder that exists only between SetUp and TearDown. Message boxes are recovered
 * from the transcript of the UI driver, so nothing has to be clicked.
 */
#pragma once

#include "DrawingTestFixture.h"

#include "common/drawing/CBlockUtil.h"

#include "host/database/BlockTable.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// A drawing with blocks: definitions made from entities, attribute
// definitions, references, a folder for block files and the message boxes
// shown.
class BlockTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the folder exists only while the
        // drawing does.
        DrawingTest::SetUp();
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override
    {
        // With an error code a failed removal is ignored; the overload without one would throw out
        // of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        DrawingTest::TearDown();
    }

    // The makers return new entities that no drawing owns yet. They are meant to be passed on to a
    // definition or a model space, which takes them over.
    static cad::Line* line(double x1, double y1, double x2, double y2)
    {
        return new cad::Line(cad::Point3d(x1, y1, 0), cad::Point3d(x2, y2, 0));
    }
    static cad::Circle* circle(double x, double y, double r)
    {
        return new cad::Circle(cad::Point3d(x, y, 0), cad::Vector3d::kZAxis, r);
    }
    static cad::AttributeDefinition* attdef(const std::wstring& tag, const std::wstring& value, double x, double y,
                                            double height = 2.5)
    {
        // The tag is given twice, so the last text argument is never a separate value; tests
        // compare only tags and values.
        auto* definition = new cad::AttributeDefinition(cad::Point3d(x, y, 0), value, tag, tag);
        definition->setHeight(height);
        return definition;
    }

    // A definition of the entities in this drawing, with its base point.
    cad::ObjectId define(const std::wstring& name, std::vector<cad::Entity*> entities,
                         const cad::Point3d& origin = cad::Point3d()) const
    {
        // The definition is made first and reopened for writing to set its base point. EXPECT is
        // used because ASSERT cannot appear in a function that returns a value.
        const cad::ObjectId id = CBlockUtil::AddBlockDef(name, entities, db());
        EXPECT_FALSE(id.isNull());
        cad::ObjectGuard<cad::BlockTableRecord> block(id, cad::OpenMode::forWrite);
        block->setOrigin(origin);
        return id;
    }

    // Attribute tag -> text of a reference, in its order.
    static std::vector<std::pair<std::wstring, std::wstring>> attributes(cad::ObjectId referenceId)
    {
        // A list of pairs and not a map, since a reference may carry one tag more than once and
        // tests check both the repeats and their order. An id that does not open as a reference
        // gives an empty list.
        std::vector<std::pair<std::wstring, std::wstring>> found;
        cad::ObjectGuard<cad::BlockReference> reference(referenceId, cad::OpenMode::forRead);
        if (!reference)
            return found;
        for (const cad::ObjectId& id : reference->attributeIds()) {
            cad::ObjectGuard<cad::Attribute> attribute(id, cad::OpenMode::forRead);
            found.emplace_back(attribute->tag(), attribute->textString());
        }
        return found;
    }

    static cad::Extents3d extentsOf(cad::ObjectId id)
    {
        cad::Extents3d extents;
        CBlockUtil::GetBlkRefExtent(id, extents);
        return extents;
    }

    static std::vector<std::wstring> messageBoxes()
    {
        std::vector<std::wstring> shown;
        for (const std::wstring& line : cad::UiDriver::current().transcript())
            if (line.starts_with(L"message box:"))
                shown.push_back(line.substr(line.find(L": ") + 2));
        return shown;
    }

    std::wstring file(const std::string& name) const { return cad::fromUtf8((folder_ / name).string()); }

    // The process id keeps test programs that run side by side out of each other's folder.
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("common-drawing-blocks-" + std::to_string(::getpid()));
};
