// Host -> file -> host: every object kind comes back with every field, as
// the binary filer sees them (ids compared by handle).
#include "DxfTestMarker.h"
#include "DxfTestSupport.h"

#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Dictionary.h"
#include "host/database/DimStyleTable.h"
#include "host/database/DimStyleTableRecord.h"
#include "host/database/Group.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/Layout.h"
#include "host/database/LinetypeTable.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/ProxyEntity.h"
#include "host/database/ProxyObject.h"
#include "host/database/RegAppTable.h"
#include "host/database/RegAppTableRecord.h"
#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/UcsTable.h"
#include "host/database/UcsTableRecord.h"
#include "host/database/ViewTable.h"
#include "host/database/ViewTableRecord.h"
#include "host/database/ViewportTable.h"
#include "host/database/ViewportTableRecord.h"
#include "host/database/Xrecord.h"
#include "host/filer/MemoryFiler.h"

#include <cmath>
#include <sstream>

using namespace cad;
namespace fs = std::filesystem;

namespace {

// Files a finished record in its table and returns the new id. The caller must have set every
// other field first, since the record is closed here and its pointer is not for use afterwards. A
// failed add is reported by EXPECT without stopping, so the id returned may then be null. The
// message narrows the name character by character, which leaves only ASCII names readable in it.
template <class Table, class Record> ObjectId addRecord(ObjectId tableId, Record* record, const std::wstring& name)
{
    ObjectGuard<Table> table(tableId, OpenMode::forWrite);
    record->setName(name);
    ObjectId id;
    EXPECT_EQ(table->add(id, record), Status::ok) << std::string(name.begin(), name.end());
    record->close();
    return id;
}

// The fields an object files, ids replaced by their handles.
std::string fieldsOf(const DbObject* obj)
{
    // The object files itself into memory just as it would for a copy, and the items are then
    // flattened to one string. Two objects from different databases can so be compared with a
    // single EXPECT_EQ, and a mismatch prints both field lists.
    MemoryFiler filer(FilerType::copy, obj->database());
    obj->dwgOutFields(&filer);
    std::ostringstream out;
    for (const FilerItem& item : filer.items()) {
        // The type name in front of the value keeps fields apart that print alike, such as the
        // number 1 filed under two integer types.
        out << filerItemTypeName(item.type) << ':';
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // An id belongs to one database, so the ids of an object and its copy differ even
                // when both are right. The handle is what the file carries, and it is the same on
                // both sides.
                if constexpr (std::is_same_v<T, ObjectId>)
                    out << "#" << v.handle().toAscii();
                else if constexpr (std::is_same_v<T, Point3d>)
                    out << v.x << ',' << v.y << ',' << v.z;
                else if constexpr (std::is_same_v<T, std::wstring>)
                    out << std::string(v.begin(), v.end());
                else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>)
                    out << v.size() << "bytes";
                else
                    out << v;
            },
            item.value);
        out << ' ';
    }
    return out.str();
}

} // namespace

// Fixture for comparing a drawing with what its file gives back. A test fills db, saveAndRead
// writes it under folder and reads it into a second database, and the two are matched by handle,
// because ids do not carry over. GoogleTest makes a new fixture for each test, so no test sees the
// objects of another.
class DxfRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The marker class is set up before any test makes or reads one. This runs once per test,
        // so rxInit has to stand being called repeatedly in one process.
        DxfTestMarker::rxInit();
        folder = dxftest::scratchDir("roundtrip");
        setWorkingDatabase(&db);
    }
    void TearDown() override
    {
        // db is a member and is destroyed only after TearDown, so the global pointer is cleared
        // while the database still exists.
        setWorkingDatabase(nullptr);
        // The version is static and outlives the fixture. A test that raises it can leave early
        // through a failed ASSERT, and without this reset the tests after it would write the wrong
        // version.
        DxfTestMarker::writtenVersion = DxfTestMarker::kVersion;
        fs::remove_all(folder);
    }

    // Appends an entity to a block, or to model space when blockId is null, and closes it. To
    // change the entity afterwards, open it again through the returned id.
    ObjectId post(Entity* e, ObjectId blockId = ObjectId())
    {
        ObjectGuard<BlockTableRecord> block(blockId.isNull() ? db.modelSpaceId() : blockId, OpenMode::forWrite);
        ObjectId id;
        EXPECT_EQ(block->appendEntity(id, e), Status::ok);
        e->close();
        return id;
    }

    // Saves db, reads the file into a new database.
    std::unique_ptr<Database> saveAndRead(const std::string& name = "round.dxf")
    {
        const fs::path path = folder / name;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void. After a failed save or read the caller therefore still gets a database,
        // possibly an empty one.
        EXPECT_EQ(db.saveAs(dxftest::wide(path)), Status::ok) << std::string(db.fileErrorMessage().begin(), db.fileErrorMessage().end());
        auto back = std::make_unique<Database>(false, true);
        EXPECT_EQ(back->readDwgFile(dxftest::wide(path)), Status::ok);
        return back;
    }

    void buildEveryKind();

    Database db;
    fs::path folder;
};

