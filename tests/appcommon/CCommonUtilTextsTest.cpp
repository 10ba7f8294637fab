// The toolbox's text style, texts, entities by id or handle, layers, the
// short XData value and block references.

#include "appcommon/CCommonUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"

#include <gtest/gtest.h>

using cad::ObjectGuard;
using cad::ObjectId;
using cad::ObjectIdArray;
using cad::OpenMode;
using cad::Point3d;

// Adds to the drawing fixture makers for a text and a line that return the id of the entity after
// it has entered the drawing. A test that needs the object itself opens it by that id and closes
// it again.
class CCommonUtilTextsTest : public DrawingTest {
protected:
    ObjectId AddText(double x, double y, const wchar_t* content = L"T")
    {
        return add(new cad::Text(Point3d(x, y, 0), content, ObjectId(), 2.5));
    }
    ObjectId AddLine(const wchar_t* layer = nullptr)
    {
        auto* line = new cad::Line(Point3d(0, 0, 0), Point3d(10, 0, 0));
        if (layer) {
            // The layer is made first, because an entity cannot be put on a layer the drawing
            // lacks.
            CLayerUtil::Add(layer, 1, db());
            line->setLayer(layer);
        }
        return add(line);
    }
    static bool IsErased(ObjectId id) { return id.isErased(); }
};

TEST_F(CCommonUtilTextsTest, TheApplicationStyleTakesTheBigFontAndIsMadeOnce)
{
    EXPECT_TRUE(CTextStyleUtil::ShxFontFileExist(L"fs.shx"));
    EXPECT_EQ(CCommonUtil::GetTessivorStyleName(), L"TessivorCN");

    const ObjectId style = CCommonUtil::GetTessivorTextStyle(1.0);
    ASSERT_FALSE(style.isNull());
    {
        // The inner block ends the guard, and with it the opening of the record, before the
        // toolbox is asked for the same style again.
        ObjectGuard<cad::TextStyleTableRecord> record(style, OpenMode::forRead);
        EXPECT_EQ(record->fileName(), L"romans.shx");
        EXPECT_EQ(record->bigFontFileName(), L"fs.shx");
        EXPECT_DOUBLE_EQ(record->xScale(), 1.0);
    }

    // The existing style keeps its width factor; the text takes the one asked.
    EXPECT_EQ(CCommonUtil::GetTessivorTextStyle(0.7), style);
    const ObjectId text = CCommonUtil::AddTessivorText(Point3d(1, 2, 0), L"弱电", 3.5, 0.7, 0.25, nullptr);
    {
        ObjectGuard<cad::TextStyleTableRecord> record(style, OpenMode::forRead);
        EXPECT_DOUBLE_EQ(record->xScale(), 1.0);
        ObjectGuard<cad::Text> added(text, OpenMode::forRead);
        ASSERT_TRUE(added);
        EXPECT_EQ(added->textStyle(), style);
        EXPECT_DOUBLE_EQ(added->widthFactor(), 0.7);
        EXPECT_DOUBLE_EQ(added->height(), 3.5);
        EXPECT_DOUBLE_EQ(added->rotation(), 0.25);
    }
    EXPECT_FALSE(printed(L"创建文字样式"));

    // Names are appended, so an entry already in the list stays in front.
    std::vector<std::wstring> names{L"kept"};
    EXPECT_EQ(CCommonUtil::GetTextStyleNames(names), cad::Status::ok);
    EXPECT_EQ(names.front(), L"kept");
    EXPECT_NE(std::find(names.begin(), names.end(), L"TessivorCN"), names.end());
    EXPECT_EQ(CCommonUtil::GetTextStyleId(L"missing", nullptr), ObjectId());
}

TEST_F(CCommonUtilTextsTest, AnAlignedTextHangsFromItsPoint)
{
    const ObjectId id = CCommonUtil::AddAlignedTessivorText(Point3d(50, 60, 0), L"A1", 3.0, 0.8,
                                                            cad::TextHorzMode::right, cad::TextVertMode::top, 0.0);
    ObjectGuard<cad::Text> text(id, OpenMode::forRead);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->horizontalMode(), cad::TextHorzMode::right);
    EXPECT_EQ(text->verticalMode(), cad::TextVertMode::top);
    // The point given becomes the alignment point, and with right and top the glyphs lie to the
    // left of it and below.
    EXPECT_TRUE(text->alignmentPoint().isEqualTo(Point3d(50, 60, 0)));
    cad::Extents3d extents;
    ASSERT_EQ(text->getGeomExtents(extents), cad::Status::ok);
    // Right of the glyphs, which end just before the point.
    EXPECT_LT(extents.maxPoint().x, 50);
    EXPECT_GT(extents.maxPoint().x, 49);
    EXPECT_LE(extents.maxPoint().y, 60 + 1e-9);
    EXPECT_EQ(text->textStyle(), CCommonUtil::GetTextStyleId(L"TessivorCN", db()));
}

