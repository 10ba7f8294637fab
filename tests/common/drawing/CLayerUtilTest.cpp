/*
 * Checks the layer, layout and viewport helpers against a scratch drawing supplied by the fixture.
 * Layers are created through CLayerUtil, then the records are read back directly, so a helper's
 * result is judged by what the drawing holds. Prompts are fed by queued script answers, which must
 * be set before the call that reads them. The layout tests build a second paper-space layout by
 * hand, and the last test switches between paper and model space to read a render mode.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CLayoutUtil.h"
#include "common/drawing/CViewportTableUtil.h"

#include "host/database/BlockTable.h"
#include "host/database/Dictionary.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/Layout.h"
#include "host/database/entities/Line.h"
#include "host/editor/SystemVariables.h"
#include "host/graphics/gs/GsManager.h"
#include "host/ui/ComboBox.h"

namespace {

// The result is used without a null check by the tests, so the name must belong to a layer that
// already exists in the drawing.
cad::LayerTableRecord* layerRecord(cad::Database* db, const std::wstring& name)
{
    return cad::LayerTableRecord::cast(CLayerUtil::GetLayerId(name, db).object());
}

} // namespace

class CLayerUtilTest : public DrawingTest {
protected:
    // The layer is set by name before the line joins the drawing, so callers create that layer
    // first.
    cad::ObjectId lineOn(const std::wstring& layer)
    {
        auto* line = new cad::Line(cad::Point3d(0, 0, 0), cad::Point3d(1, 1, 0));
        line->setLayer(layer);
        return add(line);
    }
};

TEST_F(CLayerUtilTest, AddCreatesWithTheColourAndNeverChangesAnExistingLayer)
{
    EXPECT_FALSE(CLayerUtil::Exist(L"CABLE", db()));
    EXPECT_TRUE(CLayerUtil::GetLayerId(L"CABLE", db()).isNull());
    CLayerUtil::Add(L"CABLE", 5, db());
    ASSERT_TRUE(CLayerUtil::Exist(L"cable", db()));
    EXPECT_EQ(layerRecord(db(), L"CABLE")->colorIndex(), 5);

    // Both calls ask for colour 3 on a name that is already taken, one of them in lower case. The
    // colour staying 5 shows that names match without regard to case and that an existing record
    // is left as it is.
    CLayerUtil::Add(L"CABLE", 3, db());
    CLayerUtil::CreateIfNotExist(L"cable", 3, db());
    EXPECT_EQ(layerRecord(db(), L"CABLE")->colorIndex(), 5);

    // A null database counts as having no layers, so the lookup answers false instead of failing.
    EXPECT_FALSE(CLayerUtil::Exist(L"CABLE", nullptr));
    CLayerUtil::Add(L"ANY", 1, nullptr); // nothing to add to
}

TEST_F(CLayerUtilTest, EditDeleteSwitchAndPlotFlagOnTheWorkingDrawing)
{
    CLayerUtil::Add(L"A", 1, db());
    CLayerUtil::Add(L"B", 1, db());
    // Edit takes no database and acts on the working drawing, which is the fixture's own. A
    // missing layer gives false and is not created.
    EXPECT_TRUE(CLayerUtil::Edit(L"A", 4));
    EXPECT_EQ(layerRecord(db(), L"A")->colorIndex(), 4);
    EXPECT_FALSE(CLayerUtil::Edit(L"MISSING", 4));

    // The set overload switches several layers in one call; the single-name overload below then
    // turns B back on, while A stays off.
    CLayerUtil::SetOn(std::set<std::wstring>{L"A", L"B"}, false);
    EXPECT_TRUE(layerRecord(db(), L"A")->isOff());
    EXPECT_TRUE(layerRecord(db(), L"B")->isOff());
    CLayerUtil::SetOn(L"B", true);
    EXPECT_FALSE(layerRecord(db(), L"B")->isOff());
    CLayerUtil::SetOn(L"MISSING", false); // ignored, nothing printed
    EXPECT_TRUE(transcript().empty());

    CLayerUtil::SetIsPlottable(L"B", false);
    EXPECT_FALSE(layerRecord(db(), L"B")->isPlottable());

    EXPECT_FALSE(CLayerUtil::Delete(L"MISSING"));
    // Delete answers true when the layer was there to remove; nothing was drawn on B in this test.
    EXPECT_TRUE(CLayerUtil::Delete(L"B"));
    EXPECT_FALSE(CLayerUtil::Exist(L"B", db()));
}

TEST_F(CLayerUtilTest, ListsInTableOrderAppendAndVisibleLayersSkipOffAndFrozen)
{
    CLayerUtil::Add(L"OFF", 1, db());
    CLayerUtil::Add(L"FROZEN", 1, db());
    CLayerUtil::Add(L"ON", 1, db());
    CLayerUtil::SetOn(L"OFF", false);
    {
        // The inner block ends the write guard before the lists are read, so the record is no
        // longer open for write when the layers are visited.
        cad::ObjectGuard<cad::LayerTableRecord> frozen(CLayerUtil::GetLayerId(L"FROZEN", db()), cad::OpenMode::forWrite);
        frozen->setIsFrozen(true);
    }

    // The list is appended to and not cleared, so the earlier entry stays in front. Layer 0 is
    // there from the start, which makes four layers with the three added here.
    std::vector<std::wstring> names{L"kept"};
    CLayerUtil::GetLayerList(names, db());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"kept", L"0", L"OFF", L"FROZEN", L"ON"}));
    cad::ObjectIdArray ids;
    CLayerUtil::GetLayerList(ids, db());
    CLayerUtil::GetLayerList(ids, db());
    ASSERT_EQ(ids.size(), 8u); // called twice, every layer twice
    // Index 4 is where the second pass of four layers begins, so it repeats the first id.
    EXPECT_EQ(ids[4], ids[0]);
    // Of the four layers OFF and FROZEN drop out for different reasons, one switched off and one
    // frozen, which leaves 0 and ON.
    EXPECT_EQ(CLayerUtil::GetVisibleLayers(),
              (cad::ObjectIdArray{CLayerUtil::GetLayerId(L"0", db()), CLayerUtil::GetLayerId(L"ON", db())}));
}

TEST_F(CLayerUtilTest, FillListSelectsTheFirstLayer)
{
    cad::ComboBox combo;
    combo.addString(L"old");
    CLayerUtil::Add(L"WIRE", 1, db());
    CLayerUtil::FillList(combo);
    // The old entry is gone: the two items are layer 0 and WIRE, so filling replaces the contents
    // of the box.
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), L"0");
    EXPECT_EQ(combo.itemText(1), L"WIRE");
    EXPECT_EQ(combo.curSel(), 0);
}

TEST_F(CLayerUtilTest, LayersOfPickedEntities)
{
    CLayerUtil::Add(L"A", 1, db());
    CLayerUtil::Add(L"B", 1, db());
    // The lines lie on A, B and A in that order, so the later selection meets A twice.
    const cad::ObjectId onA = lineOn(L"A");
    lineOn(L"B");
    lineOn(L"A");

    // One entity: its layer; a cancel leaves the name alone.
    answers(pick(onA) + L"\n*cancel*\n");
    std::wstring layer = L"unchanged";
    EXPECT_TRUE(CLayerUtil::GetLayerBySelectEnt(layer));
    EXPECT_EQ(layer, L"A");
    EXPECT_TRUE(isClosed(onA));
    // The name is set back before the cancelled pick, otherwise the A from the first pick would
    // hide a write.
    layer = L"unchanged";
    EXPECT_FALSE(CLayerUtil::GetLayerBySelectEnt(layer));
    EXPECT_EQ(layer, L"unchanged");
    EXPECT_TRUE(printed(L"选择实体:"));

    // Several: each layer once, in order of first appearance.
    answers(L"all\n\n");
    // Unlike GetLayerList, this call drops what the vector held: the stale entry must not come
    // back.
    std::vector<std::wstring> layers{L"stale"};
    EXPECT_TRUE(CLayerUtil::GetLayersBySelectEnts(layers));
    EXPECT_EQ(layers, (std::vector<std::wstring>{L"A", L"B"}));
    answers(L"*cancel*\n");
    EXPECT_FALSE(CLayerUtil::GetLayersBySelectEnts(layers));
    // A cancel empties the list here, whereas the single pick above leaves its argument untouched.
    EXPECT_TRUE(layers.empty());
}

class CLayoutUtilTest : public DrawingTest {
protected:
    // A second paper-space layout with its own block.
    void addLayout(const std::wstring& name)
    {
        // The block is made first because the layout stores its id; the block learns the layout's
        // id at the end, once that exists. Both links are needed to tie the two together.
        cad::ObjectId blockId;
        {
            cad::ObjectGuard<cad::BlockTable> blocks(db()->blockTableId(), cad::OpenMode::forWrite);
            auto* block = new cad::BlockTableRecord();
            block->setName(L"*Paper_Space0");
            ASSERT_EQ(blocks->add(blockId, block), cad::Status::ok);
            // The new record is closed here so that it can be opened again for write further down.
            block->close();
        }
        auto* layout = new cad::Layout();
        layout->setLayoutName(name);
        layout->setBlockTableRecordId(blockId);
        cad::ObjectId layoutId;
        {
            cad::ObjectGuard<cad::Dictionary> layouts(db()->layoutDictionaryId(), cad::OpenMode::forWrite);
            ASSERT_EQ(layouts->setAt(name, layout, layoutId), cad::Status::ok);
            layout->close();
        }
        cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forWrite);
        block->setLayoutId(layoutId);
    }
};

TEST_F(CLayoutUtilTest, PaperLayoutsAndLookUpIgnoringCase)
{
    addLayout(L"Layout2");
    // GetAll lists paper layouts and leaves out the model layout, although GetLayoutId below finds
    // the model one by name.
    EXPECT_EQ(CLayoutUtil::GetAll(db()), (std::vector<std::wstring>{L"Layout1", L"Layout2"}));
    const cad::ObjectId id = CLayoutUtil::GetLayoutId(L"LAYOUT2", db());
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(cad::Layout::cast(id.object())->getLayoutName(), L"Layout2");
    EXPECT_FALSE(CLayoutUtil::GetLayoutId(L"model", db()).isNull());
    EXPECT_TRUE(CLayoutUtil::GetLayoutId(L"Layout9", db()).isNull());
    EXPECT_TRUE(CLayoutUtil::GetAll(nullptr).empty());
}

TEST_F(DrawingTest, RenderModeOfTheCurrentViewport)
{
    // Paper space is viewport 1, which has no graphics view.
    ASSERT_EQ(cad::setVar(L"TILEMODE", cad::TypedValue(cad::rtype::int16, 0)), 5100);
    EXPECT_EQ(CViewportTableUtil::GetActiveViewportRenderMode(), cad::GsView::RenderMode::optimized2D);

    ASSERT_EQ(cad::setVar(L"TILEMODE", cad::TypedValue(cad::rtype::int16, 1)), 5100);
    // With TILEMODE back at 1, CVPORT gives the number of the current model viewport, and that
    // number leads to its graphics view.
    cad::TypedValue viewport;
    ASSERT_EQ(cad::getVar(L"CVPORT", viewport), 5100);
    cad::GsView* view = cad::gsViewOfViewport(static_cast<int>(viewport.asInt()), true);
    // The view outlives this block of checks, so its mode is kept and put back at the end.
    const cad::GsView::RenderMode previous = view->mode();
    view->setMode(cad::GsView::RenderMode::hiddenLine);
    EXPECT_EQ(CViewportTableUtil::GetActiveViewportRenderMode(), cad::GsView::RenderMode::hiddenLine);
    view->setMode(previous);
}