// Fills db in order of reference: the linetype comes before the layer that uses it, the layers and
// the block before the marker that links to them, and the marker before the group that holds it.
// Moving a step up can leave it without the id it needs.
void DxfRoundTripTest::buildEveryKind()
{
    auto* linetype = new LinetypeTableRecord();
    linetype->setComments(L"dash text __ TX __");
    linetype->setPatternLength(1.0 / 3.0);
    linetype->setIsScaledToFit(true);
    // The setters below address dashes 0 to 2, so the count of three has to be there first.
    linetype->setNumDashes(3);
    linetype->setDashLengthAt(0, 0.5);
    linetype->setDashLengthAt(1, -0.25);
    // Dash 1 carries a text and dash 2 a shape number, so both kinds of embedded element are
    // filed. Each takes its style from the current text style.
    linetype->setTextAt(1, L"电缆");
    linetype->setShapeStyleAt(1, db.textstyle());
    linetype->setShapeOffsetAt(1, Vector2d(0.1, -0.05));
    linetype->setShapeScaleAt(1, 0.7);
    linetype->setShapeRotationAt(1, 0.3);
    linetype->setShapeIsUcsOrientedAt(1, true);
    linetype->setShapeNumberAt(2, 132);
    linetype->setShapeStyleAt(2, db.textstyle());
    const ObjectId linetypeId = addRecord<LinetypeTable>(db.linetypeTableId(), linetype, L"DASHTEXT");

    auto* layer = new LayerTableRecord();
    layer->setColor(Color::fromRgb(10, 20, 30));
    layer->setIsOff(true);
    layer->setIsFrozen(true);
    layer->setIsLocked(true);
    layer->setIsPlottable(false);
    layer->setIsHidden(true);
    layer->setLinetypeObjectId(linetypeId);
    layer->setLineWeight(LineWeight::w035);
    // The caret and \U+ are themselves escape marks in DXF text. Here they are plain characters
    // and have to come back as such, next to characters outside ASCII.
    layer->setDescription(L"弱电 ^ \\U+ 说明");
    addRecord<LayerTable>(db.layerTableId(), layer, L"弱电层");
    auto* blue = new LayerTableRecord();
    blue->setColorIndex(5);
    blue->setLinetypeObjectId(db.celtype());
    const ObjectId blueId = addRecord<LayerTable>(db.layerTableId(), blue, L"Blue");

    auto* style = new TextStyleTableRecord();
    style->setFileName(L"simsun.ttc");
    style->setBigFontFileName(L"gbcbig.shx");
    style->setFont(L"宋体", true, false, 134, 2);
    style->setTextSize(2.5);
    style->setXScale(0.7);
    style->setObliquingAngle(0.2);
    style->setPriorSize(3.5);
    style->setIsVertical(true);
    style->setFlagBits(2);
    addRecord<TextStyleTable>(db.textStyleTableId(), style, L"宋体");

    auto* dimStyle = new DimStyleTableRecord();
    // Each value must suit its group code: 40 takes a real, 3 a text, 77 an integer and 340 a
    // reference to another object.
    dimStyle->setDimVar(TypedValue(40, 100.0));
    dimStyle->setDimVar(TypedValue(3, L"<>mm"));
    dimStyle->setDimVar(TypedValue(77, 1));
    dimStyle->setDimVar(TypedValue(340, db.textstyle()));
    addRecord<DimStyleTable>(db.dimStyleTableId(), dimStyle, L"WCS");

    auto* view = new ViewTableRecord();
    view->setCenterPoint(Point2d(10.5, 20.25));
    view->setHeight(123.0);
    view->setWidth(1.0 / 7.0);
    view->setTarget(Point3d(1, 2, 3));
    // A unit vector: 0.25 + 0.25 + 0.5 = 1.
    view->setViewDirection(Vector3d(0.5, 0.5, std::sqrt(0.5)));
    view->setViewTwist(0.1);
    view->setLensLength(35);
    view->setFrontClipDistance(1);
    view->setBackClipDistance(-1);
    view->setPerspectiveEnabled(true);
    view->setBackClipEnabled(true);
    view->setRenderMode(RenderMode::hiddenLine);
    view->setIsPaperspaceView(true);
    addRecord<ViewTable>(db.viewTableId(), view, L"V1");

    auto* vport = new ViewportTableRecord();
    vport->setHeight(297.0);
    vport->setWidth(420.1);
    vport->setLowerLeftCorner(Point2d(0, 0.5));
    vport->setUpperRightCorner(Point2d(0.5, 1));
    vport->setGridEnabled(true);
    vport->setCircleSides(500);
    addRecord<ViewportTable>(db.viewportTableId(), vport, L"Split");

    auto* ucs = new UcsTableRecord();
    ucs->setOrigin(Point3d(1, 2, 3));
    // The axes are perpendicular unit vectors, a quarter turn about Z: (0, 1, 0) x (-1, 0, 0) =
    // (0, 0, 1).
    ucs->setXAxis(Vector3d(0, 1, 0));
    ucs->setYAxis(Vector3d(-1, 0, 0));
    addRecord<UcsTable>(db.ucsTableId(), ucs, L"Turned");
    addRecord<RegAppTable>(db.regAppTableId(), new RegAppTableRecord(), L"WCS_APP");

    auto* block = new BlockTableRecord();
    block->setOrigin(Point3d(5, 6, 7));
    block->setComments(L"设备 symbol");
    block->setExplodable(false);
    block->setBlockScaling(1);
    block->setBlockInsertUnits(4);
    block->setPreviewIcon(ByteArray(300, 0x5A));
    const ObjectId blockId = addRecord<BlockTable>(db.blockTableId(), block, L"设备");

    // Every entity class of the host, as made new, and custom entities.
    for (RxClass* cls : RxClass::allClasses()) {
        // create needs a factory, and post calls through the pointer without a check, so the class
        // must really derive from Entity. Going through the registered classes brings a newly
        // added entity class into the test without a change here.
        if (!cls->isHostClass() || !cls->hasFactory() || !cls->isDerivedFrom(Entity::desc()) ||
            cls->isDerivedFrom(ProxyEntity::desc()))
            continue;
        // Owned sub-entities (vertices, attributes) come only with their owners.
        if (cls->dxfName() == L"ATTRIB" || cls->dxfName() == L"VERTEX" || cls->dxfName() == L"SEQEND")
            continue;
        post(Entity::cast(cls->create()), blockId);
    }
    auto* marker = new DxfTestMarker();
    marker->position = Point3d(1.0 / 3.0, -2.5, 1e-17);
    // In doubles this sum is 0.30000000000000004, not 0.3.
    marker->size = 0.1 + 0.2;
    // A DXF value takes one line, so the tab and the line feed can only travel escaped. The
    // literal \U+0041 must not turn into an A, and the blank at the end must not be trimmed.
    marker->label = L"标记 \"x\"\t\n \\U+0041 ^ ";
    marker->bytes = {0, 1, 2, 254, 255};
    marker->link = blueId;
    marker->softLink = blockId;
    marker->setLayer(blueId);
    marker->setLinetypeScale(2.0);
    const ObjectId markerId = post(marker);

    // post has closed the marker, so it is opened again by id to attach its data.
    ObjectGuard<Entity> withData(markerId, OpenMode::forWrite);
    // Group 1001 names the application the data belongs to, registered above as WCS_APP. The 1002
    // braces have to balance.
    ResBuf xdata{TypedValue(1001, L"WCS_APP"), TypedValue(1000, L"值"), TypedValue(1002, L"{"), TypedValue(1070, 7),
                 TypedValue(1071, 123456), TypedValue(1040, 0.1), TypedValue(1010, Point3d(1, 2, 3)),
                 TypedValue(1005, L"1F"), TypedValue(1004, ByteArray{1, 2, 3}), TypedValue(1002, L"}")};
    EXPECT_EQ(withData->setXData(xdata), Status::ok);
    EXPECT_EQ(withData->createExtensionDictionary(), Status::ok);
    const ObjectId extDict = withData->extensionDictionary();
    withData.close();
    ObjectGuard<Dictionary> ext(extDict, OpenMode::forWrite);
    auto* xrec = new Xrecord();
    // The 160 value, 2 to the 40th or 1099511627776, does not fit 32 bits. The references include
    // a null one under 360, and the points come with three coordinates under 10 and two under 11.
    xrec->setFromRbChain(ResBuf{TypedValue(1, L"文字"), TypedValue(10, Point3d(1, 2, 3)), TypedValue(40, 1.0 / 3.0),
                                TypedValue(70, 5), TypedValue(90, -7), TypedValue(160, std::int64_t{1} << 40),
                                TypedValue(290, 1), TypedValue(310, ByteArray{9, 8}), TypedValue(330, blueId),
                                TypedValue(340, blockId), TypedValue(360, ObjectId()), TypedValue(11, Point2d(4, 5))});
    ext->setAt(L"WCS_DATA", xrec);
    xrec->close();
    ext->setTreatElementsAsHard(true);
    ext.close();

    ObjectGuard<Dictionary> groups(db.groupDictionaryId(), OpenMode::forWrite);
    auto* named = new Group(L"成组", false);
    groups->setAt(L"G1", named);
    named->append(markerId);
    named->close();
    auto* anonymous = new Group(L"", true);
    groups->setAt(L"*", anonymous);
    anonymous->setAnonymous();
    anonymous->close();
    groups.close();

    ObjectGuard<Dictionary> layouts(db.layoutDictionaryId(), OpenMode::forWrite);
    // Layout1 is not made here; a default-constructed Database already has it.
    ObjectGuard<Layout> layout(layouts->getAt(L"Layout1"), OpenMode::forWrite);
    layouts.close();
    layout->setPlotCfgName(L"DWG To PDF.pc3");
    layout->setCanonicalMediaName(L"ISO_A3");
    layout->setCurrentStyleSheet(L"monochrome.ctb");
    layout->setPlotType(PlotSettings::PlotType::window);
    layout->setPlotRotation(PlotSettings::PlotRotation::deg90);
    layout->setPlotCentered(true);
    layout->setUseStandardScale(true);
    layout->setStdScaleType(3);
    layout->setCustomPrintScale(1, 100);
    layout->setPlotWindowArea(1, 2, 300, 200);
    layout->setPlotOrigin(Point2d(5, 6));
    layout->setPlotPaperMargins(1, 2, 3, 4);
    layout->setScaleLineweights(true);
    layout->setPlotViewportBorders(true);
    // V1 is the view record added above.
    layout->setPlotViewName(L"V1");
    layout->setPlotSettingsName(L"A3 setup");
    layout->setLimits(Point2d(-1, -2), Point2d(400, 300));
    layout->setTabOrder(3);
    layout.close();

    ProxyData data;
    data.className = L"AcDbSomething";
    data.dxfName = L"SOMETHING";
    data.appName = L"Other";
    data.proxyFlags = 3;
    // The record is kept as plain groups, with no class here to interpret them. The reference
    // under 340 still has to lead to the same layer in the copy.
    data.dxfGroups = ResBuf{TypedValue(100, L"AcDbSomething"), TypedValue(90, 12), TypedValue(1, L"kept"),
                            TypedValue(340, blueId)};
    ObjectGuard<Dictionary> nod(db.namedObjectsDictionaryId(), OpenMode::forWrite);
    nod->setAt(L"SOMETHING_DICT", new ProxyObject(data));
    nod.close();
}

