/*
 * Checks that grouped edits to a drawing can be undone and redone, many of them by saving the
 * database before and after and comparing the file texts. The fixture posts its objects first and
 * switches recording on last, so a test starts with nothing to undo. Edits run between beginGroup
 * and endGroup; undo and redo then walk the groups while saved files, values, counts and reactor
 * events are checked. The group limit is static and so shared by the tests of one process: a test
 * that changes it sets it to 50 before it ends.
 */
#include "DatabaseFixture.h"

#include "host/database/DatabaseReactor.h"
#include "host/database/Dictionary.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/RegAppTable.h"
#include "host/database/RegAppTableRecord.h"
#include "host/database/UndoHistory.h"
#include "host/database/Xrecord.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/Vertex2d.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

using namespace cad;

namespace {

// Binary mode keeps the bytes as saved. A file that cannot be opened gives an empty string, and
// two of those would compare equal, so saved() also checks the status of the save.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts events for TestMarker objects only, so notices about lines or the block that holds them
// do not disturb the numbers.
struct EraseLog : DatabaseReactor {
    int modified = 0, erased = 0, unerased = 0;
    void objectModified(const Database*, const DbObject* o) override { modified += TestMarker::cast(o) != nullptr; }
    void objectErased(const Database*, const DbObject* o, bool erasing) override
    {
        // Both branches are lvalues, so the increment lands on the chosen counter: erasing true
        // counts in erased, false in unerased.
        if (TestMarker::cast(o))
            ++(erasing ? erased : unerased);
    }
};

} // namespace

// A drawing that records undo, with a marker, a line and an application to
// hang extended data on; states are compared as the saved drawing files.
class UndoHistoryTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Process id and test name keep runs apart. The name of a parameterized test contains a
        // slash before its case name, so this can be a nested path, which create_directories
        // builds in full.
        dir_ = std::filesystem::temp_directory_path() /
               ("cadhost_undo_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        marker = postMarker({1, 2, 0}, L"A");
        line = post(new Line(Point3d(0, 0, 0), Point3d(10, 0, 0)));
        ObjectGuard<RegAppTable> apps(db->regAppTableId(), OpenMode::forWrite);
        // Extended data is refused for an unregistered application, so the name must be in the
        // table before an edit uses it under group 1001.
        auto* app = new RegAppTableRecord();
        app->setName(L"UNDO_APP");
        apps->add(app);
        app->close();
        // Closed by hand, as the guard would otherwise hold the table open for write until SetUp
        // returns, past the point where recording starts.
        apps.close();
        // Comes last so that the marker, the line and the application are no undoable steps: after
        // one edit the tests expect an undoCount of exactly 1.
        history().setEnabled(true);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir_);
        DatabaseFixture::TearDown();
    }

    UndoHistory& history() { return db->undoHistory(); }
    // Each call writes a new file, state0.dxf, then state1.dxf and so on, so an earlier state is
    // never overwritten within a test.
    std::string saved()
    {
        const auto path = dir_ / ("state" + std::to_string(saves_++) + ".dxf");
        EXPECT_EQ(db->saveAs(path.wstring()), Status::ok);
        return fileText(path);
    }
    // Calls may be nested. Every group gets the name EDIT, which is what undo, redo and undoToMark
    // are expected to return.
    void inGroup(const std::function<void()>& edit)
    {
        history().beginGroup(L"EDIT");
        edit();
        history().endGroup();
    }

    ObjectId marker, line;

private:
    std::filesystem::path dir_;
    int saves_ = 0;
};

