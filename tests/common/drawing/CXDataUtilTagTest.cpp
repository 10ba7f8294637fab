/*
 * Checks the tags that CXDataUtil keeps in an object's extended data, and the value lists it
 * builds, reads and prints. XDataTagTest adds one line to a fresh drawing, then writes, reads and
 * deletes tags on it, either on an entity held open in a guard or by object id. XDataListTest
 * works on ResBuf lists, in memory or stored on an entity. The by-id calls depend on who else
 * holds the object open and on the document lock, so the scope of each guard and the place of each
 * unlock() matter.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CXDataUtil.h"

#include "host/base/ResBufCursor.h"
#include "host/database/LayerTable.h"
#include "host/database/RegAppTable.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>

using cad::Point3d;
using cad::ResBuf;
using cad::TypedValue;

namespace {

const wchar_t* const kApp = L"OSTREL_TAG";

// What the single-value readers make of an entity's block of the application.
struct Readings {
    bool hasText;
    bool hasInt;
    // Can be true together with hasInt: a handle is stored as two 1071 items, and GetInt answers
    // for such a block too.
    bool hasHandle;

    bool operator==(const Readings&) const = default;
};

Readings Read(const cad::Entity* entity)
{
    std::wstring text;
    int number = 0;
    cad::Handle handle;
    // Only the success flags are kept. The values read are dropped, so this tells which readers
    // answer, not what they returned.
    return {CXDataUtil::GetString(entity, kApp, text), CXDataUtil::GetInt(entity, kApp, number),
            CXDataUtil::GetEntityHandle(entity, kApp, handle)};
}

} // namespace

class XDataTagTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // Must run first: it creates the document that add() reaches through db().
        DrawingTest::SetUp();
        lineId_ = add(new cad::Line(Point3d(0, 0, 0), Point3d(1, 0, 0)));
    }
    // The line open for write for the length of a test step.
    std::unique_ptr<cad::ObjectGuard<cad::Entity>> open(cad::OpenMode mode = cad::OpenMode::forWrite) const
    {
        // The line stays open until the returned pointer goes out of scope, so by-id calls made
        // meanwhile meet an object that is already open.
        return std::make_unique<cad::ObjectGuard<cad::Entity>>(lineId_, mode);
    }
    static std::size_t records(cad::Database* database)
    {
        // Tests compare this count before and after, so they need not know how many names a new
        // drawing starts with.
        return cad::RegAppTable::cast(database->regAppTableId().object())->recordIds().size();
    }

    // Closed again once SetUp ends, so each test can open it in the mode it needs.
    cad::ObjectId lineId_;
};

TEST_F(XDataTagTest, EachTagHasItsLayoutAndOnlyItsReaderAnswers)
{
    struct Case {
        const char* name;
        std::function<void(cad::Entity*)> set;
        // The whole list expected from xData(), application name included; empty when the
        // application has no block.
        ResBuf block;
        Readings readings;
    };
    // In the handle case 0x380000001 splits into the low word 0x80000001, which is -2147483647 as
    // a signed 32-bit value, and the high word 3.
    const Case cases[] = {
        {"text", [](cad::Entity* e) { CXDataUtil::SetString(e, kApp, L"ABC"); },
         ResBuf{TypedValue(1001, kApp), TypedValue(1000, L"ABC")}, {true, false, false}},
        {"integer", [](cad::Entity* e) { CXDataUtil::SetInt(e, kApp, -7); },
         ResBuf{TypedValue(1001, kApp), TypedValue(1071, -7)}, {false, true, false}},
        // A handle above 2^32: low word first, each word a signed 32-bit value.
        {"handle", [](cad::Entity* e) { CXDataUtil::SetEntityHandle(e, kApp, cad::Handle(0x00000003'80000001ULL)); },
         ResBuf{TypedValue(1001, kApp), TypedValue(1071, std::int32_t(0x80000001u)), TypedValue(1071, 3)},
         {false, true, true}},
        {"deletion", [](cad::Entity* e) { CXDataUtil::Delete(e, kApp); }, ResBuf{}, {false, false, false}},
    };
    for (const Case& c : cases) {
        // Opened anew on each pass; the guard of the pass before has closed the line by then.
        auto line = open();
        // This also gives the deletion case something to remove.
        CXDataUtil::SetString(line->object(), kApp, L"earlier"); // every setter replaces the block
        c.set(line->object());
        EXPECT_EQ((*line)->xData(kApp), c.block) << c.name;
        EXPECT_EQ(Read(line->object()), c.readings) << c.name;
        // Only the deletion case has an empty block, so only there is HasXData expected to be
        // false.
        EXPECT_EQ(CXDataUtil::HasXData(line->object(), kApp), !c.block.empty()) << c.name;
    }
}

TEST_F(XDataTagTest, HandlesComeBackWhole)
{
    auto line = open();
    // Both words have their top bit set: as signed values the low word is -2 and the high word -1.
    // The reader has to join them as bit patterns to get the handle back.
    const cad::Handle big(0xFFFFFFFF'FFFFFFFEULL);
    CXDataUtil::SetEntityHandle(line->object(), kApp, big);
    cad::Handle read;
    ASSERT_TRUE(CXDataUtil::GetEntityHandle(line->object(), kApp, read));
    EXPECT_EQ(read, big);
    EXPECT_TRUE(CXDataUtil::HasEntityHandle(line->object(), kApp, big));
    // Same low word, but a high word of zero: comparing the low words alone would wrongly match.
    EXPECT_FALSE(CXDataUtil::HasEntityHandle(line->object(), kApp, cad::Handle(0xFFFFFFFEULL)));
    EXPECT_TRUE(CXDataUtil::HasEntityHandle(line->object(), kApp, {cad::Handle(1), big}));
    // Spelled out as a vector so that the overload taking several handles is called.
    EXPECT_FALSE(CXDataUtil::HasEntityHandle(line->object(), kApp, std::vector<cad::Handle>{cad::Handle(1)}));

    // An integer tag, or a handle tag missing its high word, holds no handle;
    // the output is left alone.
    CXDataUtil::SetInt(line->object(), kApp, 7);
    // Neither zero nor the stored 7, so an output left alone can be told from one that was cleared
    // or overwritten.
    read = cad::Handle(0x55);
    EXPECT_FALSE(CXDataUtil::GetEntityHandle(line->object(), kApp, read));
    EXPECT_EQ(read, cad::Handle(0x55));
    // Equal to the stored integer, so a match would mean that a lone word was taken for a handle.
    EXPECT_FALSE(CXDataUtil::HasEntityHandle(line->object(), kApp, cad::Handle(7)));
    EXPECT_FALSE(CXDataUtil::HasEntityHandle(line->object(), kApp, {cad::Handle(7)}));
}

TEST_F(XDataTagTest, ReplacingAndDeletingTouchOnlyTheirApplication)
{
    auto line = open();
    CXDataUtil::SetInt(line->object(), kApp, 7);
    CXDataUtil::SetString(line->object(), kApp, L"text");
    int number = 0;
    std::wstring text;
    // The text replaced the integer instead of joining it, although both were written under the
    // same application.
    EXPECT_FALSE(CXDataUtil::GetInt(line->object(), kApp, number));
    EXPECT_TRUE(CXDataUtil::GetString(line->object(), kApp, text));
    EXPECT_EQ(text, L"text");

    // A second application on the same entity, whose block must outlive the deletion of the first.
    CXDataUtil::SetInt(line->object(), L"OTHER", 9);
    CXDataUtil::Delete(line->object(), kApp);
    EXPECT_FALSE(CXDataUtil::HasXData(line->object(), kApp));
    EXPECT_TRUE(CXDataUtil::HasInt(line->object(), L"OTHER", 9));
    // HasInt compares the value; finding an integer is not enough.
    EXPECT_FALSE(CXDataUtil::HasInt(line->object(), L"OTHER", 8));
}

TEST_F(XDataTagTest, RegisteringAddsOneRecordAndSaysWhenItCannot)
{
    const std::size_t before = records(db());
    EXPECT_TRUE(CXDataUtil::RegApp(db(), L"NEW_APP"));
    // Finding the name already registered counts as success, though no record is added.
    EXPECT_TRUE(CXDataUtil::RegApp(db(), L"new_app")); // names ignore case
    EXPECT_EQ(records(db()), before + 1);

    EXPECT_FALSE(CXDataUtil::RegApp(db(), L"BAD<NAME"));  // no valid record name
    EXPECT_FALSE(CXDataUtil::RegApp(nullptr, L"APP"));
    // SetUp locked the document once, so a single unlock releases it. This step comes last because
    // registering fails from here on.
    unlock(); // the table no longer opens for write
    EXPECT_FALSE(CXDataUtil::RegApp(db(), L"LATE_APP"));
    // Still one more than at the start, so none of the refused names left a record behind.
    EXPECT_EQ(records(db()), before + 1);
}

TEST_F(XDataTagTest, ByIdWritersOpenForWriteAndReadersForRead)
{
    CXDataUtil::SetString(lineId_, kApp, L"v1");
    CXDataUtil::SetInt(lineId_, L"NUMBER", 5);
    CXDataUtil::SetEntityHandle(lineId_, L"LINK", cad::Handle(0x2F));
    // The line can be opened for write again, which shows that each by-id writer closed it.
    EXPECT_TRUE(isClosed(lineId_));

    // Reads two applications through both the Get and the Has calls. The locals are new on each
    // call, so a value from an earlier call cannot make a later one pass.
    const auto readAll = [this] {
        std::wstring text;
        int number = 0;
        return CXDataUtil::GetString(lineId_, kApp, text) && text == L"v1" &&
               CXDataUtil::HasString(lineId_, kApp, L"v1") && CXDataUtil::GetInt(lineId_, L"NUMBER", number) &&
               number == 5 && CXDataUtil::HasInt(lineId_, L"NUMBER", 5);
    };
    EXPECT_TRUE(readAll());

    // Held open for read elsewhere: readers still read, writers do nothing.
    {
        auto reader = open(cad::OpenMode::forRead);
        EXPECT_TRUE(readAll());
        CXDataUtil::SetString(lineId_, kApp, L"v2");
        CXDataUtil::Delete(lineId_, L"LINK");
        // The refused writes show only in what is still stored: the old text here, and the LINK
        // block below.
        EXPECT_TRUE(CXDataUtil::HasString(lineId_, kApp, L"v1"));
        EXPECT_TRUE(CXDataUtil::HasXData(reader->object(), L"LINK"));
    }
    // A drawing that may not be written (no lock) is still read.
    unlock();
    EXPECT_TRUE(readAll());
    // Without the document lock the write is dropped, so the number stays 5.
    CXDataUtil::SetInt(lineId_, L"NUMBER", 6);
    EXPECT_TRUE(CXDataUtil::HasInt(lineId_, L"NUMBER", 5));

    // Ids of no entity, or erased ones, read as nothing.
    std::wstring text = L"kept";
    // The layer table is a real object of the drawing but not an entity, so the read fails and
    // leaves the text as it was.
    EXPECT_FALSE(CXDataUtil::GetString(db()->layerTableId(), kApp, text));
    EXPECT_EQ(text, L"kept");
    EXPECT_FALSE(CXDataUtil::HasString(cad::ObjectId(), kApp, L"v1"));
}

// Writing text by id also works on an object that is no entity, here the record of layer 0. The
// value is then read from the opened record.
TEST_F(XDataTagTest, TextTagsByIdGoOnAnyObject)
{
    const cad::ObjectId layer0 = cad::LayerTable::cast(db()->layerTableId().object())->getAt(L"0");
    CXDataUtil::SetString(layer0, kApp, L"on a record");
    std::wstring text;
    // Opened only after the by-id write, since a reader holding the record would have blocked the
    // writer.
    cad::ObjectGuard<cad::DbObject> record(layer0, cad::OpenMode::forRead);
    ASSERT_TRUE(CXDataUtil::GetString(record.object(), kApp, text));
    EXPECT_EQ(text, L"on a record");
}

TEST_F(XDataTagTest, ErasedEntitiesAreNotRead)
{
    CXDataUtil::SetInt(lineId_, kApp, 1);
    {
        // The block closes the guard before the reads below, so they fail because the line is
        // erased and not because it is still open for write.
        auto line = open();
        (*line)->erase();
    }
    int number = 0;
    EXPECT_FALSE(CXDataUtil::GetInt(lineId_, kApp, number));
    EXPECT_FALSE(CXDataUtil::HasInt(lineId_, kApp, 1));
}

class XDataListTest : public DrawingTest {};

TEST_F(XDataListTest, ValuesComeBackInTheOrderTheyWereWritten)
{
    ResBuf list{TypedValue(1000, L"left over")};
    CXDataUtil::AppendRegAppNameToResbuf(list, L"LIST_APP"); // starts the list afresh
    CXDataUtil::AppendToResbuf(list, L"名称");
    CXDataUtil::AppendToResbuf(list, 2.5);
    CXDataUtil::AppendToResbuf(list, Point3d(1, 2, 3));
    // Below -32768, so it cannot fit a 16-bit item and has to be stored as 1071.
    CXDataUtil::AppendToResbuf(list, std::int32_t(-40000));
    CXDataUtil::AppendInteger32ToResbuf(list, 7);
    CXDataUtil::AppendInteger16ToResbuf(list, std::int16_t(-12));
    EXPECT_EQ(list, (ResBuf{TypedValue(1001, L"LIST_APP"), TypedValue(1000, L"名称"), TypedValue(1040, 2.5),
                            TypedValue(1010, Point3d(1, 2, 3)), TypedValue(1071, -40000), TypedValue(1071, 7),
                            TypedValue(1070, -12)}));

    // Stored on an entity and read back item by item after the name.
    const cad::ObjectId id = add(new cad::Circle(Point3d(0, 0, 0), cad::Vector3d(0, 0, 1), 1));
    // Extended data belongs to a registered application name, so the name is registered before the
    // list is attached.
    ASSERT_TRUE(CXDataUtil::RegApp(db(), L"LIST_APP"));
    cad::ObjectGuard<cad::Entity> circle(id, cad::OpenMode::forWrite);
    ASSERT_EQ(circle->setXData(list), cad::Status::ok);
    const ResBuf stored = circle->xData(L"LIST_APP");
    // Starts at 1 to step over the application name at index 0.
    cad::ResBufCursor item(stored, 1);
    std::wstring text;
    double real = 0;
    Point3d point;
    std::int32_t first = 0, second = 0;
    std::int16_t small = 0;
    // Each successful read moves the cursor to the next item, so these calls must follow the order
    // in which the values were appended.
    EXPECT_TRUE(CXDataUtil::GetValueFromResbuf(item, text));
    EXPECT_TRUE(CXDataUtil::GetValueFromResbuf(item, real));
    EXPECT_TRUE(CXDataUtil::GetValueFromResbuf(item, point));
    EXPECT_TRUE(CXDataUtil::GetValueFromResbuf(item, first));
    EXPECT_TRUE(CXDataUtil::GetInteger32FromResbuf(item, second));
    EXPECT_TRUE(CXDataUtil::GetInteger16FromResbuf(item, small));
    EXPECT_EQ(std::tuple(text, real, point, first, second, small),
              std::tuple(std::wstring(L"名称"), 2.5, Point3d(1, 2, 3), -40000, 7, std::int16_t(-12)));
    EXPECT_FALSE(CXDataUtil::GetValueFromResbuf(item, small)); // past the end
}

TEST_F(XDataListTest, AReadOfTheWrongKindLeavesCursorAndValue)
{
    const ResBuf list{TypedValue(1071, 5), TypedValue(1070, 3), TypedValue(1000, L"x")};
    cad::ResBufCursor item(list);
    double real = -1;
    std::wstring text = L"kept";
    std::int16_t small = -1;
    EXPECT_FALSE(CXDataUtil::GetValueFromResbuf(item, real));
    EXPECT_FALSE(CXDataUtil::GetValueFromResbuf(item, text));
    // The item is a 1071, and its 5 would fit 16 bits; the read is still refused, so the group
    // code decides and not the size of the value.
    EXPECT_FALSE(CXDataUtil::GetValueFromResbuf(item, small));
    EXPECT_EQ(item.index(), 0u);
    EXPECT_EQ(real, -1);
    EXPECT_EQ(text, L"kept");
    std::int32_t number = 0;
    // The three refusals left the cursor on the first item, so the right reader still gets the 5
    // and then moves on to the 3.
    EXPECT_TRUE(CXDataUtil::GetValueFromResbuf(item, number));
    EXPECT_EQ(number, 5);
    EXPECT_TRUE(CXDataUtil::GetValueFromResbuf(item, small));
    EXPECT_EQ(small, 3);

    cad::ResBufCursor nowhere; // a cursor in no list reads nothing
    EXPECT_FALSE(CXDataUtil::GetValueFromResbuf(nowhere, number));
}

// Numbers come out with four decimals, so 2.5 gives 2.5000 and 1/3 gives 0.3333. Codes 1070 and
// 1002 have no name or value printed, only the code and a fixed note.
TEST_F(XDataListTest, PrinterWritesOneLinePerItem)
{
    const ResBuf list{TypedValue(0, L"LINE"),
                      TypedValue(102, L"{ACAD_REACTORS"),
                      TypedValue(1001, L"APP"),
                      TypedValue(1000, L"文字"),
                      TypedValue(1003, L"0"),
                      TypedValue(1005, L"2F"),
                      TypedValue(1010, Point3d(1, 2.5, -3.125)),
                      TypedValue(1040, 1.0 / 3),
                      TypedValue(1070, 12),
                      TypedValue(1071, -7),
                      TypedValue(1002, L"{")};
    const CommandLineCapture printedText; // as printed, before the command line folds empty lines
    CXDataUtil::PrintResbuf(list);
    EXPECT_EQ(printedText.Text(), L"\n图元类型:LINE"
                            L"\n控制字符串:{ACAD_REACTORS"
                            L"\nkDxfRegAppName:APP"
                            L"\nkDxfXdAsciiString:文字"
                            L"\nkDxfXdLayerName:0"
                            L"\nkDxfXdHandle:2F"
                            L"\nkDxfXdXCoord:(1.0000, 2.5000, -3.1250)"
                            L"\nkDxfXdReal:0.3333"
                            L"\n1070:未解析"
                            L"\nkDxfXdInteger32:-7"
                            L"\n1002:未解析");
}

TEST_F(XDataListTest, PrinterTakesAWholeEntityList)
{
    const cad::ObjectId id = add(new cad::Line(Point3d(0, 0, 0), Point3d(1, 0, 0)));
    cad::ObjectGuard<cad::Entity> line(id, cad::OpenMode::forWrite);
    CXDataUtil::SetInt(line.object(), L"APP", 3);
    CXDataUtil::PrintResbuf(line->groupList());
    // Searched as parts of the transcript, so whatever other groups the entity's list holds do not
    // matter.
    EXPECT_TRUE(printed(L"\n图元类型:LINE"));
    // Found as one piece, which shows that the value is printed directly after its application
    // name.
    EXPECT_TRUE(printed(L"\nkDxfRegAppName:APP\nkDxfXdInteger32:3"));
}