TEST_F(DxfRoundTripTest, EveryObjectKindComesBackWithEveryField)
{
    buildEveryKind();
    const auto back = saveAndRead();
    std::size_t compared = 0;
    for (const ObjectId& id : db.allObjectIds()) {
        const DbObject* original = id.object();
        // An erased object is not expected in the file, so it has no counterpart to look for.
        if (id.isEffectivelyErased())
            continue;
        const ObjectId copyId = back->idOf(id.handle());
        // Fatal, because the copy is dereferenced right below.
        ASSERT_FALSE(copyId.isNull()) << original->isA()->name().c_str() << " " << id.handle().toAscii() << " is lost";
        const DbObject* copy = copyId.object();
        EXPECT_EQ(copy->isA(), original->isA()) << id.handle().toAscii();
        EXPECT_EQ(fieldsOf(copy), fieldsOf(original))
            << std::string(original->isA()->name().begin(), original->isA()->name().end()) << " " << id.handle().toAscii();
        ++compared;
    }
    // Keeps the test from passing when the loop has compared little or nothing.
    EXPECT_GT(compared, 50u);
    // Nothing above sets the units of db itself, only those of the block, so 4 is what a new
    // drawing is expected to hold.
    for (auto [name, value] : {std::pair{L"$INSUNITS", 4}})
        EXPECT_EQ(back->insunits(), value) << name;
}

