/*
 * Checks how CBlockUtil makes, loads, copies, clones, explodes and measures blocks and their
 * attributes, and how it decodes preview icons. Tests that need a drawing file write it first,
 * under a path from file(), and then hand that path to the call under test. Messages are observed
 * through messageBoxes() and printed(), so a failure can be checked for staying silent as well as
 * for its wording. Objects are opened in narrow scopes, because a later call often opens the same
 * object again.
 */
#include "BlockTestSupport.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/geometry/CMathUtil.h"

#include "host/base/RxClass.h"
#include "host/database/entities/Text.h"
#include "host/editor/CommandLine.h"

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// A drawing file whose model space is a symbol 40 x 20 with its lower-left
// corner at (100, 0), the insertion base, and two attribute definitions.
void WriteHostBlockFile(const std::wstring& path)
{
    // The ASSERT macros return from the enclosing function, which must therefore be void; a
    // failure in this helper ends the helper but not the test that called it.
    cad::Database side(true, true);
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(side.modelSpaceId(), cad::OpenMode::forWrite);
        std::vector<cad::Entity*> entities{
            new cad::Line(cad::Point3d(100, 0, 0), cad::Point3d(140, 0, 0)),
            new cad::Line(cad::Point3d(140, 0, 0), cad::Point3d(140, 20, 0)),
            new cad::Line(cad::Point3d(140, 20, 0), cad::Point3d(100, 20, 0)),
            new cad::Line(cad::Point3d(100, 20, 0), cad::Point3d(100, 0, 0)),
            new cad::AttributeDefinition(cad::Point3d(105, 5, 0), L"D-01", L"NO", L"编号"),
            new cad::AttributeDefinition(cad::Point3d(105, 12, 0), L"hidden", L"NOTE", L"备注")};
        // Relies on the NOTE definition being the last entry of the list.
        cad::AttributeDefinition::cast(entities.back())->setInvisible(true);
        for (cad::Entity* entity : entities) {
            ASSERT_EQ(space->appendEntity(entity), cad::Status::ok);
            entity->close();
        }
    }
    // The scope above has ended, so model space is closed before the drawing is saved.
    side.setInsbase(cad::Point3d(100, 0, 0));
    ASSERT_EQ(side.saveAs(path), cad::Status::ok);
}

// The same kind of symbol written by another program: a circle of radius
// 10 about (50, 50), the insertion base, a line through it and an attribute
// definition with a Chinese tag, in a drawing of a later version (UTF-8).
void WriteForeignBlockFile(const std::wstring& path)
{
    // The layer and the tag have Chinese names, so the reader has to decode more than ASCII. The
    // script saves to the path it gets as its first argument.
    const std::string script = "import ezdxf, sys\n"
                               "doc = ezdxf.new('R2010')\n"
                               "doc.header['$INSBASE'] = (50, 50, 0)\n"
                               "doc.layers.add('设备', color=3)\n"
                               "msp = doc.modelspace()\n"
                               "msp.add_circle((50, 50), 10, dxfattribs={'layer': '设备'})\n"
                               "msp.add_line((40, 50), (60, 50))\n"
                               "msp.add_attdef('编号', (45, 62), dxfattribs={'height': 2.5}).dxf.text = 'F-7'\n"
                               "doc.saveas(sys.argv[1])\n";
    const std::filesystem::path scriptPath = cad::fsPath(path + L".py");
    // The unnamed stream is destroyed at the end of this statement, which writes the script out
    // before Python opens it.
    std::ofstream(scriptPath) << script;
    // The quotes keep a path with spaces together as one argument.
    const std::string command = "/usr/bin/python3 '" + scriptPath.string() + "' '" + cad::toUtf8(path) + "'";
    // Needs Python with the ezdxf module; without it the exit status is not 0 and the assertion
    // fails instead of skipping the test.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

} // namespace

class CBlockUtilTest : public BlockTest {};

