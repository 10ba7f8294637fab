/*
 * Checks an entity that places two blocks, one at either end, with an optional line between them
 * and a number text beside each. Param supplies a known parameter set, which goes in through the
 * constructor and comes back through GetLeadSymbolParam to be compared by ExpectSameParam. The
 * fixture adds two blocks of known size to the drawing, and the expected text positions, boxes and
 * scales are worked out from those sizes. Two pieces of drawing state steer the results: the scale
 * record and the presence of the HIDDEN linetype. Checks that need either one missing therefore
 * have to come before the step that sets it.
 */
#include "entities/device/AnnotationTestSupport.h"

#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CLinetypeUtil.h"
#include "host/database/BlockTable.h"
#include "host/database/LinetypeTable.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Matrix3d.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The three doubles, the two strings and the two points differ among themselves, so two swapped
// fields show up in ExpectSameParam.
CLeadSymbolParam Param()
{
    CLeadSymbolParam param;
    param.m_dRelativeDistance = 12.5;
    param.m_dStartElevation = 3.5;
    param.m_dEndElevation = 0.5;
    param.m_nLinkType = CLeadSymbolParam::kConduit;
    param.m_strMaterialType = L"SC";
    param.m_strMaterialSpec = L"DN25";
    param.m_nPipeCount = 3;
    param.m_bShowLinkLine = true;
    param.m_ptFrom = {100, 200};
    param.m_ptTo = {6100, 2200};
    return param;
}

// Compares doubles exactly, which holds because the values are stored and filed without
// arithmetic. Expectations rather than assertions let one run report several differing fields.
void ExpectSameParam(const CLeadSymbolParam& a, const CLeadSymbolParam& b)
{
    EXPECT_EQ(a.m_dRelativeDistance, b.m_dRelativeDistance);
    EXPECT_EQ(a.m_dStartElevation, b.m_dStartElevation);
    EXPECT_EQ(a.m_dEndElevation, b.m_dEndElevation);
    EXPECT_EQ(a.m_nLinkType, b.m_nLinkType);
    EXPECT_EQ(a.m_strMaterialType, b.m_strMaterialType);
    EXPECT_EQ(a.m_strMaterialSpec, b.m_strMaterialSpec);
    EXPECT_EQ(a.m_nPipeCount, b.m_nPipeCount);
    EXPECT_EQ(a.m_bShowLinkLine, b.m_bShowLinkLine);
    EXPECT_EQ(a.m_ptFrom, b.m_ptFrom);
    EXPECT_EQ(a.m_ptTo, b.m_ptTo);
}

} // namespace

// Two symbol blocks: the from block 400 wide, the to block 300 high.
class LeadSymbolTest : public AnnotationTest {
protected:
    // The base set-up comes first because AddBlock works on db().
    void SetUp() override
    {
        AnnotationTest::SetUp();
        // One slanted line gives each block its box: x -200 to 200 and y 0 to 50 here, x 0 to 10
        // and y -100 to 200 for the other. Neither box is centred on its insertion point in both
        // directions, so a size mistaken for an offset changes the results.
        from_ = AddBlock(L"LeadSymbol_From", new cad::Line({-200, 0, 0}, {200, 50, 0}));
        to_ = AddBlock(L"LeadSymbol_To", new cad::Line({0, -100, 0}, {10, 200, 0}));
    }

    // Adds a block with a single entity to the drawing and returns the block's id. The table is
    // held by a guard, but the record and its content are raw pointers and are closed by hand. A
    // failed add is reported without stopping the helper.
    cad::ObjectId AddBlock(const wchar_t* name, cad::Entity* content) const
    {
        auto* block = new cad::BlockTableRecord();
        block->setName(name);
        cad::ObjectGuard<cad::BlockTable> table(db()->blockTableId(), cad::OpenMode::forWrite);
        cad::ObjectId id;
        EXPECT_EQ(table->add(id, block), cad::Status::ok);
        cad::ObjectId contentId;
        block->appendEntity(contentId, content);
        content->close();
        block->close();
        return id;
    }
    // A null id means the linetype is absent. Asking does not load it, so the check can be
    // repeated without changing the drawing.
    bool HasHidden() const { return !CLinetypeUtil::GetLinetype(L"HIDDEN", db()).isNull(); }