namespace {

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The edit gets ids rather than open objects and opens what it needs itself.
struct EditCase {
    const char* name;
    std::function<void(Database&, ObjectId marker, ObjectId line)> edit;
};

Polyline2d* squarePolyline()
{
    return new Polyline2d(Polyline2d::Type::simplePoly, {Point3d(0, 0, 0), Point3d(5, 0, 0), Point3d(5, 5, 0)}, 0, true);
}

// A case added here becomes a test of its own through ValuesIn. It must change the saved file, or
// the test stops at its check that before and after differ.
const EditCase kEdits[] = {
    {"MoveAndRefileACustomEntity",
     [](Database&, ObjectId marker, ObjectId) {
         ObjectGuard<TestMarker> m(marker, OpenMode::forWrite);
         m->transformBy(Matrix3d::translation({5, 5, 0}));
         m->values = {4, 5, 6};
         m->label = L"改";
     }},
    {"ExtendedDataAndExtensionDictionary",
     [](Database&, ObjectId marker, ObjectId) {
         ObjectGuard<TestMarker> m(marker, OpenMode::forWrite);
         m->setXData({{1001, L"UNDO_APP"}, {1000, L"设备"}, {1070, 7}});
         m->createExtensionDictionary();
         // Guards go in reverse order of their declaration, so the dictionary is closed before the
         // marker that owns it.
         ObjectGuard<Dictionary> dict(m->extensionDictionary(), OpenMode::forWrite);
         auto* rec = new Xrecord();
         rec->setFromRbChain({{1, L"kept"}});
         dict->setAt(L"DATA", rec);
         rec->close();
     }},
    {"EraseOneAppendAnother",
     [](Database& db, ObjectId, ObjectId line) {
         // The temporary guard ends with the statement, so the line is closed again before model
         // space is opened.
         ObjectGuard<Line>(line, OpenMode::forWrite)->erase();
         ObjectGuard<BlockTableRecord> ms(db.modelSpaceId(), OpenMode::forWrite);
         auto* polyline = squarePolyline();
         ms->appendEntity(polyline);
         polyline->close();
     }},
    {"NewLayerMadeCurrentAndUsed",
     [](Database& db, ObjectId, ObjectId line) {
         ObjectGuard<LayerTable> layers(db.layerTableId(), OpenMode::forWrite);
         auto* layer = new LayerTableRecord();
         layer->setName(L"桥架");
         ObjectId layerId;
         layers->add(layerId, layer);
         layer->close();
         // Without this the guard would keep the table open for write while the next two
         // statements make use of the new layer.
         layers.close();
         db.setClayer(layerId);
         ObjectGuard<Line>(line, OpenMode::forWrite)->setLayer(L"桥架");
     }},
    {"ChangedLayerRecord",
     [](Database& db, ObjectId, ObjectId) {
         ObjectGuard<LayerTableRecord> layer(db.clayer(), OpenMode::forWrite);
         layer->setColorIndex(3);
     }},
};

} // namespace

class UndoEditTest : public UndoHistoryTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(UndoEditTest, UndoGivesBackTheSavedDrawingAndRedoTheEditedOne)
{
    const std::string before = saved();
    inGroup([&] { GetParam().edit(*db, marker, line); });
    const std::string after = saved();
    // Guards the rest of the test: if the edit changed nothing, the comparisons after undo and
    // redo would pass without proving anything.
    ASSERT_NE(before, after);
    // However many objects an edit touches, it makes one step.
    ASSERT_EQ(history().undoCount(), 1u);

    EXPECT_EQ(history().undo(), std::optional<std::wstring>(L"EDIT"));
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(history().redo(), std::optional<std::wstring>(L"EDIT"));
    EXPECT_EQ(saved(), after);
    // Back and forth again: what redo kept is as good as what the edit kept.
    history().undo();
    EXPECT_EQ(saved(), before);
}

INSTANTIATE_TEST_SUITE_P(Edits, UndoEditTest, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoHistoryTest, GroupsAreUndoneLastFirst)
{
    const std::string start = saved();
    inGroup([&] { ObjectGuard<TestMarker>(marker, OpenMode::forWrite)->transformBy(Matrix3d::translation({1, 0, 0})); });
    const std::string moved = saved();
    inGroup([&] { ObjectGuard<TestMarker>(marker, OpenMode::forWrite)->erase(); });
    history().undo();
    EXPECT_EQ(saved(), moved);
    history().undo();
    EXPECT_EQ(saved(), start);
    // Both groups are used up, so undo returns an empty optional, which tests as false.
    EXPECT_FALSE(history().undo());
}

TEST_F(UndoHistoryTest, NestedGroupsMakeOneAndGroupsThatChangeNothingAreDropped)
{
    // The inner endGroup calls must not finish the step: the marker's change and the line's
    // erasure come back with a single undo.
    inGroup([&] {
        inGroup([&] { ObjectGuard<TestMarker>(marker, OpenMode::forWrite)->values = {1}; });
        inGroup([&] { ObjectGuard<Line>(line, OpenMode::forWrite)->erase(); });
    });
    // Opening for read changes nothing, so this group is dropped and the count stays 1 instead of
    // 2.
    inGroup([&] { ObjectGuard<TestMarker> readOnly(marker, OpenMode::forRead); });
    EXPECT_EQ(history().undoCount(), 1u);
    history().undo();
    ObjectGuard<TestMarker> m(marker, OpenMode::forRead);
    EXPECT_TRUE(m->values.empty());
    EXPECT_FALSE(line.isErased());
}

