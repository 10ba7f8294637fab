/*
 * Checks a bridge run as a drawing object: its class record, its binary and drawing-file records,
 * its point accessors, copying and write protection. The record tests share one path: Fill gives a
 * run values that differ from the defaults, a memory filer takes its items, and a second run reads
 * them back for ExpectSameFields to compare. Some tests alter the filed items first, to stand for
 * older or newer records. Runs that are added to the fixture's database are reached through object
 * guards, while the others live on the stack or are deleted by the test.
 */
#include "BridgeTestSupport.h"

#include "host/database/Database.h"
#include "host/filer/MemoryDxfFiler.h"

#include <filesystem>
#include <memory>

namespace {

// Writing goes through dwgOutFields, so the list starts with the component's items, just as in a
// drawing. A failed write is reported but does not stop the caller, which then gets whatever was
// filed up to that point.
cad::FilerItems FiledItems(const OstrelBridge& run)
{
    cad::MemoryFiler filer(cad::FilerType::file);
    EXPECT_EQ(run.dwgOutFields(&filer), cad::Status::ok);
    return filer.takeItems();
}

// The run's own version sits after the component's version and number.
constexpr std::size_t kVersionItem = 2;

} // namespace

TEST_F(BridgeTest, RegistersItsClassRecord)
{
    const cad::RxClass* pClass = OstrelBridge::desc();
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->dxfName(), L"OSTRELBRIDGE");
    EXPECT_EQ(pClass->appName(), L"OstrelWeakCurrentDB");
    EXPECT_EQ(pClass->dwgVersion(), 29);
    EXPECT_EQ(pClass->maintenanceVersion(), 6);
    EXPECT_EQ(pClass->proxyFlags(), 1);
    EXPECT_TRUE(pClass->isDerivedFrom(OstrelComponent::desc()));
    EXPECT_TRUE(pClass->isDerivedFrom(cad::Entity::desc()));
    // create() returns a new object that the caller must free, hence the unique_ptr. The cast
    // shows that the factory makes a bridge run and not just some base object.
    std::unique_ptr<cad::RxObject> made(pClass->create());
    EXPECT_NE(OstrelBridge::cast(made.get()), nullptr);

    // The component is abstract to the host: it has no factory, and its file name stays empty, so
    // no record can be created as a bare component.
    const cad::RxClass* pBase = OstrelComponent::desc();
    ASSERT_NE(pBase, nullptr);
    EXPECT_FALSE(pBase->hasFactory());
    EXPECT_EQ(pBase->dxfName(), L"");
    EXPECT_EQ(pBase->proxyFlags(), 0);

    // Registering again is quiet.
    OstrelBridge::rxInit();
    OstrelComponent::rxInit();
    EXPECT_FALSE(printed(L"Class mismatch"));
    // The same pointer as before means that the second registration kept the existing record. Code
    // that holds on to a desc() result relies on that.
    EXPECT_EQ(OstrelBridge::desc(), pClass);
}

TEST_F(BridgeTest, NewRunFiledAndReadBackKeepsTheDefaults)
{
    const OstrelBridge fresh;
    cad::MemoryFiler filer(cad::FilerType::file);
    ASSERT_EQ(fresh.dwgOutFields(&filer), cad::Status::ok);
    filer.rewind();
    OstrelBridge read;
    // Filled before reading, so that the defaults found afterwards must have come out of the filer
    // and not from the constructor.
    Fill(read);
    ASSERT_EQ(read.dwgInFields(&filer), cad::Status::ok);
    EXPECT_TRUE(filer.atEnd());
    ExpectSameFields(read, fresh);
    // The comparison above would also pass if both runs had changed alike, so the default values
    // themselves are pinned here.
    EXPECT_EQ(read.GetWidth(), 300);
    EXPECT_EQ(read.GetThickness(), 100);
    EXPECT_EQ(read.GetSegLength(), 2000);
    EXPECT_EQ(read.GetCenterLineWidth(), 0.5);
    EXPECT_EQ(read.GetCenterLineColorIndex(), 255);
    EXPECT_EQ(read.GetFillRate(), 0.4);
    EXPECT_EQ(read.GetMaxCableCount(), 99999);
    EXPECT_TRUE(read.GetNormal().isEqualTo({0, 0, 1}));
    EXPECT_TRUE(read.GetIsDrawStartCap());
    EXPECT_TRUE(read.GetIsDrawEndCap());
}

