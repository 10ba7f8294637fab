// A pen's copy of a drawing: what the layout reads before posting, and a
// drawing after posting that is the one a direct insert at the same moment
// would give, object for object and handle for handle, once the copy's
// applications are registered (the pen does that when the copy is made).
#include "DrawingTestFixture.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CHatchUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "common/drawing/CXDataUtil.h"

#include "host/base/ResBuf.h"
#include "host/base/RxClass.h"
#include "host/database/RegAppTable.h"
#include "host/database/SymbolTableRecord.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/geometry/Matrix3d.h"

#include <tuple>
#include <vector>

using cad::Point3d;

namespace {

const wchar_t* const kCopyTag = L"TAG";
const wchar_t* const kEditApp = L"COPY_EDIT";
const wchar_t* const kMarkerApp = L"COPY_MARK";

// A template: a line on a layer of its own, a symbol with an attribute
// (a block the drawing lacks) and a circle with extended data, in that
// order.
class CopySource {
public:
    explicit CopySource(const wchar_t* markerApp = kMarkerApp)
    {
        CLayerUtil::Add(L"TPL", 3, &db);
        cad::ObjectId line = CDwgDatabaseUtil::PostToModelSpace(new cad::Line({0, 0, 0}, {10, 0, 0}), L"TPL", &db);
        EXPECT_FALSE(line.isNull());
        const cad::ObjectId symbol = CBlockUtil::AddBlockDef(
            L"SYM", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 2),
                     new cad::AttributeDefinition({0, 0, 0}, L"-", kCopyTag, L"?")},
            &db);
        EXPECT_FALSE(CBlockUtil::InsertBlockRefWithAttribute(symbol, {20, 5, 0}, 1, 0, nullptr, &db).isNull());
        auto* circle = new cad::Circle({30, 0, 0}, cad::Vector3d::kZAxis, 1);
        cad::ResBuf mark;
        CXDataUtil::AppendRegAppNameToResbuf(mark, markerApp);
        CXDataUtil::AppendToResbuf(mark, L"1");
        EXPECT_TRUE(CXDataUtil::RegApp(&db, markerApp));
        EXPECT_EQ(circle->setXData(mark), cad::Status::ok);
        EXPECT_FALSE(CDwgDatabaseUtil::PostToModelSpace(circle, nullptr, &db).isNull());
    }

    cad::Database db{true, false};
};

// Every object of the drawing: handle, class and whether it is erased.
std::vector<std::tuple<std::uint64_t, std::wstring, bool>> ObjectsOf(const cad::Database& db)
{
    std::vector<std::tuple<std::uint64_t, std::wstring, bool>> objects;
    for (const cad::ObjectId& id : db.allObjectIds())
        objects.emplace_back(id.handle().value(), id.objectClass() ? id.objectClass()->name() : L"", id.isErased());
    return objects;
}

cad::ResBuf EditData()
{
    cad::ResBuf data;
    CXDataUtil::AppendRegAppNameToResbuf(data, kEditApp);
    CXDataUtil::AppendToResbuf(data, L"edited");
    return data;
}

std::vector<std::wstring> ApplicationsOf(const cad::Database& db)
{
    std::vector<std::wstring> names;
    cad::ObjectGuard<cad::RegAppTable> table(db.regAppTableId(), cad::OpenMode::forRead);
    for (const cad::ObjectId& id : table->recordIds())
        names.push_back(cad::SymbolTableRecord::cast(id.object())->getName());
    return names;
}

const cad::Matrix3d kCopyShift = cad::Matrix3d::translation(cad::Vector3d(100, 50, 0));

} // namespace

class CDrawingCopyTest : public DrawingTest {};