TEST_F(UndoHistoryTest, ReactorsHearUndoAsModificationErasureAndUnerasure)
{
    EraseLog log;
    db->addReactor(&log);
    inGroup([&] { ObjectGuard<TestMarker>(marker, OpenMode::forWrite)->values = {9}; });
    ObjectId added;
    inGroup([&] { added = postMarker({7, 7, 0}, L"B"); });
    inGroup([&] { ObjectGuard<TestMarker>(marker, OpenMode::forWrite)->erase(); });
    // The edits themselves were reported too, so the counters start again from zero. Assigning
    // keeps the object's address, so it stays registered.
    log = {};
    history().undo(); // the erasure
    // Undoing an append is heard as an erasure, the one that log.erased counts; the undo before it
    // gave the one unerasure.
    history().undo(); // the new marker
    history().undo(); // the change
    EXPECT_EQ(log.unerased, 1);
    EXPECT_EQ(log.erased, 1);
    EXPECT_GE(log.modified, 1);
    EXPECT_TRUE(added.isErased());
    // Redo takes the group undone last first, so the change comes before the new marker.
    history().redo(); // the change
    history().redo(); // the new marker
    EXPECT_FALSE(added.isErased());
    // The log is a local variable and the database outlives it until TearDown, so it must be taken
    // off here.
    db->removeReactor(&log);
}

// An object another caller holds open is left as it is by undo; redo then
// leaves it too, and the next undo, once it is closed, gives back its state.
TEST_F(UndoHistoryTest, AnObjectHeldOpenIsLeftAloneBothWaysAndUndoneOnceClosed)
{
    inGroup([&] { ObjectGuard<TestMarker>(marker, OpenMode::forWrite)->values = {1}; });
    {
        // Held to the end of the block, so undo and redo both meet an open object. The group still
        // moves to the redo side and back; otherwise the undo after the block would find nothing
        // to take values from {1} to empty.
        ObjectGuard<TestMarker> held(marker, OpenMode::forWrite);
        history().undo();
        EXPECT_EQ(history().skippedByLastApply(), 1u);
        history().redo();
        EXPECT_EQ(held->values, std::vector<int>{1});
    }
    history().undo();
    EXPECT_EQ(history().skippedByLastApply(), 0u);
    EXPECT_TRUE(ObjectGuard<TestMarker>(marker, OpenMode::forRead)->values.empty());
}

TEST_F(UndoHistoryTest, AnotherChangeEndsRedo)
{
    inGroup([&] { ObjectGuard<TestMarker>(marker, OpenMode::forWrite)->values = {1}; });
    history().undo();
    // Shows that there was something to redo, so the failing redo below is due to the second edit.
    ASSERT_EQ(history().redoCount(), 1u);
    inGroup([&] { ObjectGuard<Line>(line, OpenMode::forWrite)->erase(); });
    EXPECT_FALSE(history().redo());
}

// Whether undo can still bring an object back into the drawing: only a
// state the open group or a group still to be undone kept of it while it
// was there. The index taken of the whole history answers as the history
// does, object by object.
TEST_F(UndoHistoryTest, OnlyAnErasureStillToBeUndoneCanBeBroughtBack)
{
    // Asks the history and a freshly taken index the same question, so each check below covers
    // both.
    const auto canBringBack = [&](ObjectId id) {
        const bool answer = history().canBringBack(id);
        EXPECT_EQ(history().bringBackIndex().canBringBack(id), answer) << "the index differs from the history";
        return answer;
    };
    EXPECT_FALSE(canBringBack(ObjectId())) << "no object";
    EXPECT_FALSE(canBringBack(marker)) << "nothing kept";
    inGroup([&] { ObjectGuard<TestMarker>(marker, OpenMode::forWrite)->erase(); });
    EXPECT_TRUE(canBringBack(marker));
    EXPECT_FALSE(canBringBack(line));
    history().undo();
    history().redo();
    EXPECT_TRUE(canBringBack(marker)) << "the erasure redone can be undone again";

    // Opened by hand rather than through inGroup, so that questions can be asked while the group
    // is still open.
    history().beginGroup(L"EDIT");
    ObjectGuard<Line>(line, OpenMode::forWrite)->erase();
    EXPECT_TRUE(canBringBack(line)) << "erased in the open group";
    const ObjectId born = postMarker({5, 5, 0}, L"B");
    ObjectGuard<TestMarker>(born, OpenMode::forWrite)->erase();
    EXPECT_FALSE(canBringBack(born)) << "made in the group, so never in the drawing before it";
    history().endGroup();

    const ObjectId unrecorded = postMarker({6, 6, 0}, L"C");
    history().suspend();
    inGroup([&] { ObjectGuard<TestMarker>(unrecorded, OpenMode::forWrite)->erase(); });
    history().resume();
    EXPECT_FALSE(canBringBack(unrecorded)) << "erased while nothing was recorded";

    // Two groups are left to undo, the marker's erasure and then the line's. A limit of 1 drops
    // the older at once, without waiting for another edit.
    UndoHistory::setGroupLimit(1);
    EXPECT_FALSE(canBringBack(marker)) << "its erasure dropped by the limit";
    EXPECT_TRUE(canBringBack(line));
    UndoHistory::setGroupLimit(50);
    history().clear();
    EXPECT_FALSE(canBringBack(line)) << "the history forgotten";
}