// The record's items: the component's version and number, then the run's
// version and its 22 fields with the filer's own item kinds.
TEST_F(BridgeTest, FilesEveryFieldAsItsItemKind)
{
    using T = cad::FilerItemType;
    OstrelBridge run;
    Fill(run);
    const cad::FilerItems items = FiledItems(run);
    const std::vector<T> expected{T::uint16, T::string,  T::uint16, T::point3d, T::point3d, T::vector3d,
                                  T::real,   T::real,    T::real,   T::bool8,   T::real,    T::bool8,
                                  T::real,   T::int32,   T::string, T::string,  T::string,  T::string,
                                  T::string, T::string,  T::bool8,  T::real,    T::int32,   T::bool8,
                                  T::bool8};
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].type, expected[i]) << i;
    // The value is compared as a 64-bit unsigned number although the item's kind is uint16. The
    // filer keeps integers in the wider type, so the expected value has to be built with it.
    EXPECT_EQ(items[kVersionItem].value, cad::FilerItem::Value(std::uint64_t{2}));

    // The round trip has to work for copying as well as for saving, because both filer types go
    // through the same two methods.
    for (const cad::FilerType type : {cad::FilerType::file, cad::FilerType::copy}) {
        cad::MemoryFiler filer(type);
        ASSERT_EQ(run.dwgOutFields(&filer), cad::Status::ok);
        filer.rewind();
        OstrelBridge read;
        ASSERT_EQ(read.dwgInFields(&filer), cad::Status::ok);
        ExpectSameFields(read, run);
        EXPECT_TRUE(filer.atEnd());
    }
}

// Version 1 lacks the caps, version 0 carries no field, a newer version
// stays a proxy.
TEST_F(BridgeTest, ReadsEveryVersionOfTheRecord)
{
    OstrelBridge full;
    Fill(full);
    struct Case {
        std::uint64_t version;
        std::size_t keptItems;
        cad::Status status;
    };
    // A full record has 25 items: 3 leading ones and 22 fields. Version 1 ends before the two
    // caps, so 23 are kept. Version 0 keeps the 3 leading items, and version 3 keeps the whole
    // list.
    for (const Case& c : {Case{1, 23, cad::Status::ok}, Case{0, 3, cad::Status::ok},
                          Case{3, 25, cad::Status::makeMeProxy}}) {
        SCOPED_TRACE(c.version);
        cad::FilerItems items = FiledItems(full);
        // Changing this one item turns the current record into one of another version. The resize
        // below then cuts it to the length that such a record has.
        items[kVersionItem].value = c.version;
        items.resize(c.keptItems);
        cad::MemoryFiler filer(std::move(items), cad::FilerType::file);
        OstrelBridge read;
        EXPECT_EQ(read.dwgInFields(&filer), c.status);
        // The number belongs to the component and is read before the run's version, so it arrives
        // even when the run then answers makeMeProxy.
        EXPECT_EQ(read.GetNumber(), L"QJ-3");
        // A successful read must use up the whole record. After makeMeProxy the filer's position
        // is left open.
        EXPECT_TRUE(filer.atEnd() || c.status != cad::Status::ok);
        // Both caps stay at their default of true. For version 1 that is because the record ends
        // before them, for version 3 because the run stops at the version number.
        EXPECT_TRUE(read.GetIsDrawStartCap());
        EXPECT_TRUE(read.GetIsDrawEndCap());
        if (c.version == 1) {
            EXPECT_EQ(read.GetWidth(), 400);
            EXPECT_EQ(read.GetRemark(), L"热镀锌");
            EXPECT_EQ(read.GetMaxCableCount(), 42);
        } else {
            EXPECT_EQ(read.GetWidth(), 300);
            EXPECT_EQ(read.GetRemark(), L"");
        }
    }
}

