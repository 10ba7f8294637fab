/*
 * Checks the records that the table code attaches to entities as extended data: lists of handles,
 * the sort mode of a merged table and the take-off options. Plain lines carry the records, since
 * the functions accept an entity of another type just as well. Sound records are written and read
 * back by the matching pair of functions; damaged or foreign ones are put on the entity raw
 * through setRecord. Each kind of record has its own application name and is replaced as a whole.
 */
#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialTableXData.h"
#include "main/tables/CMaterialTableXDataUtil.h"

#include "main/tables/TablesTestSupport.h"

#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "host/base/DxfCode.h"
#include "host/base/ResBuf.h"
#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::wstring>;

class CTableXDataTest : public TablesDrawingTest {
protected:
    cad::ObjectId addLine() { return add(new cad::Line({0, 0, 0}, {1, 0, 0})); }
    void setRecord(cad::ObjectId id, const cad::ResBuf& record)
    {
        // Extended data is accepted just under a registered application name. It is taken from the
        // first value, so a record passed in must begin with that name.
        CXDataUtil::RegApp(db(), record[0].asText().c_str());
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        ASSERT_EQ(entity->setXData(record), cad::Status::ok);
    }
};

TEST_F(CTableXDataTest, AStringListReadsBackInOrderAndASecondWriteReplacesTheFirst)
{
    const cad::ObjectId id = addLine();
    CDrawTableUtil::SetTitleHandles(id, {L"1A", L"2B", L"3C"});
    CDrawTableUtil::SetTitleHandles(id, {L"4D", L"5E"});
    CDrawTableUtil::SetSubTableHandles(id, {L"77"});
    // Reading appends to the list: the entry already there must stay in front. The second write
    // leaves two handles, so 3C of the first is gone, and the sub-table handles sit under another
    // name without disturbing the titles.
    Strings titles{L"kept"}, subTables;
    ASSERT_TRUE(CDrawTableUtil::GetTitleHandles(id, titles));
    EXPECT_EQ(titles, (Strings{L"kept", L"4D", L"5E"}));
    ASSERT_TRUE(CDrawTableUtil::GetSubTableHandles(id, subTables));
    EXPECT_EQ(subTables, Strings{L"77"});
    Strings none;
    // An entity without the record gives false, unlike a record with an empty list.
    EXPECT_FALSE(CDrawTableUtil::GetStringListXData(cad::ObjectGuard<cad::Entity>(addLine(), cad::OpenMode::forRead)
                                                        .object(),
                                                    CDrawTableUtil::kTitleHandlesApp, none));
}

