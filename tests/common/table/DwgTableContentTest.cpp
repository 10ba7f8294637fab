// Block and hatch cells, and what the table explodes into.

#include "../drawing/BlockTestSupport.h"

#include "common/drawing/CLayerUtil.h"
#include "common/table/OstrelDwgTable.h"

#include "host/base/RxClass.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"

#include <memory>

namespace {

// Owns what an explode hands over.
struct ExplodedPieces {
    // Raw pointers that belong to this struct once explode has filled it. Pass the struct by
    // reference, since a copy would delete the same entities a second time.
    cad::EntityArray items;
    ~ExplodedPieces()
    {
        for (cad::Entity* piece : items)
            delete piece;
    }
    // Picks the pieces of one type, in the order they were exploded. They stay owned by items, so
    // the pointers must not outlive this struct.
    template <class T> std::vector<T*> of() const
    {
        std::vector<T*> found;
        for (cad::Entity* piece : items)
            if (T* typed = T::cast(piece))
                found.push_back(typed);
        return found;
    }
};

// Sets up the blocks, the layer and the table class the tests share. A test builds a table,
// explodes it into an ExplodedPieces and examines the entities by type.
class DwgTableContentTest : public BlockTest {
protected:
    void SetUp() override
    {
        BlockTest::SetUp();
        // The class has to be registered before the hierarchy is built, or runtime casts would not
        // know it.
        OstrelDwgTable::rxInit();
        cad::RxClass::buildClassHierarchy();
        // A box 4 wide and 2 high whose base point lies off it, and a block
        // with an attribute.
        define(L"BOX", {line(10, 10, 14, 10), line(14, 10, 14, 12), line(14, 12, 10, 12), line(10, 12, 10, 10)});
        // 定义文字 is the attribute's definition text, which shows whenever no value from the cell
        // code reaches it.
        define(L"TAGGED", {line(0, 0, 4, 0), line(0, 0, 0, 2), attdef(L"TAG1", L"定义文字", 1, 1, 0.5)});
        CLayerUtil::Add(L"表格内容", 3, db());
    }
    // A table of one cell 30 wide and 10 high, its left-top at the origin.
    static std::unique_ptr<OstrelDwgTable> oneCell(const std::wstring& text, const wchar_t* data = L"")
    {
        // The row and column count comes first, as text and data need a cell to go into. No size
        // is set, so 30 by 10 is the table's own default.
        auto table = std::make_unique<OstrelDwgTable>();
        table->SetRowColumnCount(1, 1);
        table->SetCellText(0, 0, text);
        table->SetCellData(0, 0, data);
        return table;
    }
    static void explode(const OstrelDwgTable& table, ExplodedPieces& pieces)
    {
        // A failed assertion leaves only this helper, so callers check the number of pieces
        // themselves.
        ASSERT_EQ(table.explode(pieces.items), cad::Status::ok);
    }
    static std::vector<std::wstring> texts(const ExplodedPieces& pieces)
    {
        std::vector<std::wstring> found;
        for (const cad::Text* text : pieces.of<cad::Text>())
            found.push_back(text->textString());
        return found;
    }
    std::size_t modelSpaceCount() const
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db()->modelSpaceId(), cad::OpenMode::forRead);
        return space->entityIds().size();
    }
};

} // namespace

TEST_F(DwgTableContentTest, ABlockCellIsScaledToTheTextHeightAndCentredInTheCell)
{
    // Keys are matched without regard to case: blockname works here as BlockName does below.
    const auto table = oneCell(L"^B{blockname=BOX;LayerName=表格内容;ColorIndex=3}");
    ExplodedPieces pieces;
    explode(*table, pieces);
    const auto references = pieces.of<cad::BlockReference>();
    ASSERT_EQ(references.size(), 1u);
    // The factor 1.25 takes the box from 4 by 2 to 5 by 2.5.
    EXPECT_EQ(references[0]->scaleFactors(), cad::Scale3d(1.25));
    // Centring is measured on the extents, because the base point lies off the box and the
    // insertion point does not tell where its middle is. The cell reaches from (0, 0) to (30,
    // -10), which puts its centre at (15, -5).
    cad::Extents3d extents;
    ASSERT_EQ(references[0]->getGeomExtents(extents), cad::Status::ok);
    EXPECT_NEAR(extents.center().x, 15.0, 1e-9);
    EXPECT_NEAR(extents.center().y, -5.0, 1e-9);
    EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, 5.0, 1e-9);
    EXPECT_EQ(references[0]->layer(), L"表格内容");
    EXPECT_EQ(references[0]->colorIndex(), 3);

    // With the data asking for it, the block keeps its own size.
    ExplodedPieces natural;
    explode(*oneCell(L"^B{BlockName=BOX}", L"插入比例为1"), natural);
    ASSERT_EQ(natural.of<cad::BlockReference>().size(), 1u);
    EXPECT_EQ(natural.of<cad::BlockReference>()[0]->scaleFactors(), cad::Scale3d(1.0));
}

