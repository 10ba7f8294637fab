/*
 * Checks how lead symbols get into a drawing and what can be read from them afterwards.
 * InsertLeadSymbol chooses one of three blocks by the kind, uses the definition the target drawing
 * already has or loads it from a file in the application's block folder, and adds a reference at
 * the given point and elevation. The tests supply blocks either in the drawing, with
 * defineAllThree, or as files, with writeBlockFile. They then look at the new reference, the block
 * definition behind it, and the messages shown.
 */
#include "appcommon/CLeadSymbolUtility.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/drawing/BlockTestSupport.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"

#include "host/database/LayerTableRecord.h"
#include "host/database/SymbolTable.h"

#include <gtest/gtest.h>

using cad::Point3d;

namespace {

class CLeadSymbolUtilityTest : public BlockTest {
protected:
    // The three blocks already in the drawing, told apart by their sizes.
    void defineAllThree() const
    {
        // With these definitions in place, inserting into db() needs no block file.
        define(L"LeadSymbol_From", {circle(0, 0, 1)});
        define(L"LeadSymbol_To", {circle(0, 0, 2)});
        define(L"LeadSymbol_FromTo", {circle(0, 0, 3)});
    }
    static std::wstring blockNameOf(cad::ObjectId referenceId)
    {
        cad::ObjectGuard<cad::BlockReference> reference(referenceId, cad::OpenMode::forRead);
        return reference ? CBlockUtil::GetBlkDefName(reference.object()) : L"";
    }
    // Without a target the symbol goes into the current drawing, the one db() returns. The plan
    // point is fixed at (30, 40), which the position checks below rely on.
    static cad::ObjectId insert(int kind, double elevation = 0.0, cad::Database* into = nullptr)
    {
        return CLeadSymbolUtility::InsertLeadSymbol({kind, elevation}, 30, 40, into);
    }
    std::size_t entityCount() const { return CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(); }
    // A block file in the application's block folder.
    static void writeBlockFile(const std::wstring& name, std::vector<cad::Entity*> entities)
    {
        cad::Database drawing(true, true);
        for (cad::Entity* entity : entities)
            addToModelSpace(&drawing, entity);
        ASSERT_EQ(drawing.saveAs(CAppDirectoryUtility::GetLeadSymbolDirectory() + name), cad::Status::ok);
    }
    static std::size_t entitiesOfBlock(cad::ObjectId blockId)
    {
        cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forRead);
        // A missing block gives 0, the same as an empty one, so tests compare with the exact
        // number they defined.
        return block ? block->entityIds().size() : 0;
    }
};

// Each test has an application folder of its own, its block folder empty.
TEST_F(CLeadSymbolUtilityTest, BlockFilesAreLoadedOnceAndAMissingOneInsertsNothing)
{
    std::filesystem::remove_all(cad::fsPath(CAppDirectoryUtility::GetLeadSymbolDirectory()));
    EXPECT_TRUE(insert(0).isNull());
    EXPECT_EQ(messageBoxes(), std::vector<std::wstring>{L"CBlockUtil::InsertDwgBlockDef函数, 未找到指定的图块文件."});
    EXPECT_EQ(entityCount(), 0u);
    // A failed load must leave no definition behind: later inserts would take an empty one for the
    // loaded block and never read the file.
    EXPECT_TRUE(CBlockUtil::GetBlkDefId(L"LeadSymbol_From", db()).isNull());

    // The files appear only after the failed attempt, so loading From further down also shows that
    // a failure is not remembered.
    std::filesystem::create_directories(cad::fsPath(CAppDirectoryUtility::GetLeadSymbolDirectory()));
    writeBlockFile(L"From.dwg", {circle(0, 0, 1)});
    writeBlockFile(L"To.dwg", {line(-2, 0, 2, 0)});
    const cad::ObjectId first = insert(1);
    EXPECT_EQ(blockNameOf(first), L"LeadSymbol_To");
    // A changed file is not read again: the drawing's block serves.
    writeBlockFile(L"To.dwg", {line(-2, 0, 2, 0), line(0, -2, 0, 2)});
    const cad::ObjectId second = insert(1);
    EXPECT_EQ(blockNameOf(second), L"LeadSymbol_To");
    // The rewritten file holds two lines; a count of 1 proves the definition still comes from the
    // first version.
    EXPECT_EQ(entitiesOfBlock(CBlockUtil::GetBlkDefId(L"LeadSymbol_To", db())), 1u);

    // Asking for the block id alone also loads the file, with no reference inserted: kind 0 had no
    // definition until here.
    const cad::ObjectId from = CLeadSymbolUtility::GetLeadSymbolBlockId(0);
    EXPECT_EQ(from, CBlockUtil::GetBlkDefId(L"LeadSymbol_From", db()));
    EXPECT_EQ(entitiesOfBlock(from), 1u);
    // Still only the message of the first attempt; the later loads added none.
    EXPECT_EQ(messageBoxes().size(), 1u);
}

TEST_F(CLeadSymbolUtilityTest, KindsChooseTheirBlocks)
{
    defineAllThree();
    // Only 0 and 1 have blocks of their own. The other values tried, negative ones included, are
    // not refused but get LeadSymbol_FromTo.
    const std::pair<int, const wchar_t*> kinds[] = {
        {0, L"LeadSymbol_From"}, {1, L"LeadSymbol_To"}, {2, L"LeadSymbol_FromTo"}, {5, L"LeadSymbol_FromTo"},
        {-1, L"LeadSymbol_FromTo"}};
    for (const auto& [kind, block] : kinds) {
        EXPECT_EQ(CLeadSymbolUtility::GetLeadSymbolBlockId(kind), CBlockUtil::GetBlkDefId(block, db()));
        EXPECT_EQ(blockNameOf(insert(kind)), block);
    }
}