TEST_F(DxfRoundTripTest, HeaderVariablesComeBackAndUnknownOnesAreKept)
{
    db.setInsbase(Point3d(1.0 / 3.0, 2, 3));
    db.setLtscale(2.5);
    db.setTilemode(false);
    db.setInsunits(6);
    db.setLunits(4);
    db.setPdmode(35);
    db.setOtherHeaderVar(L"$FUTUREVAR", ResBuf{TypedValue(1, L"未来"), TypedValue(40, 0.5)});
    const auto back = saveAndRead();
    // Compared exactly: a double such as 1.0 / 3.0 survives decimal text only if up to 17
    // significant digits are written.
    EXPECT_EQ(back->insbase().x, 1.0 / 3.0);
    EXPECT_EQ(back->ltscale(), 2.5);
    EXPECT_FALSE(back->tilemode());
    EXPECT_EQ(back->insunits(), 6);
    EXPECT_EQ(back->lunits(), 4);
    EXPECT_EQ(back->pdmode(), 35);
    // The current layer is an id of db, so it is first translated through its handle into the id
    // the copy uses.
    EXPECT_EQ(back->clayer(), back->idOf(db.clayer().handle()));
    EXPECT_EQ(back->otherHeaderVars().at(L"$FUTUREVAR"), (ResBuf{TypedValue(1, L"未来"), TypedValue(40, 0.5)}));
}

