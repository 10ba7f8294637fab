/*
 * Checks kinds of module described by their input and output counts, written as I-4-O-2 for four
 * inputs and two outputs. The first tests cover comparison, parsing, formatting and display text
 * without a database. The later ones store the list as one value in the Config table and work out
 * what a device needs from its rows in DeviceProperty. Results are compared as pairs of counts,
 * because equality of the kinds ignores their other fields.
 */
#include "appcommon/CFasMkUtil.h"

#include "SchemaDatabaseTest.h"

#include <utility>

namespace {

class CFasMkUtilTest : public SchemaDatabaseTest {};

// The kinds as (DI, DO) pairs, for readable comparisons.
std::vector<std::pair<int, int>> FasMkPoints(const std::vector<CFasMk>& kinds)
{
    std::vector<std::pair<int, int>> points;
    for (const CFasMk& kind : kinds)
        points.emplace_back(kind.GetDiCount(), kind.GetDoCount());
    return points;
}

} // namespace

TEST(CFasMkTest, KindsCompareByTheirPointsOnly)
{
    // Quantity and name differ between the two and they are still equal, so a search by equality
    // can return a kind with another quantity. Copies do keep both fields.
    CFasMk first(4, 2);
    first.quantity = 3;
    first.name = L"甲";
    CFasMk second(4, 2);
    second.quantity = 7;
    EXPECT_EQ(first, second);
    EXPECT_NE(first, CFasMk(4, 1));
    EXPECT_NE(first, CFasMk(2, 2));
    EXPECT_EQ(CFasMk(), CFasMk(0, 0));
    const CFasMk copy = first;
    EXPECT_EQ(copy.name, L"甲");
    EXPECT_EQ(copy.quantity, 3);
}

TEST(CFasMkTest, ValueItemsReadByTheirFourPieces)
{
    struct Case {
        const wchar_t* value;
        std::vector<std::pair<int, int>> expected;
    };
    // Items are parted by commas and pieces by hyphens, and an item must have exactly four pieces.
    // An empty piece counts here, so I--O-1 has four and gives 0 and 1. Digits are read up to the
    // first other character: 12abc gives 12. Items that do not fit are skipped without stopping
    // the rest.
    const Case cases[] = {
        {L"I-4-O-2,I-1-O-1", {{4, 2}, {1, 1}}},
        {L"", {}},
        {L"I-2-O-1,,X", {{2, 1}}},
        {L" I-2-O-1", {{2, 1}}},              // the first and third pieces are not read
        {L"A-3-B-x,I-2-O", {{3, 0}}},          // no digits read as 0; three pieces are skipped
        {L"I-12abc-O-05,I--O-1", {{12, 5}, {0, 1}}},
        {L"I-1-O-1-1,I-0-O-0", {{0, 0}}},      // five pieces are skipped
    };
    for (const Case& c : cases) {
        std::vector<CFasMk> kinds;
        CFasMkUtil::ParseFasMks(c.value, kinds);
        EXPECT_EQ(FasMkPoints(kinds), c.expected) << c.value;
    }
    EXPECT_EQ(CFasMkUtil::FormatFasMks({CFasMk(4, 2), CFasMk(1, 1)}), L"I-4-O-2,I-1-O-1");
    EXPECT_EQ(CFasMkUtil::FormatFasMks({}), L"");
}

TEST(CFasMkTest, PointTextsWithAndWithoutLetters)
{
    struct Case {
        int di, doCount;
        const wchar_t* letters;
        const wchar_t* marks;
    };
    // A count of zero or less is left out of the text, so -1 and 2 give just the two outputs, and
    // 0 and 0 give an empty text.
    for (const Case& c : {Case{4, 2, L"4I2O", L"4入2出"}, Case{0, 1, L"1O", L"1出"}, Case{3, 0, L"3I", L"3入"},
                          Case{0, 0, L"", L""}, Case{-1, 2, L"2O", L"2出"}}) {
        EXPECT_EQ(CFasMkUtil::GetIoText(CFasMk(c.di, c.doCount), true), c.letters);
        EXPECT_EQ(CFasMkUtil::GetIoText(CFasMk(c.di, c.doCount), false), c.marks);
    }
}

TEST_F(CFasMkUtilTest, TheProjectListRoundTripsAndLoadingAppends)
{
    UseSchemaDatabase();
    // The kind 9, 9 is there to show that a load without a stored row fails and leaves the list
    // alone.
    std::vector<CFasMk> kinds{CFasMk(9, 9)};
    EXPECT_FALSE(CFasMkUtil::LoadFasMks(kinds)) << "no FASIO row";
    EXPECT_EQ(kinds.size(), 1u);

    ASSERT_TRUE(CFasMkUtil::SaveFasMks({CFasMk(4, 2), CFasMk(1, 1)}));
    EXPECT_EQ(QueryCurrent("SELECT [Value] FROM Config WHERE [Key] = 'FASIO'"), "I-4-O-2,I-1-O-1");
    kinds.clear();
    ASSERT_TRUE(CFasMkUtil::LoadFasMks(kinds));
    // Loading twice gives the two kinds twice. A caller that wants just the stored list must clear
    // its own list first.
    ASSERT_TRUE(CFasMkUtil::LoadFasMks(kinds));
    EXPECT_EQ(FasMkPoints(kinds), (std::vector<std::pair<int, int>>{{4, 2}, {1, 1}, {4, 2}, {1, 1}}));

    // Saving an empty list keeps the row with an empty value, so the load succeeds, unlike the
    // case above where the row did not exist.
    ASSERT_TRUE(CFasMkUtil::SaveFasMks({}));
    kinds.clear();
    EXPECT_TRUE(CFasMkUtil::LoadFasMks(kinds)) << "an empty value is a list without kinds";
    EXPECT_TRUE(kinds.empty());
}

TEST_F(CFasMkUtilTest, DeviceNeedsComeFromItsProperties)
{
    // Device 7 has two rows for the input count in different case, 3 and then 5, and a row for
    // another property that must not count. Device 8 has a value without digits, which reads as 0.
    // Device 9 has no output row.
    UseSchemaDatabase("INSERT INTO DeviceProperty (DeviceID, Name, DataType, PropertyValue) VALUES "
                      "(7, 'di数量', 1, '3'), (7, 'DO数量', 1, '2'), (7, 'DI数量', 1, '5'), (7, '功率', 1, '9'), "
                      "(8, 'DO数量', 1, 'x'), (9, 'DI数量', 1, '1');");
    EXPECT_EQ(FasMkPoints({CFasMkUtil::GetDeviceFasMk(7)}), (std::vector<std::pair<int, int>>{{5, 2}}))
        << "names ignore case and the later row wins";
    EXPECT_EQ(FasMkPoints({CFasMkUtil::GetDeviceFasMk(8)}), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(FasMkPoints({CFasMkUtil::GetDeviceFasMk(9)}), (std::vector<std::pair<int, int>>{{1, 0}}));
    // A device without any rows needs nothing, the same result as unreadable values give.
    EXPECT_EQ(FasMkPoints({CFasMkUtil::GetDeviceFasMk(10)}), (std::vector<std::pair<int, int>>{{0, 0}}));
}
