/*
 * Checks CIniKeyTable, which ties the keys of one ini section to the members of a values struct. A
 * helper builds the table over a struct, Save writes each member through a CIniFile, and Load
 * stores the file's texts back into the members it is tied to. Each round trip saves from one
 * struct, compares the bytes, then loads into a second struct that starts out different. The table
 * works on the struct passed in, so that struct has to outlive it.
 */
#include "BaseTestSupport.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct KeyedValues {
    std::wstring unit = L"台";
    int count = 3;
    double width = 0.5;
};

// The values come in by non-const reference because Load, called later on the returned table,
// writes into them.
CIniKeyTable KeysOf(KeyedValues& values)
{
    CIniKeyTable keys(L"Item");
    keys.Text(L"unit", values.unit).Integer(L"count", values.count).Number(L"width", values.width, 2);
    return keys;
}

} // namespace

class CIniKeyTableTest : public BaseFileTest {};

TEST_F(CIniKeyTableTest, SavingWritesTheKeysInTableOrderAndLoadingReadsThemBack)
{
    KeyedValues saved;
    saved.width = 1.5;
    const CIniFile ini(Path(L"keys.ini"));
    KeysOf(saved).Save(ini);
    // Two decimals for the width; the keys as the table lists them.
    EXPECT_EQ(ReadBytes(L"keys.ini"), cad::toAnsi(L"[Item]\r\nunit=台\r\ncount=3\r\nwidth=1.50\r\n"));

    // Empty and zero presets replace the defaults; the defaults for unit and count equal the saved
    // values and would hide a load that did nothing.
    KeyedValues loaded{L"", 0, 0.0};
    KeysOf(loaded).Load(ini);
    EXPECT_EQ(loaded.unit, L"台");
    EXPECT_EQ(loaded.count, 3);
    EXPECT_DOUBLE_EQ(loaded.width, 1.5);
}

TEST_F(CIniKeyTableTest, LoadingLeavesTheValuesOfMissingKeysAlone)
{
    // The unit stands under [Other] and the width nowhere, so both must keep their defaults; a key
    // is looked up in the table's own section only.
    WriteBytes(L"part.ini", "[Item]\r\ncount=7\r\n[Other]\r\nunit=m\r\n");
    KeyedValues loaded;
    KeysOf(loaded).Load(CIniFile(Path(L"part.ini")));
    EXPECT_EQ(loaded.unit, L"台");
    EXPECT_EQ(loaded.count, 7);
    EXPECT_DOUBLE_EQ(loaded.width, 0.5);
}

namespace {

// The gap between 0 and 2 shows that the number itself is stored, not the position: dark is
// written as 2.
enum class Shade { light = 0, dark = 2 };

struct ConvertedValues {
    bool bShown = true;
    Shade shade = Shade::light;
    double scale = 1.0;
    std::vector<int> widths{1, 2};
};

ConvertedValues MakeValues(bool bShown, Shade shade, double scale, std::vector<int> widths)
{
    ConvertedValues values;
    values.bShown = bShown;
    values.shade = shade;
    values.scale = scale;
    values.widths = std::move(widths);
    return values;
}

// Whole scales without decimals, others with three.
int ScaleDecimals(double value) { return value == static_cast<int>(value) ? 0 : 3; }

std::wstring JoinWidths(const std::vector<int>& widths)
{
    // The separator goes before each width but the first, so 3, 4, 5 becomes 3;4;5 and an empty
    // list becomes an empty text.
    std::wstring text;
    for (int width : widths)
        text += (text.empty() ? L"" : L";") + std::to_wstring(width);
    return text;
}

std::vector<int> SplitWidths(const std::wstring& text)
{
    // The reverse of JoinWidths. An empty text gives no widths, and std::stoi throws on a piece
    // that does not start with a number.
    std::vector<int> widths;
    std::wstringstream in(text);
    for (std::wstring piece; std::getline(in, piece, L';');)
        widths.push_back(std::stoi(piece));
    return widths;
}

CIniKeyTable ConvertedKeysOf(ConvertedValues& values)
{
    // Passing the function ScaleDecimals lets the value choose its decimals when it is saved: 2.5
    // is written as 2.500 and 4.0 as 4.
    CIniKeyTable keys(L"Item");
    keys.Flag(L"shown", values.bShown)
        .Choice(L"shade", values.shade)
        .Number(L"scale", values.scale, &ScaleDecimals)
        .Converted(
            L"widths", [&values] { return JoinWidths(values.widths); },
            [&values](const std::wstring& text) { values.widths = SplitWidths(text); });
    return keys;
}

} // namespace

TEST_F(CIniKeyTableTest, FlagsChoicesChosenDecimalsAndConvertedValuesRoundTrip)
{
    struct Case {
        ConvertedValues values;
        std::string expected;
    };
    // A converted text is read whole, however long.
    std::string longWidths = "1000";
    // One "1000" and 399 times ";1000" make 4 + 1995 = 1999 characters.
    for (int i = 1; i < 400; ++i)
        longWidths += ";1000";
    const std::vector<Case> cases{
        {MakeValues(false, Shade::dark, 2.5, {3, 4, 5}), "[Item]\r\nshown=0\r\nshade=2\r\nscale=2.500\r\nwidths=3;4;5\r\n"},
        {MakeValues(true, Shade::light, 4.0, {7}), "[Item]\r\nshown=1\r\nshade=0\r\nscale=4\r\nwidths=7\r\n"},
        {MakeValues(true, Shade::light, 4.0, std::vector<int>(400, 1000)),
         "[Item]\r\nshown=1\r\nshade=0\r\nscale=4\r\nwidths=" + longWidths + "\r\n"},
    };
    int n = 0;
    for (const Case& item : cases) {
        const std::wstring name = L"converted" + std::to_wstring(n++) + L".ini";
        const CIniFile ini(Path(name));
        // The table needs members it may write to, and the case is const, so a copy is tied to it.
        ConvertedValues saved = item.values;
        ConvertedKeysOf(saved).Save(ini);
        EXPECT_EQ(ReadBytes(name), item.expected);

        // The flag starts as the opposite of the expected one, the scale at 0 and the widths
        // empty, so values left alone by Load would show.
        ConvertedValues loaded = MakeValues(!item.values.bShown, Shade::light, 0.0, {});
        EXPECT_TRUE(ConvertedKeysOf(loaded).Load(ini));
        EXPECT_EQ(loaded.bShown, item.values.bShown);
        EXPECT_EQ(loaded.shade, item.values.shade);
        EXPECT_DOUBLE_EQ(loaded.scale, item.values.scale);
        EXPECT_EQ(loaded.widths, item.values.widths);
    }
}

TEST_F(CIniKeyTableTest, LoadingConvertedKindsLeavesMissingOnesAloneAndSaysSo)
{
    WriteBytes(L"part.ini", "[Item]\r\nshade=2\r\nshown=7\r\n[Other]\r\nwidths=9\r\n");
    ConvertedValues loaded;
    // Load returns false because scale and widths are missing from [Item], yet the keys it does
    // find are still stored.
    EXPECT_FALSE(ConvertedKeysOf(loaded).Load(CIniFile(Path(L"part.ini"))));
    // A flag is set only by a stored 1.
    EXPECT_FALSE(loaded.bShown);
    EXPECT_EQ(loaded.shade, Shade::dark);
    EXPECT_DOUBLE_EQ(loaded.scale, 1.0);
    EXPECT_EQ(loaded.widths, (std::vector<int>{1, 2}));
}