    cad::ObjectId from_, to_;
};

TEST_F(LeadSymbolTest, ConstructorsAndParameters)
{
    const OstrelLeadSymbol plain;
    EXPECT_EQ(plain.GetTextHeight(), 350.0);
    EXPECT_EQ(plain.GetWidthFactor(), 0.7);
    EXPECT_TRUE(plain.GetTextStyleId().isNull());
    EXPECT_TRUE(plain.GetShowNumberText());
    EXPECT_FALSE(plain.GetShowLinkLine());

    OstrelLeadSymbol symbol(Param(), from_, to_);
    CLeadSymbolParam param;
    symbol.GetLeadSymbolParam(param);
    ExpectSameParam(param, Param());
    // The parameters hold 2D points; the start and end elevations supply the z of the from and to
    // points.
    EXPECT_EQ(symbol.GetFromPoint(false), cad::Point3d(100, 200, 3.5));
    EXPECT_EQ(symbol.GetToPoint(false), cad::Point3d(6100, 2200, 0.5));

    // The points stay: grips and transforms move them.
    CLeadSymbolParam edited;
    edited.m_strMaterialType = L"JDG";
    edited.m_ptFrom = {-1, -1};
    edited.m_ptTo = {-2, -2};
    symbol.SetLeadSymbolParam(edited);
    symbol.GetLeadSymbolParam(param);
    EXPECT_EQ(param.m_strMaterialType, L"JDG");
    // The set is replaced, not merged: the pipe count falls from 3 to 0 and the link line goes off
    // because the edited set left them at their defaults.
    EXPECT_EQ(param.m_nPipeCount, 0);
    EXPECT_FALSE(param.m_bShowLinkLine);
    EXPECT_EQ(param.m_ptFrom, cad::Point2d(100, 200));
    EXPECT_EQ(param.m_ptTo, cad::Point2d(6100, 2200));
}

TEST_F(LeadSymbolTest, ConvertedPointsFollowTheInformationScale)
{
    const OstrelLeadSymbol symbol(Param(), from_, to_);
    // Without a scale record: metres × 1000 / 100.
    EXPECT_EQ(symbol.GetFromPoint(true), cad::Point3d(100, 200, 35.0));
    EXPECT_EQ(symbol.GetToPoint(true), cad::Point3d(6100, 2200, 5.0));
    // The z is elevation × 1000 / scale, so 3.5 at scale 50 gives 70. Zero and negative scales
    // count as 1 and give 3500, which also keeps the division away from zero.
    const struct {
        int scale;
        double z;
    } cases[] = {{100, 35.0}, {50, 70.0}, {1, 3500.0}, {0, 3500.0}, {-20, 3500.0}};
    // The same symbol answers differently after SetScale, so the scale is read at the call and not
    // kept in the symbol.
    for (const auto& c : cases) {
        SetScale(c.scale);
        EXPECT_DOUBLE_EQ(symbol.GetFromPoint(true).z, c.z) << c.scale;
    }
}

