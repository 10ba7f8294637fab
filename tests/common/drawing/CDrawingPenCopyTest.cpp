/*
 * Checks that two pens given the same calls agree: the recording pen keeps strokes and handle
 * references in memory, while the database pen yields entities once Post is called. DrawFamily
 * feeds both pens the same five lines and parent marks, and ParentOf reads the marks back from the
 * posted entities. The fixture builds a block reference that owns an attribute and an extension
 * dictionary; the second test copies it through each pen and compares the copy with its source,
 * which has to stay where it was.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "common/drawing/CXDataUtil.h"

#include "host/database/Dictionary.h"
#include "host/database/RegAppTable.h"
#include "host/database/Xrecord.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"

#include <optional>

using cad::Point3d;

namespace {

const wchar_t* const kPenParentApp = L"PEN_PARENT";

// Five lines: 0 names no parent, 1 names 0, 3 names 4 (drawn after it), 2
// names none, and a line the pen never drew is passed over.
std::vector<const cad::Entity*> DrawFamily(CDrawingPen& pen, const cad::Entity& stranger)
{
    // Kept in drawing order, so an index here is also the stroke index in the recording and the
    // place in the array that Post returns.
    std::vector<const cad::Entity*> lines;
    for (int i = 0; i < 5; ++i) {
        auto* line = new cad::Line(Point3d(0, i, 0), Point3d(10, i, 0));
        pen.Add(line);
        lines.push_back(line);
    }
    pen.SetXDataHandleOf(lines[0], kPenParentApp, nullptr);
    pen.SetXDataHandleOf(lines[1], kPenParentApp, lines[0]);
    // The parent is drawn after its child here, so it has no handle yet when the child is posted;
    // the mark can be written only once both are in the database.
    pen.SetXDataHandleOf(lines[3], kPenParentApp, lines[4]);
    pen.SetXDataHandleOf(lines[2], kPenParentApp, &stranger);
    pen.SetXDataHandleOf(&stranger, kPenParentApp, lines[0]);
    return lines;
}

// Gives nullopt when the entity carries no string under the application name, so a mark written
// for a null parent can be told from no mark at all.
std::optional<std::wstring> ParentOf(const cad::ObjectId& id)
{
    std::wstring handle;
    if (!CXDataUtil::GetString(id, kPenParentApp, handle))
        return std::nullopt;
    return handle;
}

} // namespace

class CDrawingPenCopyTest : public DrawingTest {
protected:
    // A symbol with an attribute 60 above its base point, referenced at
    // (500, 500) with an extension dictionary holding a record.
    cad::ObjectId addTaggedReference()
    {
        const cad::ObjectId symbol = CBlockUtil::AddBlockDef(
            L"TAGGED", {new cad::Circle(Point3d(0, 0, 0), cad::Vector3d::kZAxis, 40.0),
                        new cad::AttributeDefinition(Point3d(0, 60, 0), L"A1", L"TAG", L"")},
            db());
        // The attribute takes its place from the definition, so a base point of (500, 500) puts it
        // at (500, 560).
        const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(symbol, Point3d(500, 500, 0), 1.0, 0.0);
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forWrite);
        // The extension dictionary has to exist before its id can be asked for and opened.
        reference->createExtensionDictionary();
        cad::ObjectGuard<cad::Dictionary> dictionary(reference->extensionDictionary(), cad::OpenMode::forWrite);
        auto* record = new cad::Xrecord();
        record->setFromRbChain(cad::ResBuf{cad::TypedValue(1, L"kept")});
        dictionary->setAt(L"NOTE", record);
        // The dictionary holds the record by now, but this pointer is still open; closing it lets
        // the record be opened by id later.
        record->close();
        return id;
    }
};

TEST_F(CDrawingPenCopyTest, AHandleIsRecordedByStrokeAndWrittenAsSoonAsBothEntitiesArePosted)
{
    // Lives on the stack and is never handed to Add, so to both pens it is neither a valid parent
    // nor a valid child.
    const cad::Line stranger(Point3d(0, 0, 0), Point3d(1, 1, 0));
    CRecordingPen recording;
    DrawFamily(recording, stranger);
    const auto& references = recording.HandleReferences();
    // Five marks were asked for; the two that involve the stranger drop out, leaving those of 0, 1
    // and 3 in the order they were made.
    ASSERT_EQ(references.size(), 3u) << "references to or from entities the pen never drew are left out";
    EXPECT_EQ(references[0].nChild, 0u);
    EXPECT_EQ(references[0].strApp, kPenParentApp);
    // A null parent is kept as a reference without a parent index instead of being dropped.
    EXPECT_FALSE(references[0].parent);
    EXPECT_EQ(references[1].nChild, 1u);
    EXPECT_EQ(references[1].parent, std::optional<std::size_t>(0));
    EXPECT_EQ(references[2].nChild, 3u);
    EXPECT_EQ(references[2].parent, std::optional<std::size_t>(4));

    CDatabasePen pen(db());
    DrawFamily(pen, stranger);
    const cad::ObjectIdArray ids = pen.Post();
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()), ids) << "posted in drawing order";
    // A value is present here although the parent is null, while 2 and 4 below give nullopt: one
    // named the stranger, the other was never marked.
    EXPECT_EQ(ParentOf(ids[0]), std::optional<std::wstring>(L""));
    EXPECT_EQ(ParentOf(ids[1]), std::optional<std::wstring>(ids[0].handle().toString()));
    EXPECT_EQ(ParentOf(ids[3]), std::optional<std::wstring>(ids[4].handle().toString()));
    EXPECT_FALSE(ParentOf(ids[2]));
    EXPECT_FALSE(ParentOf(ids[4]));
    // The first handle written registers the application: right after the
    // first line is posted, as a layout posting line by line and marking
    // each at once would have it, so the handles that follow stay the same.
    cad::ObjectGuard<cad::RegAppTable> apps(db()->regAppTableId(), cad::OpenMode::forRead);
    const cad::Handle app = apps->getAt(kPenParentApp).handle();
    // Handles grow as objects are made, so comparing them reveals the order of creation: first
    // line, application record, second line.
    EXPECT_LT(ids[0].handle(), app);
    EXPECT_LT(app, ids[1].handle());
}

TEST_F(CDrawingPenCopyTest, ACopyOfAReferenceIsMovedWholeAndPostedAsADeepCloneOfIt)
{
    const cad::ObjectId source = addTaggedReference();
    const cad::ObjectId line = addToModelSpace(db(), new cad::Line(Point3d(0, 0, 0), Point3d(1, 0, 0)));
    CLayerUtil::Add(L"COPY", 1, db());

    CRecordingPen recording;
    // A null id and an entity of another type both give a null pointer; the single stroke counted
    // below shows that neither left one behind.
    EXPECT_EQ(recording.CopyReference(cad::ObjectId(), Point3d(0, 0, 0)), nullptr);
    EXPECT_EQ(recording.CopyReference(line, Point3d(0, 0, 0)), nullptr) << "a line is no block reference";
    const cad::BlockReference* held = recording.CopyReference(source, Point3d(100, -200, 0), L"COPY");
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(recording.Strokes().size(), 1u);
    EXPECT_EQ(recording.Strokes()[0].entity.get(), held);
    EXPECT_EQ(recording.Strokes()[0].layer, L"COPY");
    EXPECT_EQ(held->position(), Point3d(100, -200, 0));
    // The attribute shifts by the same offset as the base point: (500, 560) plus (-400, -700)
    // gives (100, -140).
    EXPECT_EQ(CBlockUtil::GetBlockRefAttributePoints(held), (cad::Point3dArray{{100, -140, 0}}));
    EXPECT_EQ(CBlockUtil::GetBlockRefAttributePoints(source), (cad::Point3dArray{{500, 560, 0}}))
        << "the reference copied stays as it was";

    CDatabasePen pen(db());
    pen.CopyReference(source, Point3d(100, -200, 0), L"COPY");
    const cad::ObjectIdArray ids = pen.Post();
    ASSERT_EQ(ids.size(), 1u);
    cad::ObjectGuard<cad::BlockReference> copy(ids[0], cad::OpenMode::forRead);
    cad::ObjectGuard<cad::BlockReference> original(source, cad::OpenMode::forRead);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->position(), Point3d(100, -200, 0));
    EXPECT_EQ(copy->layer(), L"COPY");
    EXPECT_EQ(CBlockUtil::GetBlockRefAttributePoints(copy.object()), (cad::Point3dArray{{100, -140, 0}}));
    EXPECT_EQ(original->position(), Point3d(500, 500, 0));
    ASSERT_EQ(copy->attributeIds().size(), 1u);
    EXPECT_NE(copy->attributeIds()[0], original->attributeIds()[0]) << "an attribute of its own";
    // What the reference owns comes along as the copy's own.
    const cad::ObjectId dictionaryId = copy->extensionDictionary();
    ASSERT_FALSE(dictionaryId.isNull());
    EXPECT_NE(dictionaryId, original->extensionDictionary());
    cad::ObjectGuard<cad::Dictionary> dictionary(dictionaryId, cad::OpenMode::forRead);
    cad::ObjectGuard<cad::Xrecord> record(dictionary->getAt(L"NOTE"), cad::OpenMode::forRead);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->rbChain()[0].asText(), L"kept");
}