TEST_F(CDrawingCopyTest, TheCopiesAreTheSourceEntitiesMovedInTheirOrderAndTheSourceStays)
{
    CopySource source;
    CRecordingPen pen;
    pen.Line({0, 0, 0}, {1, 1, 0});
    const CDrawingCopy& copy = pen.Copy(source.db, kCopyShift);

    ASSERT_EQ(pen.Copies().size(), 1u);
    EXPECT_EQ(pen.Copies()[0].strokesBefore, 1u);
    EXPECT_EQ(pen.Strokes().size(), 1u) << "the copies are not strokes";
    ASSERT_EQ(copy.Entities().size(), 3u);
    const auto* line = cad::Line::cast(copy.Entities()[0]);
    const auto* symbol = cad::BlockReference::cast(copy.Entities()[1]);
    const auto* circle = cad::Circle::cast(copy.Entities()[2]);
    ASSERT_TRUE(line && symbol && circle);
    EXPECT_EQ(line->startPoint(), Point3d(100, 50, 0));
    EXPECT_EQ(symbol->position(), Point3d(120, 55, 0));
    EXPECT_EQ(circle->center(), Point3d(130, 50, 0));
    std::wstring value;
    EXPECT_TRUE(CBlockUtil::GetAttributeValue(symbol, kCopyTag, value));
    EXPECT_EQ(value, L"-");
    // The extents are those of the entities a direct insert makes.
    cad::Database inserted(true, false);
    cad::ObjectIdArray ids;
    ASSERT_EQ(inserted.insert(kCopyShift, &source.db, true, &ids), cad::Status::ok);
    const cad::Extents3d extents = copy.Extents(), expected = CDwgDatabaseUtil::GetEntityArrayExtent(ids);
    EXPECT_EQ(extents.minPoint(), expected.minPoint());
    EXPECT_EQ(extents.maxPoint(), expected.maxPoint());
    EXPECT_EQ(extents.minPoint(), Point3d(100, 49, 0)) << "the line's start and the circle's bottom";

    cad::ObjectGuard<cad::Line> original(CDwgDatabaseUtil::GetAllEntityIds(nullptr, &source.db)[0],
                                         cad::OpenMode::forRead);
    EXPECT_EQ(original->startPoint(), Point3d(0, 0, 0));
}

TEST_F(CDrawingCopyTest, DroppingOnlyConcernsTheCopysOwnEntities)
{
    CopySource source;
    CRecordingPen pen;
    CDrawingCopy& copy = pen.Copy(source.db, kCopyShift);
    const cad::Line stranger({0, 0, 0}, {1, 0, 0});
    copy.Drop(copy.Entities()[2]);
    copy.Drop(&stranger);
    EXPECT_FALSE(copy.IsDropped(copy.Entities()[0]));
    EXPECT_TRUE(copy.IsDropped(copy.Entities()[2]));
    EXPECT_FALSE(copy.IsDropped(&stranger));
    EXPECT_EQ(copy.Entities().size(), 3u) << "a dropped copy can still be read";
}

// The pen draws a circle, copies, fills the circle and draws a line; the
// direct way registers the copy's application, posts the circle, inserts,
// hatches the circle and posts the line. The copy goes between the boundary
// and its fill because it was made before the fill.
TEST_F(CDrawingCopyTest, PostingInsertsTheCopyAtItsPlaceInTheDrawingOrder)
{
    CopySource source;
    cad::Database byPen(true, false), direct(true, false);

    CDatabasePen pen(&byPen);
    pen.Add(new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 5));
    pen.Copy(source.db, kCopyShift);
    pen.FillLast(L"SOLID", L"", 1);
    pen.Line({0, 0, 0}, {0, 9, 0});
    const cad::ObjectIdArray ids = pen.Post();
    EXPECT_EQ(ids.size(), 3u) << "the circle, its fill and the line; not the copies";

    ASSERT_TRUE(CXDataUtil::RegApp(&direct, kMarkerApp));
    const cad::ObjectId circle =
        CDwgDatabaseUtil::PostToModelSpace(new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 5), nullptr, &direct);
    ASSERT_EQ(direct.insert(kCopyShift, &source.db), cad::Status::ok);
    CHatchUtil::Add(cad::ObjectIdArray{circle}, L"SOLID", 1.0, nullptr, 1, &direct);
    CDwgDatabaseUtil::PostToModelSpace(new cad::Line({0, 0, 0}, {0, 9, 0}), nullptr, &direct);

    EXPECT_EQ(ObjectsOf(byPen), ObjectsOf(direct));
    EXPECT_EQ(byPen.handseed(), direct.handseed());
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, &byPen).size(), 6u);
    EXPECT_FALSE(CLayerUtil::GetLayerId(L"TPL", &byPen).isNull()) << "the copy brings its layer";
}