TEST_F(DwgTableContentTest, CodesThatNameNoBlockShowNothing)
{
    // Once ^B is recognised, a code that yields no block leaves the cell empty instead of showing
    // the code as text. Only the first row, whose prefix is not recognised, gives a text.
    struct Case {
        const wchar_t* text;
        std::size_t references;
        std::size_t texts;
    };
    const Case cases[] = {
        {L"^b{BlockName=BOX}", 0, 1},      // the prefix is case-sensitive: a text
        {L"^B{BlockName=NOPE}", 0, 0},     // an undefined block
        {L"^B{LayerName=0}", 0, 0},        // no block named
        {L"^BBlockName=BOX", 0, 0},        // no braces
        {L"^B{ BlockName=BOX}", 0, 0},     // keys are not trimmed
        {L"^B{BlockName=BOX;;}", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << cad::toUtf8(c.text));
        ExplodedPieces pieces;
        explode(*oneCell(c.text), pieces);
        EXPECT_EQ(pieces.of<cad::BlockReference>().size(), c.references);
        EXPECT_EQ(texts(pieces).size(), c.texts);
    }
}

TEST_F(DwgTableContentTest, AttributesTakeTheCodeValueOnlyAfterTheBlockIsKnownAndUnscaled)
{
    // The code is read from left to right, so a value given before BlockName finds no attribute to
    // go to. Scaling builds the attributes afresh from their definitions, which loses a value set
    // earlier.
    struct Case {
        const wchar_t* text;
        const wchar_t* data;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"^B{BlockName=TAGGED;TAG1=x}", L"插入比例为1", L"x"},
        {L"^B{TAG1=x;BlockName=TAGGED}", L"插入比例为1", L"定义文字"},
        {L"^B{BlockName=TAGGED;tag1=x}", L"", L"定义文字"}, // rebuilt after scaling
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << cad::toUtf8(c.text));
        const auto table = oneCell(c.text, c.data);
        ExplodedPieces pieces;
        explode(*table, pieces);
        ASSERT_EQ(pieces.of<cad::BlockReference>().size(), 1u);
        std::vector<std::wstring> shown;
        // The vector returned by of is gone after this initialiser, but the block reference
        // belongs to pieces and stays alive for the iterator.
        for (auto it = pieces.of<cad::BlockReference>()[0]->attributeIterator(); !it->done(); it->step())
            if (const auto* attribute = cad::Attribute::cast(it->entity()))
                shown.push_back(attribute->textString());
        EXPECT_EQ(shown, std::vector<std::wstring>{c.shown});
    }
}

TEST_F(DwgTableContentTest, AHatchCellFillsTheCellWithTheCodesSettings)
{
    // Each row gives the settings expected once defaults have filled the gaps. Braces in the wrong
    // order count as no settings at all. When a key is repeated in the same spelling the first
    // value stands, giving 2; in another case the later one wins, giving 3. An unknown key such as
    // Other is passed over.
    struct Case {
        const wchar_t* text;
        const wchar_t* pattern;
        double scale;
        double angle;
        int color;
        const wchar_t* layer;
    };
    const Case cases[] = {
        {L"^H", L"ANSI31", 1, 0, 1, L"0"},
        {L"^H{}", L"ANSI31", 1, 0, 1, L"0"},
        {L"^H}{Scale=5", L"ANSI31", 1, 0, 1, L"0"},
        {L"^H{Scale=2;Scale=3}", L"ANSI31", 2, 0, 1, L"0"},
        {L"^H{Scale=2;scale=3}", L"ANSI31", 3, 0, 1, L"0"},
        {L"^H{PatternName=ANSI31;Angle=0.785}", L"ANSI31", 1, 0.785, 1, L"0"},
        {L"^H{PatternName=NET;colorindex=3;LAYERNAME=表格内容;Other=1}", L"NET", 1, 0, 3, L"表格内容"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << cad::toUtf8(c.text));
        ExplodedPieces pieces;
        explode(*oneCell(c.text), pieces);
        const auto hatches = pieces.of<cad::Hatch>();
        ASSERT_EQ(hatches.size(), 1u);
        EXPECT_EQ(hatches[0]->patternName(), c.pattern);
        EXPECT_EQ(hatches[0]->patternScale(), c.scale);
        EXPECT_EQ(hatches[0]->patternAngle(), c.angle);
        EXPECT_EQ(hatches[0]->colorIndex(), c.color);
        EXPECT_EQ(hatches[0]->layer(), c.layer);
        cad::Extents3d extents;
        ASSERT_EQ(hatches[0]->getGeomExtents(extents), cad::Status::ok);
        // The boundary is the entire cell: 30 to the right of the origin and 10 down, whatever the
        // pattern or scale.
        EXPECT_EQ(extents.minPoint(), cad::Point3d(0, -10, 0));
        EXPECT_EQ(extents.maxPoint(), cad::Point3d(30, 0, 0));
    }
}