TEST_F(LeadSymbolTest, FilesItsItemsByVersion)
{
    OstrelLeadSymbol symbol(Param(), from_, to_);
    symbol.SetTextHeight(2.5);
    symbol.SetWidthFactor(0.8);
    symbol.SetTextStyleId(db()->textstyle());
    symbol.SetShowNumberText(false);
    cad::MemoryFiler filer = Filed(symbol);
    using T = cad::FilerItemType;
    // Sixteen items, with no place for the show-number flag: it is not filed. The link-line flag
    // is item 12, and the text height, width factor and style follow it.
    EXPECT_EQ(ItemTypes(filer),
              (std::vector<T>{T::uint16, T::hardPointerId, T::hardPointerId, T::real, T::real, T::real, T::uint16,
                              T::string, T::string, T::uint32, T::point2d, T::point2d, T::bool8, T::real, T::real,
                              T::hardPointerId}));
    OstrelLeadSymbol back;
    // Switched off beforehand so that the check for true further down proves that reading turns
    // the number texts on, rather than finding the default.
    back.SetShowNumberText(false);
    ASSERT_EQ(back.dwgInFields(&filer), cad::Status::ok);
    CLeadSymbolParam param;
    back.GetLeadSymbolParam(param);
    ExpectSameParam(param, Param());
    EXPECT_EQ(back.GetTextHeight(), 2.5);
    EXPECT_EQ(back.GetWidthFactor(), 0.8);
    EXPECT_EQ(back.GetTextStyleId(), db()->textstyle());
    EXPECT_TRUE(back.GetShowNumberText());

    // Version 1 ends with the link-line flag: the text values stay as new.
    cad::MemoryFiler first = WithVersion(Filed(symbol), 1);
    // Items 0 to 12 are kept, which cuts off the text height, width factor and style. A reader
    // that asked for them regardless of the version would run out of items.
    first.items().resize(13);
    OstrelLeadSymbol older;
    ASSERT_EQ(older.dwgInFields(&first), cad::Status::ok);
    older.GetLeadSymbolParam(param);
    ExpectSameParam(param, Param());
    EXPECT_EQ(older.GetTextHeight(), 350.0);
    EXPECT_EQ(older.GetWidthFactor(), 0.7);
    EXPECT_TRUE(older.GetTextStyleId().isNull());

    cad::MemoryFiler newer = WithVersion(Filed(symbol), 3);
    OstrelLeadSymbol proxy;
    EXPECT_EQ(proxy.dwgInFields(&newer), cad::Status::makeMeProxy);
    cad::MemoryFiler none = WithVersion(Filed(symbol), 0);
    OstrelLeadSymbol empty;
    EXPECT_EQ(empty.dwgInFields(&none), cad::Status::ok);
    // Version 0 is accepted but nothing after the version item is read, so the position is 1 and
    // the points stay at the origin.
    EXPECT_EQ(none.position(), 1u);
    EXPECT_EQ(empty.GetFromPoint(false), cad::Point3d());
}

