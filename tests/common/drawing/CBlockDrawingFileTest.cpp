/*
 * Checks how a drawing is prepared for use as a block file: scaled to unit size, moved to one
 * layer, freed of layers and of nested blocks. Each test fills a side database with put() and
 * defineIn(), runs the processing on it, and looks at the entities that are left in its model
 * space. The side database is separate from the fixture's own drawing, so a function that ignored
 * the database it was given would find none of this content.
 */
#include "BlockTestSupport.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"

#include "host/base/RxClass.h"
#include "host/database/Dictionary.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/DbPoint.h"

#include <algorithm>

// The drawing that becomes a block file: a side database, as the callers
// write the selected entities out to one.
class CBlockDrawingFileTest : public BlockTest {
protected:
    cad::ObjectId put(cad::Entity* entity, const std::wstring& layer = L"0", int color = 256)
    {
        // The defaults come first, because they would overwrite a layer or colour that was set
        // before them. The default colour 256 means by layer.
        entity->setDatabaseDefaults(&side_);
        EXPECT_EQ(entity->setLayer(CLayerUtil::GetLayerId(layer, &side_)), cad::Status::ok);
        entity->setColorIndex(color);
        return addToModelSpace(&side_, entity);
    }
    cad::ObjectId defineIn(const std::wstring& name, std::vector<cad::Entity*> entities)
    {
        const cad::ObjectId id = CBlockUtil::AddBlockDef(name, entities, &side_);
        EXPECT_FALSE(id.isNull());
        return id;
    }
    cad::ObjectIdArray modelSpace() { return CDwgDatabaseUtil::GetAllEntityIds(nullptr, &side_); }
    std::vector<std::wstring> kinds()
    {
        // The kinds are read from the ids, without opening the entities. They come in model space
        // order, so tests that expect a mixture sort them first.
        std::vector<std::wstring> found;
        for (const cad::ObjectId& id : modelSpace())
            found.push_back(id.objectClass()->name());
        return found;
    }

    cad::Database side_{true, true};
};

TEST_F(CBlockDrawingFileTest, ContentIsScaledIntoAUnitSquareAboutTheBasePoint)
{
    const cad::ObjectId id = put(line(10, 10, 210, 60));
    // The line measures 200 by 50, so the longer side gives a factor of 1/200 about the base point
    // (10, 10). The start lies on the base point and stays; the end goes to 10 + 200/200 = 11 and
    // 10 + 50/200 = 10.25.
    CDwgDatabaseUtil::ProcessBlockDwgFile(&side_, cad::Point3d(10, 10, 0), true, nullptr);
    cad::ObjectGuard<cad::Line> scaled(id, cad::OpenMode::forRead);
    EXPECT_TRUE(scaled->startPoint().isEqualTo(cad::Point3d(10, 10, 0)));
    EXPECT_TRUE(scaled->endPoint().isEqualTo(cad::Point3d(11, 10.25, 0)));
}

TEST_F(CBlockDrawingFileTest, ContentWithoutSizeIsNotScaled)
{
    // A single point has an extent of zero, from which no factor can be formed, so it has to stay
    // where it is.
    const cad::ObjectId id = put(new cad::DbPoint(cad::Point3d(3, 4, 0)));
    CDwgDatabaseUtil::ProcessBlockDwgFile(&side_, cad::Point3d(0, 0, 0), true, nullptr);
    cad::ObjectGuard<cad::DbPoint> point(id, cad::OpenMode::forRead);
    EXPECT_TRUE(point->position().isEqualTo(cad::Point3d(3, 4, 0)));

    // A drawing without entities has no extents at all. The processing must still reach the layer
    // step, which the new layer proves.
    cad::Database empty(true, true);
    CDwgDatabaseUtil::ProcessBlockDwgFile(&empty, cad::Point3d(0, 0, 0), true, L"SYMBOL");
    EXPECT_TRUE(CLayerUtil::Exist(L"SYMBOL", &empty));
}

TEST_F(CBlockDrawingFileTest, EverythingEndsOnTheNamedLayer)
{
    put(line(0, 0, 1, 0));
    put(circle(0, 0, 1));
    // The layer does not exist yet in the side database: the call creates it, with colour 7, and
    // then moves both entities to it. The scaling is switched off here.
    CDwgDatabaseUtil::ProcessBlockDwgFile(&side_, cad::Point3d(), false, L"设备图块");
    cad::ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(L"设备图块", &side_), cad::OpenMode::forRead);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->colorIndex(), 7);
    for (const cad::ObjectId& id : modelSpace()) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        EXPECT_EQ(entity->layer(), L"设备图块");
    }
}