TEST_F(DwgTableContentTest, AnExplodeHandsOverEveryPieceAndPostsNothing)
{
    auto table = std::make_unique<OstrelDwgTable>();
    table->SetRowColumnCount(2, 3);
    table->SetCellText(0, 0, L"单行");
    // This one cell explodes into three texts: AB, 2 and 3.
    table->SetCellText(0, 1, L"AB{2^3}");
    table->SetCellText(0, 2, L"上\n下");
    table->SetCellText(1, 0, L"^B{BlockName=BOX}");
    table->SetCellText(1, 1, L"^H");
    table->SetCellText(1, 2, L"竖");
    // This is a copy of the cell, so the new orientation reaches the table only through
    // SetCellInfo.
    CTableCell turned = table->GetCellInfo(1, 2);
    turned.SetOrientation(1);
    table->SetCellInfo(1, 2, turned);
    table->SetTextColorIndex(2);
    table->setLayer(L"表格内容");
    // release gives up ownership to the database, and the table is reached through its id from
    // here on.
    const cad::ObjectId id = addToModelSpace(db(), table.release());
    // Taken after the table itself was added, so any later difference comes from the explode.
    const std::size_t before = modelSpaceCount();

    cad::ObjectGuard<OstrelDwgTable> posted(id, cad::OpenMode::forRead);
    ExplodedPieces pieces;
    explode(*posted.object(), pieces);
    EXPECT_EQ(modelSpaceCount(), before) << "nothing is posted while exploding";

    // Lines first (three horizontal, four vertical), then per cell in order.
    ASSERT_EQ(pieces.items.size(), 7u + 1 + 3 + 2 + 1 + 1 + 1);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_TRUE(cad::Polyline::cast(pieces.items[i])) << i;
    EXPECT_EQ(texts(pieces), (std::vector<std::wstring>{L"单行", L"AB", L"2", L"3", L"上", L"下", L"竖"}));
    // Seven lines and the six texts of the first row take places 0 to 12. The second row follows:
    // the block at 13, the hatch at 14 and the turned text at 15.
    EXPECT_TRUE(cad::BlockReference::cast(pieces.items[13]));
    EXPECT_TRUE(cad::Hatch::cast(pieces.items[14]));
    for (const cad::Text* text : pieces.of<cad::Text>()) {
        EXPECT_EQ(text->colorIndex(), 2);
        EXPECT_EQ(text->layer(), L"表格内容");
    }
    EXPECT_EQ(pieces.of<cad::Polyline>()[0]->layer(), L"表格内容");
}

TEST_F(DwgTableContentTest, ATableNeverDrawnIsLaidOutBeforeItExplodes)
{
    auto table = oneCell(L"文字");
    table->SetInsertPoint(cad::Point3d(100, 50, 0));
    ExplodedPieces pieces;
    explode(*table, pieces);
    ASSERT_EQ(pieces.of<cad::Text>().size(), 1u);
    // With the left-top at (100, 50) the cell spans x from 100 to 130 and y from 40 to 50. A
    // layout that ignored the insertion point would leave the text near the origin and fail both
    // checks.
    EXPECT_NEAR(pieces.of<cad::Text>()[0]->position().x, 115, 10);
    EXPECT_GT(pieces.of<cad::Text>()[0]->position().y, 40);
}