TEST_F(CBlockUtilTest, DefinitionsAreFoundByNameAndListedWithoutAnonymousOnes)
{
    // The null id is a marker; it has to vanish even when there is nothing to list.
    cad::ObjectIdArray ids{cad::ObjectId()};
    CBlockUtil::GetBlkDefList(ids, db());
    EXPECT_TRUE(ids.empty()); // model space and paper spaces only

    const cad::ObjectId door = define(L"DOOR", {line(0, 0, 1, 0)});
    // A name that begins with an asterisk marks an anonymous block. It is created like another
    // one, but both lists below leave it out.
    const cad::ObjectId anonymous = CBlockUtil::AddBlockDef(L"*U2", {line(0, 0, 1, 0)}, db());
    ASSERT_FALSE(anonymous.isNull());
    CBlockUtil::GetBlkDefList(ids, db());
    EXPECT_EQ(ids, cad::ObjectIdArray{door});
    std::vector<std::wstring> names{L"stale"};
    CBlockUtil::GetBlkDefList(names, db());
    EXPECT_EQ(names, std::vector<std::wstring>{L"DOOR"});

    // Names are found regardless of case.
    EXPECT_TRUE(CBlockUtil::Exist(L"door"));
    EXPECT_FALSE(CBlockUtil::Exist(L"WINDOW"));
    EXPECT_EQ(CBlockUtil::GetBlkDefId(L"DOOR", db()), door);
    EXPECT_EQ(CBlockUtil::GetBlkDefName(door), L"DOOR");
    // An id that is no block gives an empty name.
    EXPECT_EQ(CBlockUtil::GetBlkDefName(db()->layerTableId()), L"");

    // A taken name leaves the entities with the caller.
    std::unique_ptr<cad::Line> spare(line(0, 0, 2, 0));
    // The pointer is lent, not released: spare still frees the line, which would go wrong if the
    // failed call had taken it over or deleted it.
    EXPECT_TRUE(CBlockUtil::AddBlockDef(L"DOOR", {spare.get()}, db()).isNull());
    EXPECT_FALSE(spare->isDatabaseResident());
}

TEST_F(CBlockUtilTest, ReferencesArePostedClosedWithScaleRotationAndLayer)
{
    CLayerUtil::Add(L"DEVICE", 4, db());
    const cad::ObjectId block = define(L"BOX", {line(0, 0, 10, 0), line(10, 0, 10, 5)});
    const cad::ObjectId plain = CBlockUtil::InsertBlockRef(block, cad::Point3d(1, 2, 0), 0.5, L"DEVICE", db());
    // NOLAYER was never added, and the reference then goes to layer 0.
    const cad::ObjectId scaled = CBlockUtil::InsertBlockRef(block, cad::Point3d(3, 4, 0), 2.0, 0.25, L"NOLAYER");
    ASSERT_FALSE(plain.isNull());
    EXPECT_TRUE(isClosed(plain));
    cad::ObjectGuard<cad::BlockReference> a(plain, cad::OpenMode::forRead), b(scaled, cad::OpenMode::forRead);
    EXPECT_EQ(a->scaleFactors().sx, 1.0);
    EXPECT_DOUBLE_EQ(a->rotation(), 0.5);
    EXPECT_EQ(a->layer(), L"DEVICE");
    EXPECT_EQ(b->scaleFactors().sz, 2.0);
    EXPECT_EQ(b->layer(), L"0");
    EXPECT_EQ(CBlockUtil::GetBlkDefId(plain), block);
    EXPECT_EQ(CBlockUtil::GetBlkDefName(a.object()), L"BOX");
    // SetScaleFactor has to change this reference, so the reading guard on it is closed first. The
    // one on scaled may stay, as that reference is not touched again.
    a.close();

    EXPECT_TRUE(CBlockUtil::SetScaleFactor(plain, 3.0));
    // Overrides the uniform 3 of the call before; the 2 read back for y shows that the three
    // factors are kept apart.
    EXPECT_TRUE(CBlockUtil::SetScaleFactor(plain, 1.0, 2.0, 3.0));
    // A definition has no scale, so its id is refused.
    EXPECT_FALSE(CBlockUtil::SetScaleFactor(block, 3.0));
    cad::ObjectGuard<cad::BlockReference> again(plain, cad::OpenMode::forRead);
    EXPECT_EQ(again->scaleFactors().sy, 2.0);
    EXPECT_TRUE(CBlockUtil::GetInsertPoint(plain).isEqualTo(cad::Point3d(1, 2, 0)));
    // For an id that is no reference the insertion point is the origin.
    EXPECT_TRUE(CBlockUtil::GetInsertPoint(block).isEqualTo(cad::Point3d()));
    EXPECT_TRUE(CBlockUtil::InsertBlockRef(cad::ObjectId(), cad::Point3d(), 0.0).isNull());
}