// The leading count decides the length of the result, whatever follows it. A count of 3 over A and
// B gives A, B and an empty string; a number after A ends the reading, so C is not picked up and
// two empty strings follow. A count of the wrong integer type gives an empty list, yet the read
// succeeds because the record exists.
TEST_F(CTableXDataTest, AShortOrDamagedStringListIsPaddedWithEmptyStrings)
{
    struct Case {
        const char* name;
        cad::ResBuf record;
        Strings expected;
    };
    const auto app = cad::TypedValue(cad::dxf::kRegAppName, CDrawTableUtil::kTitleHandlesApp);
    const Case cases[] = {
        {"count 3 over 2 strings",
         {app, cad::TypedValue(cad::dxf::kXdInteger32, 3), cad::TypedValue(cad::dxf::kXdAsciiString, L"A"),
          cad::TypedValue(cad::dxf::kXdAsciiString, L"B")},
         {L"A", L"B", L""}},
        {"a number among the strings ends them",
         {app, cad::TypedValue(cad::dxf::kXdInteger32, 3), cad::TypedValue(cad::dxf::kXdAsciiString, L"A"),
          cad::TypedValue(cad::dxf::kXdInteger32, 9), cad::TypedValue(cad::dxf::kXdAsciiString, L"C")},
         {L"A", L"", L""}},
        {"a 16-bit count counts as none", {app, cad::TypedValue(cad::dxf::kXdInteger16, 2)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cad::ObjectId id = addLine();
        setRecord(id, c.record);
        Strings read;
        EXPECT_TRUE(CDrawTableUtil::GetTitleHandles(id, read));
        EXPECT_EQ(read, c.expected);
    }
}

TEST_F(CTableXDataTest, ErasingTheTitleSkipsEntitiesAlreadyGoneAndKeepsTheRecord)
{
    const cad::ObjectId table = addLine(), rule = addLine(), text = addLine();
    // Three kinds of handle in one list: a live line, a line erased before the call, and FFFF0, to
    // which no entity belongs. The last two must not stop the erasing.
    CDrawTableUtil::SetTitleHandles(table, {CEntityUtil::GetHandleString(rule), CEntityUtil::GetHandleString(text),
                                            L"FFFF0"});
    CEntityUtil::Erase(text);
    CDrawTableUtil::EraseTitle(table);
    EXPECT_TRUE(rule.isErased());
    EXPECT_FALSE(table.isErased());
    Strings handles;
    ASSERT_TRUE(CDrawTableUtil::GetTitleHandles(table, handles));
    // The record is not cleaned up: all three handles are still listed after their entities are
    // gone.
    EXPECT_EQ(handles.size(), 3u);
}

TEST_F(CTableXDataTest, TheSortModeIsOne32BitInteger)
{
    const cad::ObjectId id = addLine();
    // Set beforehand so that the failed read can be seen to leave the caller's value alone.
    ItemSortMode mode = ItemSortMode::subSystemsApart;
    EXPECT_FALSE(CDrawTableUtil::GetMergeTableSortMode(id, mode));
    EXPECT_EQ(mode, ItemSortMode::subSystemsApart);
    CDrawTableUtil::SetMergeTableSortMode(id, ItemSortMode::subSystemsMerged);
    ASSERT_TRUE(CDrawTableUtil::GetMergeTableSortMode(id, mode));
    EXPECT_EQ(mode, ItemSortMode::subSystemsMerged);
    int nStored = 0;
    ASSERT_TRUE(CXDataUtil::GetInt(id, CDrawTableUtil::kMergeSortModeApp, nStored));
    // The number is saved in drawings, so giving the enumerator another value would change the
    // meaning of records already stored.
    EXPECT_EQ(nStored, 2);
    std::map<cad::Handle, cad::ObjectIdArray> byHandle;
    CDrawTableUtil::GetEntitiesByXDataHandle(CDrawTableUtil::kMergeSortModeApp, byHandle);
    EXPECT_TRUE(byHandle.empty()); // one integer is not a handle
}

TEST_F(CTableXDataTest, TakeOffOptionsRoundTripAsTheirTypedRecord)
{
    const cad::ObjectId id = addLine();
    CMaterialTableXData data;
    data.m_nFirstStandardFloor = 3;
    data.m_nLastStandardFloor = 12;
    // Neither 0 nor 1 on purpose: the flag is reduced to 1 when written, so it reads back as 1 and
    // not as 5.
    data.m_bStatLinkBySet = 5;
    data.m_cablePathStatMode = CMaterialTableXData::CablePathMode::smartLabels;
    ASSERT_TRUE(CMaterialTableXDataUtil::SetTakeOffOptions(id, data));
    {
        // The block closes the entity before the options are read again by id.
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        const cad::ResBuf record = entity->xData(CMaterialTableXDataUtil::kAppName);
        ASSERT_EQ(record.size(), 6u);
        // The layout that stored drawings depend on: 1001 is the application name, 1070 a 16-bit
        // and 1071 a 32-bit integer. After the name come the version, the two floors, the flag and
        // the cable path mode.
        const int codes[] = {1001, 1070, 1070, 1070, 1071, 1070};
        for (std::size_t i = 0; i < record.size(); ++i)
            EXPECT_EQ(record[i].code(), codes[i]) << i;
        EXPECT_EQ(record[1].asInt(), 1);
        EXPECT_EQ(record[4].asInt(), 1); // the flag as 1 or 0
    }
    CMaterialTableXData read;
    ASSERT_TRUE(CMaterialTableXDataUtil::GetTakeOffOptions(id, read));
    EXPECT_EQ(read.m_nFirstStandardFloor, 3);
    EXPECT_EQ(read.m_nLastStandardFloor, 12);
    EXPECT_EQ(read.m_bStatLinkBySet, 1);
    EXPECT_EQ(read.m_cablePathStatMode, CMaterialTableXData::CablePathMode::smartLabels);
}

TEST_F(CTableXDataTest, ATakeOffRecordOfAnotherVersionOrTooShortIsNotRead)
{
    const auto app = cad::TypedValue(cad::dxf::kRegAppName, CMaterialTableXDataUtil::kAppName);
    const auto i16 = [](int v) { return cad::TypedValue(cad::dxf::kXdInteger16, v); };
    // The first record is complete but has version 2; the second has version 1 but ends after
    // three of the six values.
    for (const cad::ResBuf& record :
         {cad::ResBuf{app, i16(2), i16(1), i16(2), cad::TypedValue(cad::dxf::kXdInteger32, 1), i16(1)},
          cad::ResBuf{app, i16(1), i16(1)}}) {
        const cad::ObjectId id = addLine();
        setRecord(id, record);
        CMaterialTableXData read;
        // Reset supplies the values checked below. Both records hold 1 where the first floor is
        // stored, so a 0 afterwards shows that nothing was taken over before the refusal.
        read.Reset();
        EXPECT_FALSE(CMaterialTableXDataUtil::GetTakeOffOptions(id, read));
        EXPECT_EQ(read.m_nFirstStandardFloor, 0);
        EXPECT_EQ(read.m_cablePathStatMode, CMaterialTableXData::CablePathMode::conduitEntities);
    }
}

} // namespace