TEST_F(CCommonUtilTextsTest, TextsByIdAndWhatIsNoText)
{
    const ObjectId text = AddText(4, 5, L"old");
    const ObjectId line = AddLine();
    EXPECT_EQ(CCommonUtil::GetTextString(text), L"old");
    EXPECT_TRUE(CCommonUtil::GetTextPosition(text).isEqualTo(Point3d(4, 5, 0)));
    // Something that is no text gives the same as an empty text or one at the origin, so these
    // results alone do not tell them apart.
    EXPECT_EQ(CCommonUtil::GetTextString(line), L"");
    EXPECT_TRUE(CCommonUtil::GetTextPosition(line).isEqualTo(Point3d()));

    EXPECT_TRUE(CCommonUtil::SetTextStringById(text, L"new"));
    EXPECT_EQ(CCommonUtil::GetTextString(text), L"new");
    EXPECT_FALSE(CCommonUtil::SetTextStringById(line, L"x"));
    {
        // Open for read only: refused.
        ObjectGuard<cad::DbObject> readOnly(text, OpenMode::forRead);
        EXPECT_FALSE(CCommonUtil::SetTextString(readOnly.object(), L"x"));
    }
    // Both entities must be closed again, the line too: the calls that refused it may not leave it
    // open.
    EXPECT_TRUE(isClosed(text));
    EXPECT_TRUE(isClosed(line));
}

TEST_F(CCommonUtilTextsTest, RowsRunUpwardsAndEveryTextStandsInOneRow)
{
    const ObjectId a = AddText(5, 10), b = AddText(1, 10), c = AddText(3, 0);
    const ObjectId notText = AddLine();
    std::vector<ObjectIdArray> rows{{notText}};
    // Rows are sorted by rising Y and the texts in a row by rising X: c at Y 0 comes first, then b
    // at X 1 before a at X 5. The line is left out.
    CCommonUtil::GroupTextsIntoRows({a, b, c, notText}, rows);
    ASSERT_EQ(rows.size(), 3u); // the row given stays
    EXPECT_EQ(rows[1], ObjectIdArray{c});
    EXPECT_EQ(rows[2], (ObjectIdArray{b, a}));

    // Y values closer than 1e-6 but not equal: one row, in the lower one.
    const ObjectId low = AddText(7, 20), high = AddText(2, 20 + 5e-7), apart = AddText(0, 20 + 2e-6);
    // The function appends, so the rows of the first call are cleared. `high` lies 5e-7 above
    // `low`, within 1e-6, and joins its row, where X 2 comes before X 7. `apart` lies 2e-6 above
    // `low` and starts a row of its own.
    rows.clear();
    CCommonUtil::GroupTextsIntoRows({low, high, apart}, rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (ObjectIdArray{high, low}));
    EXPECT_EQ(rows[1], ObjectIdArray{apart});
}

TEST_F(CCommonUtilTextsTest, HandlesAndIds)
{
    const ObjectId line = AddLine();
    const std::wstring handle = CCommonUtil::GetHandleTextById(line);
    EXPECT_EQ(handle, line.handle().toString());
    {
        ObjectGuard<cad::DbObject> object(line, OpenMode::forRead);
        EXPECT_EQ(CCommonUtil::GetHandleText(object.object()), handle);
    }
    EXPECT_EQ(CCommonUtil::GetIdFromHandleText(handle), line);
    EXPECT_EQ(CCommonUtil::GetIdFromHandleText(L"FFFFF0"), ObjectId());

    ObjectIdArray ids;
    EXPECT_TRUE(CCommonUtil::AppendUniqueId(line, ids));
    EXPECT_FALSE(CCommonUtil::AppendUniqueId(line, ids));
    EXPECT_TRUE(CCommonUtil::ContainsId(line, ids));
    EXPECT_EQ(ids.size(), 1u);

    // OpenEntity leaves the entity open in the caller's hands, here for write because of the true.
    // It has to be closed before the calls further down open it again by its id.
    cad::Entity* opened = CCommonUtil::OpenEntity(line, true);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isWriteEnabled());
    // The null pointer does no harm but is counted, so the 2 is the length of the list and not the
    // number of objects closed.
    EXPECT_EQ(CCommonUtil::CloseObjects({opened, nullptr}), 2);
    EXPECT_TRUE(isClosed(line));
    EXPECT_EQ(CCommonUtil::OpenEntity(ObjectId(), false), nullptr);

    // The entity is opened anew for each question and closed on return, so that the toolbox calls
    // in between find it closed.
    const auto highlighted = [&] {
        ObjectGuard<cad::Entity> entity(line, OpenMode::forRead);
        return entity->isHighlighted();
    };
    // A null id in the list is passed over, while the call for a single entity below returns false
    // for it.
    CCommonUtil::HighlightEntities({line, ObjectId()});
    EXPECT_TRUE(highlighted());
    EXPECT_TRUE(CCommonUtil::UnhighlightEntity(line));
    EXPECT_FALSE(highlighted());
    EXPECT_FALSE(CCommonUtil::HighlightEntity(ObjectId()));

    EXPECT_TRUE(CCommonUtil::EraseByHandleText(handle));
    EXPECT_TRUE(IsErased(line));
    EXPECT_FALSE(CCommonUtil::EraseEntity(line));
}