TEST_F(CBlockUtilTest, AttributesComeFromTheDefinitionsCarriedByTheReference)
{
    CLayerUtil::Add(L"DEVICE", 4, db());
    auto* label = attdef(L"NO", L"D-01", 5, 5, 2.0);
    label->setWidthFactor(0.7);
    const cad::ObjectId block = define(L"DEV", {line(0, 0, 10, 0), label}, cad::Point3d(0, 0, 0));
    const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(block, cad::Point3d(100, 100, 0), 2.0,
                                                                     CMathUtil::PI() / 2, L"DEVICE", db());
    ASSERT_EQ(attributes(id), (std::vector<std::pair<std::wstring, std::wstring>>{{L"NO", L"D-01"}}));
    cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
    cad::ObjectGuard<cad::Attribute> attribute(reference->attributeIds()[0], cad::OpenMode::forRead);
    // The label at (5, 5) is scaled by 2 to (10, 10), turned by 90 degrees to (-10, 10) and moved
    // by (100, 100) to (90, 110). The height doubles from 2 to 4, while the width factor is a
    // ratio and stays 0.7.
    EXPECT_TRUE(attribute->position().isEqualTo(cad::Point3d(90, 110, 0)));
    EXPECT_DOUBLE_EQ(attribute->height(), 4.0);
    EXPECT_NEAR(attribute->rotation(), CMathUtil::PI() / 2, 1e-12);
    EXPECT_DOUBLE_EQ(attribute->widthFactor(), 0.7);
    // The attribute lies on the layer given for the reference.
    EXPECT_EQ(attribute->layer(), L"DEVICE");

    // This form makes a reference that belongs to no drawing yet, so the caller owns it and its
    // attributes are read through the pointer.
    std::unique_ptr<cad::BlockReference> aside(
        CBlockUtil::NewBlockRefWithAttribute(block, cad::Point3d(0, 0, 0), 1.0, 0.0));
    ASSERT_NE(aside, nullptr);
    EXPECT_FALSE(aside->isDatabaseResident());
    std::wstring value;
    // The tag is NO in the definition; the lookup ignores case.
    EXPECT_TRUE(CBlockUtil::GetAttributeValue(aside.get(), L"no", value));
    EXPECT_EQ(value, L"D-01");
    // Posting hands the reference over to the drawing, hence release(). The attribute it already
    // carries must go with it.
    const cad::ObjectId posted = CDwgDatabaseUtil::PostToModelSpace(aside.release(), nullptr, db());
    EXPECT_EQ(attributes(posted).size(), 1u);
}