// Every kind of step at once: entities, two fills of one boundary with a
// copy between them, a stand-in whose post makes a definition of its own,
// handles naming entities drawn before, and copies first, between and last.
// The drawing posted is the one drawing each step at once makes, object for
// object and handle for handle: a handle is written as soon as both of its
// entities are complete (a boundary with its fills), before whatever was
// drawn after them.
TEST_F(CDrawingCopyTest, EveryStepIsPostedWhereTheLayoutDrewIt)
{
    const wchar_t* const kParentApp = L"PEN_PARENT";
    const wchar_t* const kOwnApp = L"PEN_OWN";
    const cad::Matrix3d kSecondShift = cad::Matrix3d::translation(cad::Vector3d(0, 300, 0));
    const cad::Matrix3d kLastShift = cad::Matrix3d::translation(cad::Vector3d(0, 600, 0));
    CopySource source;
    cad::Database byPen(true, false), direct(true, false);
    const auto laterSymbol = [](cad::Database& db) {
        const cad::ObjectId definition =
            CBlockUtil::AddBlockDef(L"LATER", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 3)}, &db);
        return CBlockUtil::InsertBlockRef(definition, {0, 20, 0}, 0.0, nullptr, &db);
    };

    CDatabasePen pen(&byPen);
    auto* first = new cad::Line({0, 0, 0}, {9, 0, 0});
    pen.Add(first);
    pen.Copy(source.db, kCopyShift);
    auto* circle = new cad::Circle({0, 10, 0}, cad::Vector3d::kZAxis, 5);
    pen.Add(circle);
    pen.FillLast(L"SOLID", L"", 1);
    pen.Copy(source.db, kSecondShift);
    pen.FillLast(L"SOLID", L"", 2);
    pen.Line({0, 20, 0}, {9, 20, 0});
    pen.PostLastLater([&byPen, &laterSymbol] { return laterSymbol(byPen); });
    pen.SetXDataHandleOf(first, kParentApp, circle);
    auto* last = new cad::Line({0, 30, 0}, {9, 30, 0});
    pen.Add(last);
    pen.SetXDataHandleOf(last, kOwnApp, nullptr);
    pen.Copy(source.db, kLastShift);
    const cad::ObjectIdArray ids = pen.Post();

    ASSERT_TRUE(CXDataUtil::RegApp(&direct, kMarkerApp));
    const cad::ObjectId line =
        CDwgDatabaseUtil::PostToModelSpace(new cad::Line({0, 0, 0}, {9, 0, 0}), nullptr, &direct);
    ASSERT_EQ(direct.insert(kCopyShift, &source.db), cad::Status::ok);
    const cad::ObjectId boundary =
        CDwgDatabaseUtil::PostToModelSpace(new cad::Circle({0, 10, 0}, cad::Vector3d::kZAxis, 5), nullptr, &direct);
    const cad::ObjectId fill = CHatchUtil::Add(cad::ObjectIdArray{boundary}, L"SOLID", 1.0, nullptr, 1, &direct);
    ASSERT_EQ(direct.insert(kSecondShift, &source.db), cad::Status::ok);
    const cad::ObjectId secondFill = CHatchUtil::Add(cad::ObjectIdArray{boundary}, L"SOLID", 1.0, nullptr, 2, &direct);
    CXDataUtil::SetString(line, kParentApp, boundary.handle().toString().c_str());
    const cad::ObjectId symbol = laterSymbol(direct);
    const cad::ObjectId lastLine =
        CDwgDatabaseUtil::PostToModelSpace(new cad::Line({0, 30, 0}, {9, 30, 0}), nullptr, &direct);
    CXDataUtil::SetString(lastLine, kOwnApp, L"");
    ASSERT_EQ(direct.insert(kLastShift, &source.db), cad::Status::ok);

    EXPECT_EQ(ObjectsOf(byPen), ObjectsOf(direct));
    EXPECT_EQ(byPen.handseed(), direct.handseed());
    std::vector<std::uint64_t> answered, expected;
    for (const cad::ObjectId& id : ids)
        answered.push_back(id.handle().value());
    for (const cad::ObjectId& id : {line, boundary, fill, secondFill, symbol, lastLine})
        expected.push_back(id.handle().value());
    EXPECT_EQ(answered, expected) << "the entities and fills, not the copies";
    std::wstring parent;
    ASSERT_TRUE(CXDataUtil::GetString(ids[0], kParentApp, parent));
    EXPECT_EQ(parent, ids[1].handle().toString());
}