TEST_F(CCommonUtilTextsTest, ErasingByLayerAndByClass)
{
    const ObjectId onA = AddLine(L"A"), onB = AddLine(L"B");
    EXPECT_FALSE(CCommonUtil::EraseEntitiesOnLayer(L"missing"));
    EXPECT_FALSE(IsErased(onA) || IsErased(onB));
    EXPECT_TRUE(CCommonUtil::EraseEntitiesOnLayer(L"A"));
    EXPECT_TRUE(IsErased(onA));
    EXPECT_FALSE(IsErased(onB));

    const ObjectId circle = add(new cad::Circle(Point3d(0, 0, 0), cad::Vector3d(0, 0, 1), 2));
    const ObjectId face = add(new cad::Face(Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0), Point3d(0, 1, 0)));
    CCommonUtil::EraseAllCircles();
    EXPECT_TRUE(IsErased(circle));
    EXPECT_FALSE(IsErased(face));
    CCommonUtil::EraseAllFaces();
    EXPECT_TRUE(IsErased(face));

    // Made without a layer, this line lands on the current layer, "0", while onB on layer "B"
    // survives until the last call erases everything.
    const ObjectId onCurrent = AddLine();
    EXPECT_EQ(CCommonUtil::GetCurrentLayerName(), L"0");
    CCommonUtil::EraseEntitiesOnCurrentLayer();
    EXPECT_TRUE(IsErased(onCurrent));
    EXPECT_FALSE(IsErased(onB));
    CCommonUtil::EraseAllEntities();
    EXPECT_TRUE(IsErased(onB));
}

TEST_F(CCommonUtilTextsTest, ColoursLayersAndSymbolNames)
{
    const ObjectId line = AddLine();
    {
        ObjectGuard<cad::Entity> entity(line, OpenMode::forWrite);
        CCommonUtil::SetColorIndex(entity.object(), 3);
        // An index outside the range is ignored without a sign to the caller: 257 and -1 leave the
        // 3 in place, while 256 below is still accepted.
        for (const int refused : {257, -1})
            CCommonUtil::SetColorIndex(entity.object(), refused);
        EXPECT_EQ(entity->colorIndex(), 3);
        CCommonUtil::SetColorIndex(entity.object(), 256);
        EXPECT_EQ(entity->colorIndex(), 256);
    }
    CCommonUtil::SetColorById(line, 5);
    {
        ObjectGuard<cad::Entity> entity(line, OpenMode::forRead);
        EXPECT_EQ(entity->colorIndex(), 5);
    }

    // EnsureLayer makes a missing layer, with colour 7. SetLayer makes none: for a name the
    // drawing lacks it returns an error status.
    CCommonUtil::EnsureLayer(L"标注");
    const ObjectId layer = CLayerUtil::GetLayerId(L"标注", db());
    {
        ObjectGuard<cad::LayerTableRecord> record(layer, OpenMode::forRead);
        EXPECT_EQ(record->color().colorIndex(), 7);
    }
    EXPECT_TRUE(CCommonUtil::SetLayerById(line, L"标注"));
    {
        ObjectGuard<cad::Entity> entity(line, OpenMode::forWrite);
        EXPECT_EQ(CCommonUtil::GetEntityLayer(entity.object()), L"标注");
        EXPECT_NE(CCommonUtil::SetLayer(entity.object(), L"missing"), cad::Status::ok);
    }

    std::wstring name;
    // A null id fails but still writes a marker text into the name, so a caller has to look at the
    // result and not at the name.
    EXPECT_FALSE(CCommonUtil::GetSymbolName(ObjectId(), name));
    EXPECT_EQ(name, L"AcDbObjectId::kNull");
    EXPECT_TRUE(CCommonUtil::GetSymbolName(layer, name));
    EXPECT_EQ(name, L"标注");
    EXPECT_FALSE(CCommonUtil::GetSymbolName(line, name));
}