TEST_F(CBlockUtilTest, BlockFileOfTheHostIsInsertedWithAttributesAndCentred)
{
    const std::wstring path = file("dev.dwg"); // the host keeps it as dev.dxf
    WriteHostBlockFile(path);
    const cad::ObjectId block = CBlockUtil::InsertDwgBlockDef(path, L"设备_01", false, db());
    ASSERT_FALSE(block.isNull());
    EXPECT_EQ(CBlockUtil::GetBlkDefName(block), L"设备_01"); // the caller's name, not the file's
    EXPECT_TRUE(messageBoxes().empty());

    // The entities keep their coordinates; the file's insertion base is the
    // definition's base point.
    cad::Extents3d definition;
    CBlockUtil::GetBlkDefExtent(block, definition);
    EXPECT_TRUE(definition.minPoint().isEqualTo(cad::Point3d(100, 0, 0)));
    EXPECT_TRUE(definition.maxPoint().isEqualTo(cad::Point3d(140, 20, 0)));
    {
        cad::ObjectGuard<cad::BlockTableRecord> record(block, cad::OpenMode::forRead);
        EXPECT_TRUE(record->origin().isEqualTo(cad::Point3d(100, 0, 0)));
    }

    const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(block, cad::Point3d(500, 500, 0), 2.0, 0.0);
    // An invisible definition yields an attribute too, so NOTE is in the list.
    EXPECT_EQ(attributes(id),
              (std::vector<std::pair<std::wstring, std::wstring>>{{L"NO", L"D-01"}, {L"NOTE", L"hidden"}}));
    // At scale 2 the symbol measures 80 x 40 and its insertion point is its lower-left corner, so
    // centring on the origin puts that point at (-40, -20).
    CBlockUtil::SetCenterPoint(id, cad::Point3d(0, 0, 0));
    const cad::Extents3d placed = extentsOf(id);
    EXPECT_NEAR((placed.minPoint().x + placed.maxPoint().x) / 2, 0.0, 1e-9);
    EXPECT_NEAR((placed.minPoint().y + placed.maxPoint().y) / 2, 0.0, 1e-9);
    EXPECT_NEAR(placed.maxPoint().x - placed.minPoint().x, 80.0, 1e-9);
    EXPECT_TRUE(CBlockUtil::GetInsertPoint(id).isEqualTo(cad::Point3d(-40, -20, 0)));
}

TEST_F(CBlockUtilTest, BlockFileOfAnotherProgramIsInsertedWithAttributesAndCentred)
{
    const std::wstring path = file("valve.dxf");
    WriteForeignBlockFile(path);
    const cad::ObjectId block = CBlockUtil::InsertDwgBlockDef(path, L"VALVE", false, db());
    ASSERT_FALSE(block.isNull());
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_TRUE(CLayerUtil::Exist(L"设备", db())); // the layers come along

    const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(block, cad::Point3d(10, 10, 0), 1.0, 0.0);
    EXPECT_EQ(attributes(id), (std::vector<std::pair<std::wstring, std::wstring>>{{L"编号", L"F-7"}}));
    cad::Point3d position;
    // The lambda is called on the spot and ends the guard with it, so the reference is closed
    // before it is opened for writing below.
    ASSERT_TRUE([&] {
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
        return CBlockUtil::GetBlockRefAttributePoint(reference.object(), L"编号", position);
    }());
    EXPECT_TRUE(position.isEqualTo(cad::Point3d(5, 22, 0))); // (45, 62) from the base (50, 50)

    // Centring leaves the middle of the symbol with its attribute on the
    // point, at elevation 0.
    {
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forWrite);
        // The reference starts at elevation 50 and the target has 7; neither may remain in the
        // result.
        reference->setPosition(cad::Point3d(10, 10, 50));
        CBlockUtil::SetCenterPoint(reference.object(), cad::Point3d(200, 300, 7));
    }
    // Taken after the scope above has closed the reference.
    const cad::Extents3d placed = extentsOf(id);
    EXPECT_NEAR((placed.minPoint().x + placed.maxPoint().x) / 2, 200.0, 1e-9);
    EXPECT_NEAR((placed.minPoint().y + placed.maxPoint().y) / 2, 300.0, 1e-9);
    EXPECT_DOUBLE_EQ(CBlockUtil::GetInsertPoint(id).z, 0.0);
}

TEST_F(CBlockUtilTest, ExistingDefinitionsAreKeptUnlessRefreshed)
{
    const cad::ObjectId existing = define(L"DEV", {line(0, 0, 1, 0)});
    // With refreshing off, a name that is already there settles the matter, and its id comes back.
    EXPECT_EQ(CBlockUtil::InsertDwgBlockDef(file("missing.dwg"), L"DEV", false, db()), existing);
    EXPECT_TRUE(messageBoxes().empty()); // the file is not even looked for

    // With refreshing on, the file is needed. Its absence is reported, but the old definition and
    // its id survive.
    EXPECT_EQ(CBlockUtil::InsertDwgBlockDef(file("missing.dwg"), L"DEV", true, db()), existing);
    EXPECT_EQ(messageBoxes(), std::vector<std::wstring>{L"CBlockUtil::InsertDwgBlockDef函数, 未找到指定的图块文件."});

    // Refreshing takes the file's entities in place of the old ones.
    const std::wstring path = file("dev.dxf");
    WriteHostBlockFile(path);
    // The id stays the same, so references to the block keep pointing at it. The old extents ended
    // at (1, 0), the new ones end at (140, 20).
    EXPECT_EQ(CBlockUtil::InsertDwgBlockDef(path, L"DEV", true, db()), existing);
    cad::Extents3d extents;
    CBlockUtil::GetBlkDefExtent(existing, extents);
    EXPECT_TRUE(extents.maxPoint().isEqualTo(cad::Point3d(140, 20, 0)));
}