// Edits made to the copies before posting arrive as if made to the inserted
// entities right after the insert: extended data (its application known to
// the drawing), attribute texts, and dropped copies erased.
TEST_F(CDrawingCopyTest, EditsAndDropsReachTheInsertedEntities)
{
    CopySource source;
    cad::Database byPen(true, false), direct(true, false);

    CDatabasePen pen(&byPen);
    CDrawingCopy& copy = pen.Copy(source.db, kCopyShift);
    ASSERT_EQ(copy.Entities()[0]->setXData(EditData()), cad::Status::ok);
    EXPECT_TRUE(CBlockUtil::SetBlockRefAttribute(cad::BlockReference::cast(copy.Entities()[1]), kCopyTag, L"S-9"));
    copy.Drop(copy.Entities()[2]);
    pen.Post();

    ASSERT_TRUE(CXDataUtil::RegApp(&direct, kMarkerApp));
    cad::ObjectIdArray inserted;
    ASSERT_EQ(direct.insert(kCopyShift, &source.db, true, &inserted), cad::Status::ok);
    ASSERT_EQ(inserted.size(), 3u);
    ASSERT_TRUE(CXDataUtil::RegApp(&direct, kEditApp));
    {
        cad::ObjectGuard<cad::Entity> line(inserted[0], cad::OpenMode::forWrite);
        ASSERT_EQ(line->setXData(EditData()), cad::Status::ok);
    }
    EXPECT_TRUE(CBlockUtil::SetBlockRefAttribute(inserted[1], kCopyTag, L"S-9"));
    {
        cad::ObjectGuard<cad::Entity> circle(inserted[2], cad::OpenMode::forWrite);
        circle->erase();
    }

    EXPECT_EQ(ObjectsOf(byPen), ObjectsOf(direct));
    const cad::ObjectIdArray kept = CDwgDatabaseUtil::GetAllEntityIds(nullptr, &byPen);
    ASSERT_EQ(kept.size(), 2u) << "the dropped circle is erased";
    cad::ObjectGuard<cad::Entity> line(kept[0], cad::OpenMode::forRead);
    EXPECT_EQ(line->xData(kEditApp), EditData());
    std::wstring value;
    EXPECT_TRUE(CBlockUtil::GetAttributeValue(kept[1], kCopyTag, value));
    EXPECT_EQ(value, L"S-9");
}

// The layout edits a copy of the working drawing's pen the usual way, which
// registers the edit's application at once: the copy's own application came
// first, as it would with a direct insert followed by the edit.
TEST_F(CDrawingCopyTest, TheCopysApplicationsAreRegisteredBeforeThoseOfTheLayoutsEdits)
{
    CopySource source;
    const std::size_t before = ApplicationsOf(*db()).size();
    CDatabasePen pen;
    CDrawingCopy& copy = pen.Copy(source.db, kCopyShift);
    CXDataUtil::SetString(copy.Entities()[0], kEditApp, L"edited");
    pen.Post();

    const std::vector<std::wstring> apps = ApplicationsOf(*db());
    ASSERT_EQ(apps.size(), before + 2);
    EXPECT_EQ(apps[before], kMarkerApp);
    EXPECT_EQ(apps[before + 1], kEditApp);
}

// A layout copies one template many times and several templates: each
// template's application still comes before the edits made after its first
// copy, whichever template came first.
TEST_F(CDrawingCopyTest, EachSourcesApplicationsAreRegisteredAtItsFirstCopy)
{
    CopySource first;
    CopySource second(L"COPY_MARK_2");
    const std::size_t before = ApplicationsOf(*db()).size();
    CDatabasePen pen;
    pen.Copy(first.db, kCopyShift);
    CXDataUtil::SetString(pen.Copy(first.db, kCopyShift).Entities()[0], kEditApp, L"edited");
    pen.Copy(second.db, kCopyShift);
    CXDataUtil::SetString(pen.Copy(second.db, kCopyShift).Entities()[0], L"COPY_EDIT_2", L"edited");
    pen.Post();

    const std::vector<std::wstring> apps = ApplicationsOf(*db());
    ASSERT_EQ(apps.size(), before + 4);
    EXPECT_EQ(std::vector<std::wstring>(apps.begin() + before, apps.end()),
              (std::vector<std::wstring>{kMarkerApp, kEditApp, L"COPY_MARK_2", L"COPY_EDIT_2"}));
}