TEST_F(UndoHistoryTest, TheLimitKeepsTheLastGroupsAndZeroKeepsNone)
{
    UndoHistory::setGroupLimit(2);
    // Four groups append 0, 1, 2 and 3. The limit of 2 keeps the last two, so two undos take off 3
    // and 2, leave {0, 1}, and a third finds nothing.
    for (int i = 0; i < 4; ++i)
        inGroup([&] { ObjectGuard<TestMarker>(marker, OpenMode::forWrite)->values.push_back(i); });
    EXPECT_EQ(history().undoCount(), 2u);
    history().undo();
    history().undo();
    EXPECT_FALSE(history().undo());
    {
        ObjectGuard<TestMarker> m(marker, OpenMode::forRead);
        EXPECT_EQ(m->values, (std::vector<std::int32_t>{0, 1}));
    }
    UndoHistory::setGroupLimit(0);
    inGroup([&] { ObjectGuard<TestMarker>(marker, OpenMode::forWrite)->values.clear(); });
    EXPECT_EQ(history().undoCount(), 0u);
    EXPECT_EQ(history().keptBytes(), 0u);
    UndoHistory::setGroupLimit(50);
}

TEST_F(UndoHistoryTest, BackUndoesToTheMark)
{
    inGroup([&] { ObjectGuard<TestMarker>(marker, OpenMode::forWrite)->values = {1}; });
    const std::string marked = saved();
    // The mark lies between the first group and the next two. undoToMark takes back those two,
    // uses up the mark and leaves the first group, hence an undoCount of 1.
    history().addMark();
    inGroup([&] { ObjectGuard<TestMarker>(marker, OpenMode::forWrite)->values = {2}; });
    inGroup([&] { ObjectGuard<Line>(line, OpenMode::forWrite)->erase(); });
    EXPECT_EQ(history().undoToMark(), (std::vector<std::wstring>{L"EDIT", L"EDIT"}));
    EXPECT_EQ(saved(), marked);
    EXPECT_FALSE(history().hasMark());
    EXPECT_EQ(history().undoCount(), 1u);
}

TEST_F(UndoHistoryTest, ADrawingThatDoesNotRecordKeepsNothing)
{
    // Recording was never switched on for this database, so beginGroup and endGroup are accepted
    // but leave no step behind.
    Database side;
    side.undoHistory().beginGroup(L"EDIT");
    {
        ObjectGuard<BlockTableRecord> ms(side.modelSpaceId(), OpenMode::forWrite);
        auto* l = new Line(Point3d(0, 0, 0), Point3d(1, 1, 0));
        ms->appendEntity(l);
        l->close();
    }
    side.undoHistory().endGroup();
    EXPECT_EQ(side.undoHistory().undoCount(), 0u);
}

// A command that draws into model space opens it for write; what undo keeps
// for that must not grow with the space, and undo and redo still take the
// new entity out of the space and put it back in its place.
TEST_F(UndoHistoryTest, AppendingToAFullSpaceKeepsNoCopyOfItsList)
{
    const auto appendLine = [&] {
        ObjectId id;
        inGroup([&] { id = post(new Line(Point3d(0, 0, 0), Point3d(1, 1, 0))); });
        return id;
    };
    appendLine();
    const std::size_t keptForSmallSpace = history().keptBytes();
    // Recording is off while the space is filled, so the 10000 lines make no undo steps of their
    // own.
    history().setEnabled(false);
    for (int i = 0; i < 10000; ++i)
        post(new Line(Point3d(i, 0, 0), Point3d(i, 1, 0)));
    history().setEnabled(true);
    // A copy is needed, since the guard that opened the block is gone at the end of this
    // statement.
    const ObjectIdArray before = ObjectGuard<BlockTableRecord>(db->modelSpaceId(), OpenMode::forRead)->entityIds();

    const ObjectId added = appendLine();
    // The same append into a space of over 10000 entities must cost as many bytes as into the
    // nearly empty one; a kept copy of the id list would make the figure grow.
    EXPECT_EQ(history().keptBytes(), keptForSmallSpace);
    const auto shown = [&] { return ObjectGuard<BlockTableRecord>(db->modelSpaceId(), OpenMode::forRead)->entityIds(); };
    history().undo();
    EXPECT_TRUE(added.isErased());
    EXPECT_EQ(shown(), before);
    history().redo();
    // The arrays are compared in order, so redo must put the line back at the end, not merely
    // somewhere in the space.
    ObjectIdArray after = before;
    after.push_back(added);
    EXPECT_EQ(shown(), after);
}