TEST_F(CBlockUtilTest, DamagedBlockFilesAreReported)
{
    const std::wstring path = file("broken.dxf");
    // Starts out as a proper DXF entities section and breaks at the first coordinate, so the file
    // is found but cannot be read.
    std::ofstream(cad::fsPath(path)) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n";
    EXPECT_TRUE(CBlockUtil::InsertDwgBlockDef(path, L"BROKEN", false, db()).isNull());
    const std::vector<std::wstring> shown = messageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    // Only the beginning is compared, as the text after the colon gives the reason for the
    // failure.
    EXPECT_TRUE(shown[0].starts_with(L"CBlockUtil::InsertDwgBlockDef函数, readDwgFile失败:")) << cad::toUtf8(shown[0]);
    EXPECT_FALSE(CBlockUtil::Exist(L"BROKEN"));

    // The reference form reports nothing and inserts nothing.
    EXPECT_TRUE(CBlockUtil::InsertDwgBlockRef(path, L"BROKEN", cad::Point3d(), 1.0, 0.0, nullptr, db()).isNull());
    // The one message is still that of the definition form above.
    EXPECT_EQ(messageBoxes().size(), 1u);
}

TEST_F(CBlockUtilTest, ReferenceFromAFileBringsTheDefinitionOnce)
{
    const std::wstring path = file("dev.dxf");
    WriteHostBlockFile(path);
    const cad::ObjectId first = CBlockUtil::InsertDwgBlockRef(path, L"DEV", cad::Point3d(1, 1, 0), 1.0, 0.0, nullptr, db());
    ASSERT_FALSE(first.isNull());
    // With the file gone, the second insertion can succeed only through the definition already in
    // the drawing. The path is resolved first because the host may keep the file under another
    // name.
    std::filesystem::remove(cad::fsPath(cad::resolvePath(path)));
    const cad::ObjectId second = CBlockUtil::InsertDwgBlockRef(path, L"DEV", cad::Point3d(2, 2, 0), 1.0, 0.0, nullptr, db());
    EXPECT_EQ(CBlockUtil::GetBlkDefId(second), CBlockUtil::GetBlkDefId(first));
    // OTHER has no definition here, and there is no file left to bring one.
    EXPECT_TRUE(CBlockUtil::InsertDwgBlockRef(path, L"OTHER", cad::Point3d(), 1.0, 0.0, nullptr, db()).isNull());
}

