// Texts of drawing files: the host writes them in the file's code page,
// escaping only what it lacks, and reads every code page and escape back to
// the same text.
#include "host/dxf/DxfTextCodec.h"
#include "host/dxf/DxfFieldGroups.h"

#include <gtest/gtest.h>

using namespace cad;

// Each row is checked both ways, so an escape must be exact in its bytes and also lead back to the
// same text.
TEST(DxfTextCodecTest, WrittenInTheCodePageAndReadBackExactly)
{
    const struct {
        // Control characters become a caret and the character 0x40 higher: newline 0x0A gives ^J,
        // tab 0x09 gives ^I. A literal caret or backslash is escaped only where it would start
        // such a sequence, so \P stays but \U+ does not. Beyond 0xFFFF a character takes two
        // escapes: 0x1F600 less 0x10000 is 0xF600, whose upper bits give D83D and lower ten DE00.
        std::wstring text;
        std::string written;
    } cases[] = {
        {L"plain", "plain"},
        {L"弱电", "\xC8\xF5\xB5\xE7"},
        {L"a\nb\tc", "a^Jb^Ic"},
        {L"caret ^ stays", "caret ^ stays"},
        {L"literal ^J", "literal \\U+005EJ"},
        {L"\\U+0041 is not an escape", "\\U+005CU+0041 is not an escape"},
        {L"\\P paragraph", "\\P paragraph"},
        {L"\U0001F600", "\\U+D83D\\U+DE00"},
        {L"Ä Ǆ", "\\U+00C4 \\U+01C4"},
        {L"€", "\\U+20AC"}, // 0x80, a Windows addition other GBK readers lack
        {L"·—", "\xA1\xA4\xA1\xAA"},
        // Double-byte characters whose trail byte is a backslash or a caret
        // (昞 95 5C, 乛 81 5E) are escaped only where that byte and what
        // follows would read as an escape.
        {L"昞昞乛", "\x95\x5C\x95\x5C\x81\x5E"},
        {L"昞U+0041", "\\U+661EU+0041"},
        {L"昞u+", "\\U+661Eu+"},
        {L"乛J", "\\U+4E5BJ"},
        {L"昞\\U+", "\x95\x5C\\U+005CU+"},
    };
    const DxfTextCodec codec("AC1015", "ANSI_936");
    for (const auto& c : cases) {
        EXPECT_EQ(codec.encode(c.text), c.written);
        EXPECT_EQ(codec.decode(c.written), c.text);
    }
}

// What gets escaped depends on the target: Ä and € are single bytes in ANSI_1252 though the
// ANSI_936 rows above escape them, while 中 is now the one that needs an escape.
TEST(DxfTextCodecTest, OtherCodePagesAndUtf8AreWrittenTooAndEscapeWhatTheyLack)
{
    EXPECT_EQ(DxfTextCodec("AC1015", "ANSI_1252").encode(L"Ä€中"), "\xC4\x80\\U+4E2D");
    // The version outranks the named code page: with AC1021 the text is written as UTF-8, so even
    // the emoji needs no escape.
    const DxfTextCodec utf8("AC1021", "ANSI_936");
    EXPECT_EQ(utf8.encode(L"中\U0001F600"), "\xE4\xB8\xAD\xF0\x9F\x98\x80");
    // A lone surrogate has no valid UTF-8 form, but its value fits an escape and is kept.
    const std::wstring loneSurrogate(1, static_cast<wchar_t>(0xD800));
    EXPECT_EQ(utf8.encode(loneSurrogate), "\\U+D800");
    // Values past 0x10FFFF are no characters at all; each becomes the replacement character
    // U+FFFD, so the count of characters survives but not the values. This relies on a 32-bit
    // wchar_t.
    const std::wstring noCharacter{static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)};
    EXPECT_EQ(utf8.encode(noCharacter), "\\U+FFFD\\U+FFFD");
}

TEST(DxfTextCodecTest, FilesAreReadInTheirCodePageOrUtf8)
{
    EXPECT_EQ(DxfTextCodec("AC1015", "ANSI_936").decode("\xC8\xF5\xB5\xE7"), L"弱电");
    EXPECT_EQ(DxfTextCodec("AC1015", "ANSI_1252").decode("\xC4\xD6"), L"ÄÖ");
    EXPECT_EQ(DxfTextCodec("AC1009", "").decode("\xC8\xF5"), L"弱") << "no code page: the system's (936)";
    EXPECT_EQ(DxfTextCodec("AC1021", "ANSI_1252").decode("\xE5\xBC\xB1"), L"弱") << "AC1021 and later are UTF-8";
    EXPECT_TRUE(DxfTextCodec("AC1032", "ANSI_1252").isUtf8());
    EXPECT_EQ(DxfTextCodec("AC1015", "ANSI_1252").decode("\\u+4e2d \\M+5C8F5"), L"中 弱") << "escapes of any file";
}

TEST(DxfFieldGroupsTest, EveryItemKindHasItsGroupAndComesBack)
{
    // Values are chosen to need their full type, such as -300 for int16 and all bits set for
    // uint64. Bytes appear twice, 300 long and empty, because an empty item must still come back
    // as an item. The ids are default ones, as there is no database here.
    const FilerItems items = {
        {FilerItemType::int8, std::int64_t{-8}},          {FilerItemType::uint8, std::uint64_t{200}},
        {FilerItemType::int16, std::int64_t{-300}},       {FilerItemType::uint16, std::uint64_t{60000}},
        {FilerItemType::int32, std::int64_t{-70000}},     {FilerItemType::uint32, std::uint64_t{4000000000u}},
        {FilerItemType::int64, std::int64_t{-1} << 60},   {FilerItemType::uint64, ~std::uint64_t{0}},
        {FilerItemType::bool8, std::int64_t{1}},          {FilerItemType::boolean32, std::int64_t{0}},
        {FilerItemType::real, 0.1},                       {FilerItemType::point2d, Point3d(1, 2, 0)},
        {FilerItemType::point3d, Point3d(1, 2, 3)},       {FilerItemType::vector2d, Point3d(0, 1, 0)},
        {FilerItemType::vector3d, Point3d(0, 0, 1)},      {FilerItemType::scale3d, Point3d(1, 2, 3)},
        {FilerItemType::string, std::wstring(L"文字")},   {FilerItemType::bytes, std::vector<std::uint8_t>(300, 9)},
        {FilerItemType::bytes, std::vector<std::uint8_t>()}, {FilerItemType::handle, std::uint64_t{0x1F2E}},
        {FilerItemType::hardOwnershipId, ObjectId()},     {FilerItemType::softOwnershipId, ObjectId()},
        {FilerItemType::hardPointerId, ObjectId()},       {FilerItemType::softPointerId, ObjectId()},
    };
    ResBuf groups;
    DxfFieldGroups::toGroups(items, groups);
    EXPECT_EQ(groups[0], TypedValue(100, DxfFieldGroups::kSubclassMarker));
    FilerItems back;
    // Starts at 1 to pass over the subclass marker in group 0.
    ASSERT_TRUE(DxfFieldGroups::fromGroups(groups, 1, back));
    EXPECT_EQ(back, items);
    // The count 19 is the marker, one group for each of the 17 items before the bytes, and the
    // group that opens the bytes item. Inserting an item ahead of it means changing this number.
    // Reading must then fail rather than give a shortened array.
    ResBuf cut(ResBuf::Items(groups.begin(), groups.begin() + 19)); // the first bytes item without its chunks
    EXPECT_FALSE(DxfFieldGroups::fromGroups(cut, 1, back));
}