TEST_F(LeadSymbolTest, DrawingFollowsTheScaleAndReadsTheDrawingOnly)
{
    auto* symbol = new OstrelLeadSymbol(Param(), from_, to_);
    const cad::ObjectId id = add(symbol);
    cad::ObjectGuard<OstrelLeadSymbol> open(id, cad::OpenMode::forRead);
    // No scale record and no HIDDEN: blocks at 1, the line in the symbol's
    // own linetype, and the drawing still without HIDDEN.
    AnnotationDrawRecorder drawn = Draw(*open.object());
    ASSERT_EQ(drawn.blocks.size(), 2u);
    EXPECT_EQ(drawn.blocks[0].block, from_);
    // Blocks stand at the raw elevation, 3.5, not at the converted z of 35.
    EXPECT_EQ(drawn.blocks[0].position, cad::Point3d(100, 200, 3.5));
    // Drawing takes a missing scale record as 1, whereas the converted points take it as 100. The
    // two fallbacks are separate.
    EXPECT_EQ(drawn.blocks[0].scale.sx, 1.0);
    EXPECT_EQ(drawn.blocks[1].block, to_);
    EXPECT_EQ(drawn.blocks[1].position, cad::Point3d(6100, 2200, 0.5));
    ASSERT_EQ(drawn.plines.size(), 1u);
    EXPECT_TRUE(drawn.plines[0].linetype.isNull());
    // The line is flat at z 0 even though its ends have elevations 3.5 and 0.5.
    EXPECT_EQ(drawn.plines[0].points, (cad::Point3dArray{{100, 200, 0}, {6100, 2200, 0}}));
    EXPECT_FALSE(HasHidden());

    // The numbers: beside the from block, under the to block.
    const std::wstring number = id.handle().toString();
    ASSERT_EQ(drawn.texts.size(), 2u);
    EXPECT_EQ(drawn.texts[0].text, number);
    // The from text moves right by the block's width, 400, and down by the text height, 350. The
    // to text keeps its x and moves down by the block's height and the text height: 2200 - 300 -
    // 350 = 1550.
    EXPECT_EQ(drawn.texts[0].position, cad::Point3d(100 + 400, 200 - 350, 3.5));
    EXPECT_EQ(drawn.texts[1].position, cad::Point3d(6100, 2200 - 300 - 350, 0.5));
    EXPECT_TRUE(drawn.texts[0].raw);
    EXPECT_EQ(drawn.texts[0].length, -1);
    EXPECT_EQ(drawn.texts[0].height, 350.0);
    EXPECT_EQ(drawn.texts[0].xScale, 0.7);

    // With HIDDEN and a scale: the blocks at 1/s, the linetype scale 100/s,
    // the texts moved by the block sizes at 1/s.
    ASSERT_TRUE(CLinetypeUtil::LoadSystemLinetype(L"HIDDEN", db()));
    // At scale 100 the blocks are drawn at 0.01 and the linetype scale is 1. The from text stands
    // at x 100 + 4 = 104 and the to text at y 2200 - 3 - 350 = 1847: the block sizes shrink with
    // the scale, the text height does not.
    for (const int scale : {1, 100}) {
        SetScale(scale);
        drawn = Draw(*open.object());
        EXPECT_EQ(drawn.blocks[0].scale.sx, 1.0 / scale);
        ASSERT_EQ(drawn.plines.size(), 1u);
        EXPECT_EQ(drawn.plines[0].linetype, CLinetypeUtil::GetLinetype(L"HIDDEN", db()));
        EXPECT_EQ(drawn.plines[0].linetypeScale, 100.0 / scale);
        EXPECT_EQ(drawn.linetype_, drawn.plines[0].linetype);
        EXPECT_EQ(drawn.texts[0].position.x, 100 + 400.0 / scale);
        EXPECT_EQ(drawn.texts[1].position.y, 2200 - 300.0 / scale - 350);
    }
}

TEST_F(LeadSymbolTest, ShowingTheLineInADrawingLoadsItsLinetype)
{
    // A symbol outside a drawing has nowhere to load the linetype, so setting its flag leaves the
    // drawing alone.
    OstrelLeadSymbol loose;
    loose.SetShowLinkLine(true);
    EXPECT_FALSE(HasHidden());

    CLeadSymbolParam param = Param();
    // The flag starts off so that the setter, not the constructor or the adding, is what brings
    // HIDDEN in. Setting it to false again must load nothing.
    param.m_bShowLinkLine = false;
    const cad::ObjectId id = add(new OstrelLeadSymbol(param, from_, to_));
    {
        cad::ObjectGuard<OstrelLeadSymbol> symbol(id, cad::OpenMode::forWrite);
        symbol->SetShowLinkLine(false);
        EXPECT_FALSE(HasHidden());
        symbol->SetShowLinkLine(true);
        EXPECT_TRUE(symbol->GetShowLinkLine());
    }
    EXPECT_TRUE(HasHidden());
}