TEST_F(CLeadSymbolUtilityTest, ReferencesStandAtTheirElevationOnTheLeadSymbolLayerAtTheDrawingsScale)
{
    defineAllThree();
    struct Case {
        bool scaleRecord;
        int infoScale;
        double factor;
    };
    // No record, 1:100, and a record holding 0 (taken as 1:1).
    for (const Case& c : {Case{false, 0, 1.0}, Case{true, 100, 0.01}, Case{true, 0, 1.0}}) {
        // The case without a record has to come first, because a scale once set stays in the
        // drawing for the rounds after it. A scale of 100 gives the factor 1 / 100 = 0.01, and 0
        // gives 1.0 instead of a division by zero.
        if (c.scaleRecord)
            CDwgScaleUtil::SetScale(c.infoScale, 100, db());
        cad::ObjectGuard<cad::BlockReference> reference(insert(5, 3.5), cad::OpenMode::forRead);
        ASSERT_TRUE(reference);
        EXPECT_TRUE(reference->scaleFactors().isEqualTo(cad::Scale3d(c.factor)));
        // The elevation becomes z unscaled: 3.5 stays 3.5 at 1:100 too.
        EXPECT_TRUE(reference->position().isEqualTo(Point3d(30, 40, 3.5)));
        EXPECT_EQ(reference->rotation(), 0.0);
        EXPECT_EQ(reference->layer(), L"引线符号");
    }
    // The test does not make this layer itself; inserting the symbol provides it, in colour 7.
    cad::ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(L"引线符号", db()), cad::OpenMode::forRead);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->color().colorIndex(), 7);
}

TEST_F(CLeadSymbolUtilityTest, ASymbolGoesIntoTheDrawingGivenWithItsBlock)
{
    defineAllThree();
    // The side database has no blocks: its block comes from the file.
    std::filesystem::create_directories(cad::fsPath(CAppDirectoryUtility::GetLeadSymbolDirectory()));
    writeBlockFile(L"From.dwg", {circle(0, 0, 1)});
    // Declared before the guard below, so the reference is closed before its database is
    // destroyed.
    cad::Database side;
    const cad::ObjectId id = insert(0, 0.0, &side);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(id.database(), &side);
    const cad::ObjectId sideBlock = CBlockUtil::GetBlkDefId(L"LeadSymbol_From", &side);
    EXPECT_FALSE(sideBlock.isNull());
    cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
    // A reference can only use a definition from its own database, so the blocks defined in db()
    // are no help here and the id must be the side drawing's.
    EXPECT_EQ(reference->blockTableRecord(), sideBlock);
    EXPECT_EQ(entityCount(), 0u);
}

TEST_F(CLeadSymbolUtilityTest, ASymbolThatCannotBeMadeIsReported)
{
    defineAllThree();
    // Layer and blocks are made while the document still allows changes, which leaves the
    // reference as the one step that can fail.
    CLayerUtil::Add(L"引线符号", 7, db());
    // Outside a command the document refuses the reference.
    unlock();
    EXPECT_TRUE(insert(1).isNull());
    // The message's line break opens no empty line on a fresh command line.
    EXPECT_EQ(transcript(), L"引线符号未找到, 插入失败.");
    EXPECT_EQ(entityCount(), 0u);
}

TEST_F(CLeadSymbolUtilityTest, NoReferenceCarriesADescription)
{
    defineAllThree();
    const cad::ObjectId symbol = insert(0, 2.0);
    const cad::ObjectId other = add(line(0, 0, 5, 5));
    {
        cad::ObjectGuard<cad::Entity> entity(symbol, cad::OpenMode::forRead);
        // Both functions give the insertion point with the elevation as z. For an entity that is
        // no block reference, the position is the origin, as the plain line below shows.
        EXPECT_TRUE(CLeadSymbolUtility::GetLeadSymbolPosition(entity.object()).isEqualTo(Point3d(30, 40, 2)));
        EXPECT_TRUE(CLeadSymbolUtility::GetLeadSymbolPoint(entity.object()).isEqualTo(Point3d(30, 40, 2)));
        EXPECT_FALSE(CLeadSymbolUtility::IsLeadSymbol(entity.object()));
    }
    {
        cad::ObjectGuard<cad::Entity> entity(other, cad::OpenMode::forRead);
        EXPECT_TRUE(CLeadSymbolUtility::GetLeadSymbolPosition(entity.object()).isEqualTo(Point3d()));
    }
    // Kind 4 is not what was inserted (0), so finding it unchanged at the end shows that a failed
    // read leaves the caller's data alone.
    CLeadSymbolData data{4, 9.0};
    EXPECT_FALSE(CLeadSymbolUtility::SetLeadSymbolData(symbol, data));
    EXPECT_FALSE(CLeadSymbolUtility::GetLeadSymbolData(symbol, data));
    EXPECT_EQ(data.m_nKind, 4);

    // Starts with an id in it to show that the array is emptied even when the selection returns
    // false.
    cad::ObjectIdArray ids{other};
    EXPECT_FALSE(CLeadSymbolUtility::SelectLeadSymbols(ids));
    EXPECT_TRUE(ids.empty());
    cad::Point3dArray points;
    std::vector<double> elevations;
    EXPECT_FALSE(CLeadSymbolUtility::GetLeadSymbolPoints(points, elevations));
    EXPECT_TRUE(points.empty() && elevations.empty());
}

} // namespace
