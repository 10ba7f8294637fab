/*
 * Tests how a drawing stores its information scale and label scale: one record inside a dictionary
 * of its own, reached through the named objects dictionary. Most tests write through SetScale and
 * read through GetScale, while the fixture goes around both to inspect the stored entries or plant
 * a malformed chain. A read that finds no usable pair returns false and leaves the caller's
 * variables alone, so defaults survive. The last test covers a separate helper that reads one
 * string from a filer.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CDwgInUtil.h"
#include "common/drawing/CDwgScaleUtil.h"

#include "host/database/Dictionary.h"
#include "host/database/Xrecord.h"
#include "host/filer/MemoryFiler.h"
#include "host/platform/CodePage.h"

#include <filesystem>
#include <unistd.h>

class CDwgScaleUtilTest : public DrawingTest {
protected:
    // The entries of the "DWG_SCALE" dictionary, read in place.
    std::vector<std::pair<std::wstring, cad::ObjectId>> scaleEntries() const
    {
        const auto* nod = cad::Dictionary::cast(db()->namedObjectsDictionaryId().object());
        // The cast also gives null when the entry is missing or is not a dictionary, and the
        // result is then an empty list.
        const auto* dict = cad::Dictionary::cast(nod->getAt(L"DWG_SCALE").object());
        return dict ? dict->entries() : std::vector<std::pair<std::wstring, cad::ObjectId>>();
    }
    // Replaces the record by one holding the chain (a damaged drawing).
    void storeChain(const cad::ResBuf& chain) const
    {
        // Writing a valid scale first makes sure that the dictionary and its record exist, so
        // at(0) finds an entry whose chain can be swapped.
        CDwgScaleUtil::SetScale(1, 1, db());
        cad::ObjectGuard<cad::Xrecord> record(scaleEntries().at(0).second, cad::OpenMode::forWrite);
        record->setFromRbChain(chain);
    }
};

TEST_F(CDwgScaleUtilTest, ANewDrawingHasNoScaleAndTheCallersDefaultsStand)
{
    // Two different nonzero defaults, so that a reader which cleared or swapped them on failure
    // would be noticed.
    int info = 1, label = 7;
    EXPECT_FALSE(CDwgScaleUtil::GetScale(info, label, db()));
    EXPECT_FALSE(CDwgScaleUtil::GetCurDwgInfoScale(info));
    EXPECT_FALSE(CDwgScaleUtil::GetCurDwgLabelScale(label));
    EXPECT_EQ(info, 1);
    EXPECT_EQ(label, 7);
    EXPECT_TRUE(transcript().empty()); // no record is no error
}

TEST_F(CDwgScaleUtilTest, SetThenGetAndReplace)
{
    CDwgScaleUtil::SetScale(100, 50, db());
    int info = 0, label = 0;
    ASSERT_TRUE(CDwgScaleUtil::GetScale(info, label, db()));
    EXPECT_EQ(info, 100);
    EXPECT_EQ(label, 50);

    CDwgScaleUtil::SetScale(200, 50, db());
    const auto entries = scaleEntries();
    // The second call rewrites the entry instead of adding another, so the dictionary still holds
    // exactly one.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, L"DwgScale");
    const auto* record = cad::Xrecord::cast(entries[0].second.object());
    ASSERT_NE(record, nullptr);
    // Both values share group code 90, so only their order tells them apart: information scale
    // first, label scale second.
    EXPECT_EQ(record->rbChain(), (cad::ResBuf{cad::TypedValue(90, 200), cad::TypedValue(90, 50)}));

    // 50000 is above 32767, so it would not survive storage as a signed 16-bit number.
    CDwgScaleUtil::SetScale(50000, 100, db());
    EXPECT_TRUE(CDwgScaleUtil::GetCurDwgInfoScale(info));
    EXPECT_TRUE(CDwgScaleUtil::GetCurDwgLabelScale(label));
    EXPECT_EQ(info, 50000);
    EXPECT_EQ(label, 100);
}

TEST_F(CDwgScaleUtilTest, ReadingNeedsNoLockButWritingDoes)
{
    CDwgScaleUtil::SetScale(100, 50, db());
    unlock(); // outside a command, as a status pane or a modeless dialog reads it
    int info = 0, label = 0;
    EXPECT_TRUE(CDwgScaleUtil::GetScale(info, label, db()));
    EXPECT_EQ(info, 100);
    EXPECT_TRUE(transcript().empty());

    // The refused write prints its message and leaves the stored record as it was, which is why
    // the read below still gives 100 and not 300.
    CDwgScaleUtil::SetScale(300, 60, db());
    EXPECT_TRUE(printed(L"获得图形数据库的命名对象字典失败, 可能是没有锁定文档."));
    EXPECT_TRUE(CDwgScaleUtil::GetScale(info, label, db()));
    EXPECT_EQ(info, 100);
}

TEST_F(CDwgScaleUtilTest, ADamagedRecordCountsAsNoScale)
{
    // Three ways to fail: no items, one scale instead of two, and two items of the wrong type.
    // Their sizes 0, 1 and 2 identify the case in a failure message.
    const cad::ResBuf damaged[] = {
        cad::ResBuf{},
        cad::ResBuf{cad::TypedValue(90, 100)},
        cad::ResBuf{cad::TypedValue(1, L"100"), cad::TypedValue(1, L"50")},
    };
    for (const cad::ResBuf& chain : damaged) {
        storeChain(chain);
        // Both outputs have to stay at -1, so the first scale must not be handed out before the
        // second is known to be valid.
        int info = -1, label = -1;
        EXPECT_FALSE(CDwgScaleUtil::GetScale(info, label, db())) << chain.size();
        EXPECT_EQ(info, -1);
        EXPECT_EQ(label, -1);
    }
    // Extra items after the two scales are not read.
    storeChain(cad::ResBuf{cad::TypedValue(90, 25), cad::TypedValue(90, 5), cad::TypedValue(1, L"x")});
    int info = 0, label = 0;
    EXPECT_TRUE(CDwgScaleUtil::GetScale(info, label, db()));
    EXPECT_EQ(info, 25);
}

TEST_F(CDwgScaleUtilTest, AnEntryThatIsNoDictionaryIsNeitherReadNorOverwritten)
{
    auto* stranger = new cad::Xrecord();
    {
        cad::ObjectGuard<cad::Dictionary> nod(db()->namedObjectsDictionaryId(), cad::OpenMode::forWrite);
        stranger->setFromRbChain(cad::ResBuf{cad::TypedValue(90, 1)});
        ASSERT_EQ(nod->setAt(L"DWG_SCALE", stranger), cad::Status::ok);
        stranger->close();
    }
    CDwgScaleUtil::SetScale(100, 50, db());
    int info = 0, label = 0;
    EXPECT_FALSE(CDwgScaleUtil::GetScale(info, label, db()));
    // The name is taken by a record, so SetScale gives up without replacing it; unlike the missing
    // lock, this prints nothing.
    EXPECT_EQ(stranger->rbChain(), cad::ResBuf{cad::TypedValue(90, 1)});
    EXPECT_TRUE(transcript().empty());
}

TEST_F(CDwgScaleUtilTest, WithoutADatabaseTheUserIsTold)
{
    int info = 0, label = 0;
    EXPECT_FALSE(CDwgScaleUtil::GetScale(info, label, nullptr));
    // Reading and writing both report a null database with the text used for an unlocked document,
    // hence two identical lines in the transcript.
    CDwgScaleUtil::SetScale(100, 50, nullptr);
    EXPECT_EQ(transcript(), L"获得图形数据库的命名对象字典失败, 可能是没有锁定文档.\n"
                            L"获得图形数据库的命名对象字典失败, 可能是没有锁定文档.");
}

TEST_F(CDwgScaleUtilTest, LengthsWithTheInformationScale)
{
    // No record: the scale counts as 1.
    EXPECT_DOUBLE_EQ(CDwgScaleUtil::MMToM(2500), 2.5);
    EXPECT_DOUBLE_EQ(CDwgScaleUtil::MToMM(2.5), 2500);
    CDwgScaleUtil::SetScale(100, 50, db());
    // Millimetres are multiplied by the scale and divided by 1000: 2500 * 100 / 1000 = 250. The
    // way back divides by the scale: 2.5 * 1000 / 100 = 25.
    EXPECT_DOUBLE_EQ(CDwgScaleUtil::MMToM(2500), 250);
    EXPECT_DOUBLE_EQ(CDwgScaleUtil::MToMM(2.5), 25);
    CDwgScaleUtil::SetScale(0, 50, db());
    // A stored scale of 0 is used as it stands when multiplying, but the division treats it as 1,
    // so 2.5 gives 2500 and not infinity.
    EXPECT_DOUBLE_EQ(CDwgScaleUtil::MMToM(2500), 0);
    EXPECT_DOUBLE_EQ(CDwgScaleUtil::MToMM(2.5), 2500);
}

TEST_F(CDwgScaleUtilTest, TheRecordSurvivesSavingAndReadingTheDrawingFile)
{
    // The process id in the name keeps test processes that run at the same time from writing to
    // the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("common-drawing-scale-" + std::to_string(::getpid()) + ".dxf");
    const std::wstring path = cad::fromUtf8(file.string());
    CDwgScaleUtil::SetScale(50000, 75, db());
    ASSERT_EQ(db()->saveAs(path), cad::Status::ok);

    // Reading into a second database means that the values can come only from the file, not from
    // objects still in memory.
    cad::Database reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(path), cad::Status::ok) << reopened.fileErrorMessage();
    int info = 0, label = 0;
    EXPECT_TRUE(CDwgScaleUtil::GetScale(info, label, &reopened));
    EXPECT_EQ(info, 50000);
    EXPECT_EQ(label, 75);
    std::filesystem::remove(file);
}

TEST(CDwgInUtilTest, ReadStringItem)
{
    cad::MemoryFiler filer;
    filer.writeString(L"");
    filer.writeString(L"桥架 A");
    // Reading starts at the filer's current position, so it has to go back to the start after
    // writing.
    filer.rewind();
    std::wstring text = L"old";
    EXPECT_TRUE(CDwgInUtil::ReadStringItem(&filer, text));
    EXPECT_EQ(text, L"");
    EXPECT_TRUE(CDwgInUtil::ReadStringItem(&filer, text));
    EXPECT_EQ(text, L"桥架 A");
    // Past the end the filer reports an error: false and an empty text.
    EXPECT_FALSE(CDwgInUtil::ReadStringItem(&filer, text));
    EXPECT_EQ(text, L"");

    cad::MemoryFiler wrongType;
    wrongType.writeInt32(7);
    wrongType.rewind();
    // Reset to a visible value, so that the check below proves the failed read cleared the text.
    text = L"old";
    EXPECT_FALSE(CDwgInUtil::ReadStringItem(&wrongType, text));
    EXPECT_EQ(text, L"");
    EXPECT_FALSE(CDwgInUtil::ReadStringItem(nullptr, text));
}