TEST_F(CCommonUtilTextsTest, ASixteenBitXDataValue)
{
    const ObjectId line = AddLine();
    ObjectGuard<cad::Entity> entity(line, OpenMode::forWrite);
    // A missing value reads as 0, so a stored 0 and no value look the same to the caller.
    EXPECT_EQ(CCommonUtil::GetXDataInt16(entity.object(), L"RD_Flag"), 0);
    ASSERT_TRUE(CCommonUtil::SetXDataInt16(entity.object(), L"RD_Flag", -12));
    ASSERT_TRUE(CCommonUtil::SetXDataInt16(entity.object(), L"RD_Flag", 321)); // replaces
    EXPECT_EQ(CCommonUtil::GetXDataInt16(entity.object(), L"RD_Flag"), 321);
    const cad::ResBuf data = entity->xData(L"RD_Flag");
    // Two items, the application name and one value, show that the second write replaced the first
    // and did not append to it. 1070 is the group code of a 16-bit integer.
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[1].code(), 1070);
    EXPECT_FALSE(CCommonUtil::SetXDataInt16(nullptr, L"RD_Flag", 1));
}

TEST_F(CCommonUtilTextsTest, BlockReferencesAndMoves)
{
    auto* mark = new cad::Circle(Point3d(0, 0, 0), cad::Vector3d(0, 0, 1), 1);
    const ObjectId block = CBlockUtil::AddBlockDef(L"MARK", {mark}, db());
    ASSERT_FALSE(block.isNull());

    // A block the drawing defines is inserted without the file.
    const ObjectId reference =
        CCommonUtil::InsertBlock(L"/nonexistent/MARK.dwg", L"MARK", Point3d(10, 20, 0), 0.5, L"0");
    ASSERT_FALSE(reference.isNull());
    EXPECT_FALSE(printed(L"未找到"));

    // The three factors differ, so a mix-up of the axes would show when they are read back.
    ASSERT_TRUE(CCommonUtil::SetBlockScaleById(reference, 2, 3, 4));
    ASSERT_TRUE(CCommonUtil::SetBlockRotationById(reference, 1.25));
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(CCommonUtil::GetBlockScaleById(reference, x, y, z));
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({2, 3, 4}));
    {
        ObjectGuard<cad::BlockReference> ref(reference, OpenMode::forRead);
        EXPECT_DOUBLE_EQ(ref->rotation(), 1.25);
    }

    const ObjectId line = AddLine(L"LOCKED");
    {
        // The layer is locked only after the line is on it, and its guard ends before the move
        // starts.
        ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(L"LOCKED", db()), OpenMode::forWrite);
        layer->setIsLocked(true);
    }
    // The shift is the second point less the first, (3,4,0), so the reference goes from (10,20) to
    // (13,24). The null id is passed over, and GetBlockPositions likewise skips the line, which is
    // no block reference.
    CCommonUtil::MoveEntities(Point3d(1, 1, 0), Point3d(4, 5, 0), {reference, line, ObjectId()});
    EXPECT_EQ(CCommonUtil::GetBlockPositions({line, reference}), cad::Point3dArray{Point3d(13, 24, 0)});
    Point3d position;
    EXPECT_FALSE(CCommonUtil::GetBlockPositionById(line, position));
    ObjectGuard<cad::Line> kept(line, OpenMode::forRead);
    EXPECT_TRUE(kept->startPoint().isEqualTo(Point3d(0, 0, 0))); // on a locked layer: skipped
}

TEST_F(CCommonUtilTextsTest, PolylinesOfModelSpace)
{
    // A line stands beside the polyline to show that the ids of other curves are not collected.
    AddLine();
    auto* polyline = new cad::Polyline();
    polyline->addVertexAt(0, {0, 0});
    polyline->addVertexAt(1, {1, 0});
    const ObjectId id = add(polyline);
    EXPECT_EQ(CCommonUtil::GetAllPolylineIds(), ObjectIdArray{id});
}