TEST_F(LeadSymbolTest, BlocksThatDoNotOpenAreLeftOut)
{
    // An id that is valid but names a line, not a block record, beside a null id for the other
    // end: both ways for a block not to open.
    const cad::ObjectId lineId = add(new cad::Line({0, 0, 0}, {1, 1, 0}));
    OstrelLeadSymbol symbol(Param(), cad::ObjectId(), lineId);
    const AnnotationDrawRecorder drawn = Draw(symbol);
    EXPECT_TRUE(drawn.blocks.empty());
    ASSERT_EQ(drawn.texts.size(), 2u);
    // A block that does not open counts as size 0, so just the text height is left in the offset:
    // y 200 - 350 = -150.
    EXPECT_EQ(drawn.texts[0].position, cad::Point3d(100, 200 - 350, 3.5));
    EXPECT_EQ(drawn.texts[1].position, cad::Point3d(6100, 2200 - 350, 0.5));

    cad::EntityArray pieces;
    ASSERT_EQ(symbol.explode(pieces), cad::Status::ok);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(cad::Text::cast(pieces[0]) && cad::Text::cast(pieces[1]) && cad::Polyline::cast(pieces[2]));
    // The pieces were not added to a drawing and belong to the caller, so the test deletes them.
    CEntityUtil::DeleteEnts(pieces);
}

TEST_F(LeadSymbolTest, ExplodeGivesTheDrawnPieces)
{
    SetScale(50);
    CLeadSymbolParam param = Param();
    param.m_bShowLinkLine = false;
    auto* symbol = new OstrelLeadSymbol(param, from_, to_);
    symbol->setLayer(L"0");
    symbol->SetShowNumberText(false);
    const cad::ObjectId id = add(symbol);
    cad::ObjectGuard<OstrelLeadSymbol> open(id, cad::OpenMode::forWrite);
    cad::EntityArray pieces;
    ASSERT_EQ(open->explode(pieces), cad::Status::ok);
    // With the numbers and the line switched off, just the two block references remain.
    ASSERT_EQ(pieces.size(), 2u);
    for (cad::Entity* piece : pieces)
        EXPECT_EQ(cad::BlockReference::cast(piece)->scaleFactors().sx, 1.0 / 50);
    EXPECT_FALSE(HasHidden());
    CEntityUtil::DeleteEnts(pieces);

    open->SetShowNumberText(true);
    param.m_bShowLinkLine = true;
    open->SetLeadSymbolParam(param);
    open->SetTextStyleId(db()->textstyle());
    open->SetWidthFactor(0.9);
    // The pointers in the array were deleted above, and the indices below count from its start.
    pieces.clear();
    ASSERT_EQ(open->explode(pieces), cad::Status::ok);
    ASSERT_EQ(pieces.size(), 5u);
    // The pieces come in a fixed order that the indices rely on: from block, its number, to block,
    // its number, then the line.
    EXPECT_EQ(cad::BlockReference::cast(pieces[0])->blockTableRecord(), from_);
    EXPECT_EQ(cad::BlockReference::cast(pieces[2])->blockTableRecord(), to_);
    for (const int i : {1, 3}) {
        const auto* text = cad::Text::cast(pieces[i]);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->textString(), id.handle().toString());
        EXPECT_EQ(text->colorIndex(), 1);
        EXPECT_EQ(text->height(), 350.0);
        EXPECT_EQ(text->widthFactor(), 0.9);
        EXPECT_EQ(text->textStyle(), db()->textstyle());
    }
    // At scale 50 the block's width of 400 counts as 8, so the text stands at (108, -150) and
    // keeps the raw elevation.
    EXPECT_EQ(cad::Text::cast(pieces[1])->position(), cad::Point3d(100 + 400.0 / 50, 200 - 350, 3.5));
    const auto* line = cad::Polyline::cast(pieces[4]);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->linetypeId(), CLinetypeUtil::GetLinetype(L"HIDDEN", db()));
    EXPECT_EQ(line->linetypeScale(), 100.0 / 50);
    // The symbol's layer is handed on to the blocks, the texts and the line alike.
    for (cad::Entity* piece : pieces)
        EXPECT_EQ(piece->layerId(), open->layerId());
    CEntityUtil::DeleteEnts(pieces);
}