// Fields 1 to 20 from where the filer stands: no version before them, the
// caps after them left to the caller.
TEST_F(BridgeTest, TheVersion1ReaderTakesTheFirstTwentyFieldsOnly)
{
    OstrelBridge full;
    Fill(full);
    cad::FilerItems items = FiledItems(full);
    // Drops items 0 to 2, the component's version and number and the run's version. That leaves 22
    // items, of which the reader takes 20 and leaves 2.
    items.erase(items.begin(), items.begin() + kVersionItem + 1);
    cad::MemoryFiler filer(std::move(items), cad::FilerType::file);
    OstrelBridge read;
    ASSERT_EQ(read.DwgInFieldsForVersion1(&filer), cad::Status::ok);
    EXPECT_EQ(read.GetStartPoint(), cad::Point3d(100, 200, 3000));
    EXPECT_EQ(read.GetEndPoint(), cad::Point3d(6100, 200, 3000));
    EXPECT_EQ(read.GetWidth(), 400);
    EXPECT_EQ(read.GetSegLength(), 1800);
    EXPECT_EQ(read.GetCenterLineColorIndex(), 3);
    EXPECT_EQ(read.GetName(), L"槽式桥架");
    EXPECT_EQ(read.GetRemark(), L"热镀锌");
    EXPECT_TRUE(read.GetHasCover());
    EXPECT_EQ(read.GetFillRate(), 0.5);
    EXPECT_EQ(read.GetMaxCableCount(), 42);
    EXPECT_EQ(read.GetNumber(), L"") << "the component's record is not its";
    EXPECT_TRUE(read.GetIsDrawStartCap());
    EXPECT_TRUE(read.GetIsDrawEndCap());
    ASSERT_EQ(filer.itemsLeft(), 2u);
    // Starts as true, so that the false checked below can only have come from the filer.
    bool startCap = true;
    filer.readBool(&startCap);
    EXPECT_FALSE(startCap) << "the next item is the start cap";
}

TEST_F(BridgeTest, DrawingFileFormIsItsMarkerAndVersionOnly)
{
    OstrelBridge run;
    Fill(run);
    cad::MemoryDxfFiler out;
    ASSERT_EQ(run.dxfOutFields(&out), cad::Status::ok);
    const cad::ResBuf& groups = out.groups();
    // The first marker is the host entity's, and the run's own marker and version close the list.
    // The loop below makes sure that the component adds no marker between them.
    ASSERT_EQ(groups[0].code(), 100);
    EXPECT_EQ(groups[0].asText(), L"AcDbEntity");
    EXPECT_EQ(groups[groups.size() - 2].asText(), L"OstrelBridge");
    EXPECT_EQ(groups[groups.size() - 1].code(), 70);
    EXPECT_EQ(groups[groups.size() - 1].asInt(), 2);
    for (const cad::TypedValue& group : groups)
        EXPECT_FALSE(group.isText() && group.asText() == L"OstrelComponent");

    // The groups carry no field values, so the run that reads them succeeds and still equals a
    // newly made one.
    cad::MemoryDxfFiler in(groups);
    OstrelBridge read;
    EXPECT_EQ(read.dxfInFields(&in), cad::Status::ok);
    ExpectSameFields(read, OstrelBridge());
}