TEST_F(CBlockUtilTest, NamedDefinitionsAreCopiedOutOfOtherDrawings)
{
    const std::wstring path = file("library.dxf");
    {
        cad::Database library(true, true);
        // The definition goes into the library drawing, not into the one the test works on, so
        // finding it there later proves the copy.
        const cad::ObjectId valve = CBlockUtil::AddBlockDef(
            L"VALVE", {new cad::Circle(cad::Point3d(0, 0, 0), cad::Vector3d::kZAxis, 5), attdef(L"TAG", L"V1", 0, 6)},
            &library);
        ASSERT_FALSE(valve.isNull());
        ASSERT_EQ(library.saveAs(path), cad::Status::ok);
    }
    const cad::ObjectId id = CBlockUtil::InsertBlockRefFromOtherDwg(path, L"VALVE", cad::Point3d(20, 0, 0), 0.0, nullptr);
    ASSERT_FALSE(id.isNull());
    const cad::ObjectId block = CBlockUtil::GetBlkDefId(L"VALVE", db());
    cad::Extents3d extents;
    CBlockUtil::GetBlkDefExtent(block, extents);
    // The circle of radius 5 alone sets this corner, since TAG sits above it at y = 6.
    EXPECT_TRUE(extents.minPoint().isEqualTo(cad::Point3d(-5, -5, 0)));
    {
        cad::ObjectGuard<cad::BlockTableRecord> definition(block, cad::OpenMode::forRead);
        // The copied definition must bring its attribute definitions, not just the circle.
        EXPECT_TRUE(definition->hasAttributeDefinitions());
    }

    // The file can be read but has no such block: the result is null and nothing is printed.
    EXPECT_TRUE(CBlockUtil::CopyBlockDefFromOtherDwg(path, L"PUMP").isNull());
    // Has to come before the next call, which does print this text.
    EXPECT_FALSE(printed(L"读入dwg图形错误"));
    EXPECT_TRUE(CBlockUtil::CopyBlockDefFromOtherDwg(file("none.dxf"), L"VALVE").isNull());
    EXPECT_TRUE(printed(L"读入dwg图形错误, 图形名称: " + file("none.dxf"))) << cad::toUtf8(transcript());
    EXPECT_TRUE(CBlockUtil::InsertBlockRefFromOtherDwg(path, L"PUMP", cad::Point3d(), 0.0, nullptr).isNull());
}

TEST_F(CBlockUtilTest, BlockSizeGivesHeightBeforeWidth)
{
    const std::wstring path = file("sizes.dxf");
    {
        cad::Database library(true, true);
        // One diagonal is enough to give extents of 200 by 100, with unequal sides so that a
        // swapped result shows.
        CBlockUtil::AddBlockDef(L"PANEL", {new cad::Line(cad::Point3d(0, 0, 0), cad::Point3d(200, 100, 0))},
                                &library);
        ASSERT_EQ(library.saveAs(path), cad::Status::ok);
    }
    double height = -1, width = -1;
    ASSERT_TRUE(CBlockUtil::GetBlockSize(path, L"PANEL", height, width));
    EXPECT_DOUBLE_EQ(height, 100.0);
    EXPECT_DOUBLE_EQ(width, 200.0);

    // Back to the marker, which both failing calls must leave in place.
    height = width = -1;
    EXPECT_FALSE(CBlockUtil::GetBlockSize(path, L"NONE", height, width));
    EXPECT_FALSE(CBlockUtil::GetBlockSize(file("none.dxf"), L"PANEL", height, width));
    EXPECT_EQ(height, -1);
    EXPECT_EQ(width, -1);
}

TEST_F(CBlockUtilTest, ClonesCarryTheirAttributes)
{
    const cad::ObjectId block = define(L"DEV", {line(0, 0, 10, 0), attdef(L"NO", L"1", 0, 2)});
    const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(block, cad::Point3d(5, 5, 0), 1.0, 0.0);
    // The value now differs from the default 1, so a clone built afresh from the definition would
    // be noticed.
    ASSERT_TRUE(CBlockUtil::SetBlockRefAttribute(id, L"NO", L"42"));
    cad::ObjectId copy;
    {
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
        copy = CBlockUtil::CloneBlockRefWithAttribute(reference.object());
    }
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy, id);
    EXPECT_EQ(attributes(copy), (std::vector<std::pair<std::wstring, std::wstring>>{{L"NO", L"42"}}));
    cad::ObjectGuard<cad::BlockReference> clone(copy, cad::OpenMode::forRead);
    cad::ObjectGuard<cad::BlockReference> original(id, cad::OpenMode::forRead);
    EXPECT_EQ(clone->ownerId(), db()->modelSpaceId());
    // Shared ids would mean that editing the clone's attributes also changes the original's.
    EXPECT_NE(clone->attributeIds(), original->attributeIds()); // its own attributes
    EXPECT_TRUE(CBlockUtil::CloneBlockRefWithAttribute(nullptr).isNull());
}