TEST_F(DxfRoundTripTest, NewerCustomRecordStaysAProxyAndIsWrittenBackUnchanged)
{
    auto* marker = new DxfTestMarker();
    marker->label = L"from a newer module";
    // A DXF binary chunk holds at most 127 bytes, so 500 bytes have to be split over several
    // groups and joined again.
    marker->bytes = ByteArray(500, 7);
    // Has to be set before the save, which files the record under this version; the reader then
    // meets a version it does not take.
    DxfTestMarker::writtenVersion = 3;
    const Handle handle = db.objectCount() ? post(marker).handle() : Handle();
    const auto first = saveAndRead("newer.dxf");
    ObjectGuard<ProxyEntity> proxy(first->idOf(handle), OpenMode::forRead);
    ASSERT_EQ(proxy.openStatus(), Status::ok) << "a reader answering makeMeProxy leaves a proxy";
    EXPECT_EQ(proxy->originalClassName(), L"DxfTestMarker");
    EXPECT_FALSE(proxy->proxyData().fields.empty());
    proxy.close();
    const fs::path again = folder / "again.dxf";
    ASSERT_EQ(first->saveAs(dxftest::wide(again)), Status::ok);
    Database second(false, true);
    ASSERT_EQ(second.readDwgFile(dxftest::wide(again)), Status::ok);
    const fs::path third = folder / "third.dxf";
    ASSERT_EQ(second.saveAs(dxftest::wide(third)), Status::ok);
    // Both files were written from a proxy, so equal bytes show that reading and saving one
    // changes nothing. EXPECT_TRUE keeps a failure from printing two whole files.
    EXPECT_TRUE(dxftest::readFile(again) == dxftest::readFile(third));

    // Once the module reads the version, the object is its class again.
    DxfTestMarker::writtenVersion = DxfTestMarker::kVersion;
    const std::string text = dxftest::readFile(again);
    // Group 71 with value 3, as the writer lays it out. find takes the first match in the whole
    // file, so no earlier record may hold the same pair.
    const std::string::size_type at = text.find("\r\n 71\r\n3\r\n");
    ASSERT_NE(at, std::string::npos) << "the version is the first uint16 field";
    std::string current = text;
    // The pattern is 10 characters long: two for each of the three line ends, three for the padded
    // code and one for the value. Only the digit changes, from 3 to 2.
    current.replace(at, 10, "\r\n 71\r\n2\r\n");
    dxftest::writeFile(folder / "current.dxf", current);
    Database restored(false, true);
    ASSERT_EQ(restored.readDwgFile(dxftest::wide(folder / "current.dxf")), Status::ok);
    // Opening it as DxfTestMarker succeeds only if the reader made the real class, and the label
    // and bytes then show that the proxy lost nothing on the way.
    ObjectGuard<DxfTestMarker> read(restored.idOf(handle), OpenMode::forRead);
    ASSERT_EQ(read.openStatus(), Status::ok);
    EXPECT_EQ(read->label, L"from a newer module");
    EXPECT_EQ(read->bytes, ByteArray(500, 7));
}