// Saved as a drawing file and opened again, a run gives every field back.
TEST_F(BridgeTest, DrawingFileKeepsEveryField)
{
    auto* pRun = new OstrelBridge();
    Fill(*pRun);
    const cad::ObjectId id = add(pRun);
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bridge-" + std::to_string(::getpid()) + ".dxf");
    ASSERT_EQ(db()->saveAs(file.wstring()), cad::Status::ok);

    cad::Database reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(file.wstring()), cad::Status::ok);
    std::filesystem::remove(file);
    cad::ObjectId readId;
    // The object id belongs to the first database, so the run is found again by its handle, which
    // the saved file preserves.
    ASSERT_EQ(reopened.getObjectId(readId, false, id.handle()), cad::Status::ok);
    cad::ObjectGuard<OstrelBridge> read(readId, cad::OpenMode::forRead);
    ASSERT_EQ(read.openStatus(), cad::Status::ok);
    OstrelBridge expected;
    Fill(expected);
    ExpectSameFields(*read.object(), expected);
}

TEST_F(BridgeTest, PointAccessors)
{
    OstrelBridge run;
    // The flag decides whether z is taken too. With false, {10, 20, 30} over a start at z 500
    // gives {10, 20, 500}; with true, z becomes 30.
    run.SetStartPoint({0, 0, 500}, true);
    run.SetStartPoint({10, 20, 30}, false);
    EXPECT_TRUE(run.GetStartPoint().isEqualTo({10, 20, 500}));
    run.SetStartPoint({10, 20, 30}, true);
    EXPECT_TRUE(run.GetStartPoint().isEqualTo({10, 20, 30}));

    run.SetEndPoint({1010, 20, 80}, true);
    // From {10, 20, 30} to {1010, 20, 80} the run climbs 50 over 1000 in plan. Its length is
    // therefore the sloping one, and the centre lies at half height, z 55.
    EXPECT_DOUBLE_EQ(run.GetMinElevation(), 30);
    EXPECT_DOUBLE_EQ(run.GetLength(), std::hypot(1000.0, 50.0));
    EXPECT_TRUE(run.GetCenterPoint().isEqualTo({510, 20, 55}));
    run.SetConstElevation(7);
    EXPECT_EQ(run.GetStartElevation(), 7);
    EXPECT_EQ(run.GetEndElevation(), 7);
    run.SetStartElevation(1);
    run.SetEndElevation(2);
    EXPECT_TRUE(run.GetEndPoint().isEqualTo({1010, 20, 2}));

    const cad::Point3d end = run.GetEndPoint();
    // A point within the tolerance of the end answers the start: 1e-6 off still counts as the end,
    // 1e-3 off does not. A point that matches neither end answers the end.
    EXPECT_TRUE(run.GetTheotherPoint(end + cad::Vector3d(1e-6, 0, 0)).isEqualTo(run.GetStartPoint()));
    EXPECT_TRUE(run.GetTheotherPoint(end + cad::Vector3d(1e-3, 0, 0)).isEqualTo(end));
    EXPECT_EQ(run.GetTheotherPointPtr(run.GetEndPointPtr()), run.GetStartPointPtr());
    EXPECT_EQ(run.GetTheotherPointPtr(run.GetStartPointPtr()), run.GetEndPointPtr());
    // The pointer form goes by address. A copy with the end's coordinates is not recognised as the
    // end, so the fallback, the end itself, is returned.
    const cad::Point3d copyOfEnd = end;
    EXPECT_EQ(run.GetTheotherPointPtr(&copyOfEnd), run.GetEndPointPtr());

    // The pointer leads straight into the run's own field, so a write through it changes the run
    // without going through a setter.
    run.GetEndPointPtr()->y = 99;
    EXPECT_EQ(run.GetEndPoint().y, 99);
}