TEST_F(CBlockUtilTest, ExplodingTurnsVisibleAttributesIntoTexts)
{
    auto* hidden = attdef(L"NOTE", L"secret", 0, 4);
    hidden->setInvisible(true);
    const cad::ObjectId block = define(L"DEV", {line(0, 0, 10, 0), attdef(L"NO", L"D-1", 0, 2), hidden});
    const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(block, cad::Point3d(100, 0, 0), 1.0, 0.0);
    // Lists what model space holds, in order. An attribute definition can also be cast to Text, so
    // it is excluded there and listed under its own class name; otherwise it would pass for a
    // text.
    auto modelSpaceKinds = [&] {
        std::vector<std::wstring> kinds;
        for (const cad::ObjectId& e : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            cad::ObjectGuard<cad::Entity> entity(e, cad::OpenMode::forRead);
            if (const auto* text = cad::Text::cast(entity.object()); text && !cad::AttributeDefinition::cast(text))
                kinds.push_back(L"text " + text->textString());
            else
                kinds.push_back(entity->isA()->name());
        }
        return kinds;
    };

    {
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
        CBlockUtil::ExplodeBlockRefWithAttribute(reference.object(), true);
    }
    // The reference itself stays. The visible attribute has become a text with its value, the
    // hidden one has left nothing, and no attribute definition came out.
    EXPECT_EQ(modelSpaceKinds(), (std::vector<std::wstring>{L"BlockReference", L"text D-1", L"Line"}));

    {
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
        CBlockUtil::ExplodeBlockRefWithAttribute(reference.object(), false);
    }
    // The second call adds to the result of the first. Without the conversion the line comes with
    // both attribute definitions, the hidden one included, and no new text.
    EXPECT_EQ(modelSpaceKinds(),
              (std::vector<std::wstring>{L"BlockReference", L"text D-1", L"Line", L"Line", L"AttributeDefinition",
                                         L"AttributeDefinition"}));
}

TEST_F(CBlockUtilTest, PreviewIconsBecomePictures)
{
    const cad::ObjectId block = define(L"DEV", {circle(0, 0, 10)});
    // No icon has been made yet, and an empty picture stands for that, as it does for an id that
    // is no block.
    EXPECT_TRUE(CBlockUtil::BlockIconToBMP(block).isEmpty());
    EXPECT_TRUE(CBlockUtil::BlockIconToBMP(db()->layerTableId()).isEmpty());

    // The host makes the icons when a drawing is saved.
    const std::wstring path = file("icons.dxf");
    ASSERT_EQ(db()->saveAs(path), cad::Status::ok);
    cad::Database reread(false, true);
    ASSERT_EQ(reread.readDwgFile(path), cad::Status::ok);
    // The block is looked up in the drawing read back, so the icon has been through the file.
    const cad::Bitmap icon = CBlockUtil::BlockIconToBMP(CBlockUtil::GetBlkDefId(L"DEV", &reread));
    ASSERT_FALSE(icon.isEmpty());
    EXPECT_EQ(icon.width(), 64);
    EXPECT_GT(icon.count(0xFFFFFF), 0u); // the circle, white on black
    EXPECT_GT(icon.count(0x000000), icon.count(0xFFFFFF));
}