// A pick inside either end's block means the lead symbol (the blocks as
// drawn, at the drawing scale); a block that does not open is no symbol.
TEST_F(LeadSymbolTest, ItsSymbolsAreTheBlocksAtItsEnds)
{
    SetScale(50);
    OstrelLeadSymbol symbol(Param(), from_, to_);
    std::vector<cad::Extents3d> boxes;
    symbol.getSymbolExtents(boxes);
    ASSERT_EQ(boxes.size(), 2u);
    // Block boxes are scaled by 1/50 about the insertion point. The from box spans x 96 to 104 and
    // y 200 to 201, the to box x 6100 to 6100.2 and y 2198 to 2204; z is the raw elevation.
    EXPECT_TRUE(boxes[0].minPoint().isEqualTo({100 - 200.0 / 50, 200, 3.5}));
    EXPECT_TRUE(boxes[0].maxPoint().isEqualTo({100 + 200.0 / 50, 200 + 50.0 / 50, 3.5}));
    EXPECT_TRUE(boxes[1].minPoint().isEqualTo({6100, 2200 - 100.0 / 50, 0.5}));
    EXPECT_TRUE(boxes[1].maxPoint().isEqualTo({6100 + 10.0 / 50, 2200 + 200.0 / 50, 0.5}));

    OstrelLeadSymbol halfDrawn(Param(), cad::ObjectId(), to_);
    boxes.clear();
    halfDrawn.getSymbolExtents(boxes);
    // An end without a block adds no box, so a box's place in the list does not tell which end it
    // belongs to.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(LeadSymbolTest, ListingLines)
{
    const cad::ObjectId id = add(new OstrelLeadSymbol(Param(), from_, to_));
    cad::ObjectGuard<OstrelLeadSymbol>(id, cad::OpenMode::forRead)->list();
    // Coordinates are printed with four decimals, elevations and the distance with three.
    EXPECT_TRUE(printed(L"\n起点坐标:(100.0000, 200.0000), 终点坐标:(6100.0000, 2200.0000)"
                        L"\n起点标高:3.500, 终点标高:0.500"
                        L"\n终点相对起点距离:12.500"
                        L"\n非几何属性:"
                        L"\n\t连接类型:保护管"
                        L"\n\t材料类型:SC"
                        L"\n\t材料规格:DN25"
                        L"\n\t导线防护时根数:3"))
        << cad::CommandLine::instance().transcript();
    EXPECT_TRUE(printed(L"OstrelLeadSymbol"));

    CLeadSymbolParam param = Param();
    // Type 7 has no name. Its line is still printed, with nothing after the colon.
    for (const auto& [type, name] : {std::pair{0, L"无"}, std::pair{1, L"桥架"}, std::pair{7, L""}}) {
        param.m_nLinkType = static_cast<std::uint16_t>(type);
        OstrelLeadSymbol symbol(param, from_, to_);
        // Emptied for each type, so that text left from an earlier listing cannot satisfy the
        // check.
        cad::CommandLine::instance().clearTranscript();
        symbol.list();
        EXPECT_TRUE(printed(std::wstring(L"\n\t连接类型:") + name + L"\n\t材料类型:")) << type;
    }
}

TEST_F(LeadSymbolTest, GripsSnapsTransformsAndExtents)
{
    OstrelLeadSymbol symbol(Param(), from_, to_);
    cad::Point3dArray grips;
    cad::IntArray modes, ids;
    symbol.getGripPoints(grips, modes, ids);
    EXPECT_EQ(grips, (cad::Point3dArray{{100, 200, 3.5}, {6100, 2200, 0.5}}));

    // Only the grip listed first moves; elevations never do.
    ASSERT_EQ(symbol.moveGripPointsAt({1, 0}, {10, 20, 30}), cad::Status::ok);
    EXPECT_EQ(symbol.GetToPoint(false), cad::Point3d(6110, 2220, 0.5));
    EXPECT_EQ(symbol.GetFromPoint(false), cad::Point3d(100, 200, 3.5));
    ASSERT_EQ(symbol.moveGripPointsAt({0, 1}, {-100, -200, 0}), cad::Status::ok);
    EXPECT_EQ(symbol.GetFromPoint(false), cad::Point3d(0, 0, 3.5));
    // An index beyond the two grips is reported as ok and moves nothing.
    EXPECT_EQ(symbol.moveGripPointsAt({5}, {1, 1, 1}), cad::Status::ok);
    EXPECT_EQ(symbol.GetFromPoint(false), cad::Point3d(0, 0, 3.5));

    cad::Point3dArray snaps;
    // The ends are offered as node snaps; the end mode adds no points, although a line runs
    // between them.
    symbol.getOsnapPoints(cad::OsnapMode::end, 0, {}, {}, cad::Matrix3d::kIdentity, snaps, ids);
    EXPECT_TRUE(snaps.empty());
    symbol.getOsnapPoints(cad::OsnapMode::node, 0, {}, {}, cad::Matrix3d::kIdentity, snaps, ids);
    EXPECT_EQ(snaps, (cad::Point3dArray{{0, 0, 3.5}, {6110, 2220, 0.5}}));

    ASSERT_EQ(symbol.transformBy(cad::Matrix3d::rotation(cad::kPi / 2.0, cad::Vector3d::kZAxis)), cad::Status::ok);
    // The quarter turn maps (x, y) to (-y, x), so (6110, 2220) becomes (-2220, 6110). The
    // elevation is kept.
    EXPECT_TRUE(symbol.GetToPoint(false).isEqualTo({-2220, 6110, 0.5}));
    EXPECT_EQ(symbol.GetFromPoint(false).z, 3.5);
    ASSERT_EQ(symbol.transformBy(cad::Matrix3d::translation({10, 0, 99})), cad::Status::ok);
    // The translation's z of 99 is ignored just as the grip offset's was.
    EXPECT_TRUE(symbol.GetFromPoint(false).isEqualTo({10, 0, 3.5}));

    cad::Extents3d extents;
    ASSERT_EQ(symbol.getGeomExtents(extents), cad::Status::ok);
    // The box spans the two end points, not the blocks: the from block would reach 200 to the
    // right of x 10, yet the maximum x is 10. In z it runs from the lower elevation to the higher.
    EXPECT_TRUE(extents.minPoint().isEqualTo({-2210, 0, 0.5}));
    EXPECT_TRUE(extents.maxPoint().isEqualTo({10, 6110, 3.5}));
}

TEST_F(LeadSymbolTest, DrawingFileKeepsEveryFieldAndShowsTheNumbers)
{
    auto* symbol = new OstrelLeadSymbol(Param(), from_, to_);
    symbol->SetTextHeight(200.0);
    symbol->SetWidthFactor(0.65);
    symbol->SetTextStyleId(db()->textstyle());
    // Switched off before saving, yet expected on after reopening, because the flag is not part of
    // the record.
    symbol->SetShowNumberText(false);
    const cad::ObjectId id = add(symbol);

    const auto reopened = Reopen();
    auto back = OpenIn<OstrelLeadSymbol>(*reopened, id);
    ASSERT_TRUE(back);
    CLeadSymbolParam param;
    back->GetLeadSymbolParam(param);
    ExpectSameParam(param, Param());
    EXPECT_EQ(back->GetTextHeight(), 200.0);
    EXPECT_EQ(back->GetWidthFactor(), 0.65);
    // Handles are compared, not ids, since the two ids belong to different drawings.
    EXPECT_EQ(back->GetTextStyleId().handle(), db()->textstyle().handle());
    EXPECT_TRUE(back->GetShowNumberText());
    // The blocks are those of the reopened drawing.
    cad::EntityArray pieces;
    ASSERT_EQ(back->explode(pieces), cad::Status::ok);
    // Five pieces show that both blocks opened in the reopened drawing and that the numbers and
    // the line are back.
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(cad::BlockReference::cast(pieces[0])->blockTableRecord(), reopened->idOf(from_.handle()));
    EXPECT_EQ(cad::BlockReference::cast(pieces[2])->blockTableRecord(), reopened->idOf(to_.handle()));
    CEntityUtil::DeleteEnts(pieces);
}