TEST_F(BridgeTest, MovingEndsByPlanPosition)
{
    OstrelBridge run;
    run.SetStartPoint({0, 0, 100}, true);
    run.SetEndPoint({1000, 0, 200}, true);
    run.MoveClosestVert({500, 300}, {1200, 0, 0}); // a tie moves the end
    EXPECT_TRUE(run.GetEndPoint().isEqualTo({1200, 0, 0}));
    // {10, 0} is 10 away from the start and 1190 from the end, so the start moves and takes the
    // new z as well.
    run.MoveClosestVert({10, 0}, {-50, 0, 9});
    EXPECT_TRUE(run.GetStartPoint().isEqualTo({-50, 0, 9}));

    run.MoveOtherVert({-50, 0}, {1300, 5, 77}); // the start's plan position, whatever its z
    EXPECT_TRUE(run.GetEndPoint().isEqualTo({1300, 5, 77}));
    // The given point is 0.00005 off the end in y and still counts as the end, so the start is the
    // one to move.
    run.MoveOtherVert({1300, 5.00005}, {-60, 0, 1});
    EXPECT_TRUE(run.GetStartPoint().isEqualTo({-60, 0, 1}));
    // A point that matches neither end moves nothing.
    run.MoveOtherVert({400, 400}, {0, 0, 0});
    EXPECT_TRUE(run.GetStartPoint().isEqualTo({-60, 0, 1}));
    EXPECT_TRUE(run.GetEndPoint().isEqualTo({1300, 5, 77}));

    // The normal is kept as given, not brought to unit length.
    run.SetNormal({0, 0, 5});
    EXPECT_TRUE(run.GetNormal().isEqualTo({0, 0, 5}));
}

// Swapping exchanges the points only: a hidden start cap then lies at the
// former end.
TEST_F(BridgeTest, SwapKeepsTheCapsByName)
{
    OstrelBridge* pRun = NewRun({0, 0, 0}, {6000, 0, 0});
    pRun->SetIsDrawStartCap(false);
    pRun->SwapStartAndEnd();
    EXPECT_TRUE(pRun->GetStartPoint().isEqualTo({6000, 0, 0}));
    EXPECT_FALSE(pRun->GetIsDrawStartCap());
    const TrayDrawRecorder drawn = Draw(*pRun, cad::RegenType::standardDisplay);
    // One cap is hidden, which leaves three lines. None of them may have both its points at x =
    // 6000, where the start now is.
    ASSERT_EQ(drawn.polylines.size(), 3u);
    for (const auto& line : drawn.polylines)
        EXPECT_FALSE(std::abs(line.points[0].x - 6000) < 1e-9 && std::abs(line.points[1].x - 6000) < 1e-9);
    // This run was not added to a database, so the test has to free it.
    delete pRun;
}

TEST_F(BridgeTest, AssignmentCopiesTheRunNotTheEntity)
{
    OstrelBridge source;
    Fill(source);
    source.setColorIndex(5);
    OstrelBridge target;
    target.setColorIndex(2);
    target = source;
    ExpectSameFields(target, source);
    // The colour belongs to the entity part, which assignment leaves alone: the target keeps 2 and
    // does not take the source's 5.
    EXPECT_EQ(target.colorIndex(), 2);

    OstrelBridge& self = target;
    target = self;
    ExpectSameFields(target, source);
}

// Setters need write access; a closed run keeps its fields.
TEST_F(BridgeTest, SettersNeedWriteAccess)
{
    const cad::ObjectId id = add(NewRun({0, 0, 0}, {1000, 0, 0}));
    {
        // The setters are called on a run opened for reading and must have no effect. The inner
        // block closes this guard before the run is opened again for writing.
        cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forRead);
        run->SetWidth(999);
        run->SetName(L"x");
        run->SetStartPoint({5, 5, 5}, true);
        EXPECT_EQ(run->GetWidth(), 300);
        EXPECT_EQ(run->GetName(), L"");
        EXPECT_TRUE(run->GetStartPoint().isEqualTo({0, 0, 0}));
    }
    cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forWrite);
    run->SetWidth(999);
    EXPECT_EQ(run->GetWidth(), 999);
}