namespace {

// A device-independent bitmap: header, colour table, rows (bottom-up for
// a positive height), each row padded to four bytes.
cad::ByteArray Dib(int width, int height, int bits, std::uint32_t coloursUsed, const std::vector<std::uint32_t>& table,
                   const std::vector<std::vector<std::uint8_t>>& rows)
{
    cad::ByteArray bytes;
    auto put32 = [&](std::uint32_t v) {
        // Lowest byte first, as the format wants it: 40 is written as 28 00 00 00 in hexadecimal.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // The header gives its own length: 12 bytes up to the height, 4 for planes and bits, 16 of
    // zeros and 8 for the last two values make 40.
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    // A negative height keeps its two's complement bits: -2 is stored as 0xFFFFFFFE.
    put32(static_cast<std::uint32_t>(height));
    bytes.push_back(1);
    bytes.push_back(0);
    bytes.push_back(static_cast<std::uint8_t>(bits));
    bytes.push_back(0);
    // Compression, image size and the two resolutions; 0 for the first means plain, uncompressed
    // pixels.
    for (std::uint32_t v : {0u, 0u, 0u, 0u})
        put32(v);
    // For images with a colour table, 0 stands for a full one, which is 2 entries at one bit and
    // 256 at eight.
    put32(coloursUsed);
    put32(0);
    for (std::uint32_t rgb : table)
        put32(rgb); // blue, green, red, 0
    for (const auto& row : rows) {
        bytes.insert(bytes.end(), row.begin(), row.end());
        // A row of 3 bytes gets 1 more and a row of 1 gets 3. The outer remainder turns the 4 that
        // a full row would get into 0.
        bytes.resize(bytes.size() + (4 - row.size() % 4) % 4, 0);
    }
    return bytes;
}

} // namespace

TEST_F(CBlockUtilTest, IconsAreReadAsTheirHeaderDescribesThemAndNoFurther)
{
    const cad::ObjectId block = define(L"ICON", {circle(0, 0, 1)});
    // Replaces the icon of the one definition and reads it back. The inner scope closes the
    // definition first, since BlockIconToBMP is given only the id.
    auto decode = [&](const cad::ByteArray& icon) {
        {
            cad::ObjectGuard<cad::BlockTableRecord> definition(block, cad::OpenMode::forWrite);
            definition->setPreviewIcon(icon);
        }
        return CBlockUtil::BlockIconToBMP(block);
    };
    const std::uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;

    // One bit per pixel: a table of two colours, rows bottom-up.
    cad::Bitmap image = decode(Dib(2, 2, 1, 0, {red, green}, {{0x40}, {0x80}}));
    ASSERT_EQ(image.width(), 2);
    // Pixel (0, 0) is the upper left. The upper row is the second one stored, 0x80: its leading
    // bits 1 and 0 pick green, then red. The lower row 0x40 has them the other way round.
    EXPECT_EQ(image.pixel(0, 0), green);
    EXPECT_EQ(image.pixel(1, 0), red);
    EXPECT_EQ(image.pixel(0, 1), red);
    EXPECT_EQ(image.pixel(1, 1), green);

    // Four bits with three colours used: the table has three entries, not
    // sixteen, and the pixels follow it at once.
    image = decode(Dib(3, 1, 4, 3, {red, green, blue}, {{0x21, 0x00}}));
    ASSERT_EQ(image.width(), 3);
    // The high half of a byte comes first: 0x21 gives entries 2 and 1, blue and green, and the
    // next byte starts with 0, red.
    EXPECT_EQ(image.pixel(0, 0), blue);
    EXPECT_EQ(image.pixel(1, 0), green);
    EXPECT_EQ(image.pixel(2, 0), red);

    // True colour has no table; a negative height stores rows top-down.
    image = decode(Dib(1, -2, 24, 0, {}, {{0xFF, 0x00, 0x00}, {0x00, 0x00, 0xFF}}));
    ASSERT_EQ(image.height(), 2);
    // Pixels are stored as blue, green, red, so FF 00 00 is blue. It is the first row stored and,
    // with height -2, also the upper one.
    EXPECT_EQ(image.pixel(0, 0), blue);
    EXPECT_EQ(image.pixel(0, 1), red);

    // Anything that ends early or describes what is not there gives nothing.
    cad::ByteArray truncated = Dib(8, 8, 8, 0, std::vector<std::uint32_t>(256, red), std::vector<std::vector<std::uint8_t>>(8, std::vector<std::uint8_t>(8, 1)));
    // The full image takes 40 + 1024 + 64 = 1128 bytes; a single missing one is enough to refuse
    // it.
    truncated.resize(truncated.size() - 1);
    EXPECT_TRUE(decode(truncated).isEmpty());
    EXPECT_TRUE(decode(Dib(1, 1, 8, 0, {red}, {{0}})).isEmpty()); // table of 256 missing
    // A row this wide needs 3145728 bytes, and only 4 follow the header.
    EXPECT_TRUE(decode(Dib(1 << 20, 1, 24, 0, {}, {{0, 0, 0}})).isEmpty());
    // The pixel data is complete here; it is the depth of 16 bits that is not supported.
    EXPECT_TRUE(decode(Dib(1, 1, 16, 0, {}, {{0, 0}})).isEmpty());
    // One byte short of a header.
    EXPECT_TRUE(decode(cad::ByteArray(39, 0)).isEmpty());
}