TEST_F(CBlockDrawingFileTest, LayersAreFlattenedKeepingTheDisplayedColours)
{
    CLayerUtil::Add(L"RED", 1, &side_);
    // The first line has its colour from the layer, the second a colour of its own, 5. Once both
    // are on layer 0, the first would change its look unless the layer's colour 1 were written
    // into it; the second must not be overwritten with it.
    const cad::ObjectId byLayer = put(line(0, 0, 1, 0), L"RED");
    const cad::ObjectId blue = put(line(0, 1, 1, 1), L"RED", 5);
    CLayerUtil::PurgeLayers(&side_);
    cad::ObjectGuard<cad::Entity> first(byLayer, cad::OpenMode::forRead), second(blue, cad::OpenMode::forRead);
    EXPECT_EQ(first->layer(), L"0");
    EXPECT_EQ(first->colorIndex(), 1);
    EXPECT_EQ(second->layer(), L"0");
    EXPECT_EQ(second->colorIndex(), 5);
    EXPECT_FALSE(CLayerUtil::Exist(L"RED", &side_));
}

TEST_F(CBlockDrawingFileTest, NestedReferencesAreExplodedAndTheirDefinitionsPurged)
{
    const cad::ObjectId inner = defineIn(L"INNER", {circle(0, 0, 1)});
    // OUTER contains a reference of INNER, so one pass over the model space is not enough:
    // exploding OUTER yields a line and another reference, which a further pass turns into a
    // circle. With the direct reference of INNER this makes two circles and one line.
    const cad::ObjectId outer =
        defineIn(L"OUTER", {line(0, 0, 5, 0), new cad::BlockReference(cad::Point3d(5, 0, 0), inner)});
    put(new cad::BlockReference(cad::Point3d(100, 0, 0), outer));
    put(new cad::BlockReference(cad::Point3d(200, 0, 0), inner));
    {
        // The scale list is added by hand so that its removal can be seen at the end. The scope
        // closes the dictionary before the processing has to change it.
        cad::ObjectGuard<cad::Dictionary> named(side_.namedObjectsDictionaryId(), cad::OpenMode::forWrite);
        auto* scales = new cad::Dictionary();
        ASSERT_EQ(named->setAt(L"ACAD_SCALELIST", scales), cad::Status::ok);
        scales->close();
    }

    CDwgDatabaseUtil::ProcessBlockDwgFile(&side_, cad::Point3d(), false, nullptr);
    std::vector<std::wstring> found = kinds();
    // Sorted, because the order in which the parts arrive depends on the order of the explosions.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::wstring>{L"Circle", L"Circle", L"Line"}));
    cad::ObjectIdArray definitions;
    // The definitions can go only after the last reference to them has been exploded.
    CBlockUtil::GetBlkDefList(definitions, &side_);
    EXPECT_TRUE(definitions.empty());
    EXPECT_TRUE(side_.scaleListDictionaryId().isNull());
}

TEST_F(CBlockDrawingFileTest, ReferencesThatCannotBeExplodedStayAndEndThePasses)
{
    // The definition is erased after its reference was placed, so that reference can no longer be
    // exploded. Passes that went on for as long as any reference is left would never end here.
    const cad::ObjectId lost = defineIn(L"LOST", {circle(0, 0, 1)});
    const cad::ObjectId kept = defineIn(L"KEPT", {line(0, 0, 1, 0)});
    const cad::ObjectId orphan = put(new cad::BlockReference(cad::Point3d(), lost));
    put(new cad::BlockReference(cad::Point3d(10, 0, 0), kept));
    {
        cad::ObjectGuard<cad::BlockTableRecord> definition(lost, cad::OpenMode::forWrite);
        ASSERT_EQ(definition->erase(), cad::Status::ok);
    }
    // The reference of KEPT must still be exploded although the one before it fails, which leaves
    // its line next to the orphan.
    CBlockUtil::ExplodeAllBlkRef(&side_);
    std::vector<std::wstring> found = kinds();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::wstring>{L"BlockReference", L"Line"}));
    // The orphan is the same object as before, still first in the model space, and not a copy made
    // by a failed attempt.
    EXPECT_EQ(modelSpace().front(), orphan);
}
