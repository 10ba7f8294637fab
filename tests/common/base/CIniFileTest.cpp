/*
 * Runs CIniFile, CIniFileBatch and CIniText::SplitLines against files on disk and compares what
 * comes back, often byte for byte. Most tests take one path: Ini or WriteBytes lays down a file, a
 * CIniFile is built on its path, typed GetValueOfKey and SetValueOfKey calls go through it, and
 * ReadBytes shows what reached the disk. Value reads are judged by two results together, the
 * returned bool and the caller's variable, which keeps its old content on a miss. The batch tests
 * hang on scope: changes reach the file when the outer CIniFileBatch is destroyed, so the checks
 * before and after a closing brace differ on purpose.
 */
#include "BaseTestSupport.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniFileBatch.h"
#include "common/base/CIniText.h"

#include <functional>
#include <numbers>

namespace fs = std::filesystem;

class CIniFileTest : public BaseFileTest {
protected:
    // A file with the given lines (CR LF) in GBK.
    std::wstring Ini(const std::wstring& text, const std::wstring& name = L"test.ini") const
    {
        // Line ends go to disk exactly as the caller typed them. Tests that pass LF alone rely on
        // this to notice a rewrite.
        WriteBytes(name, cad::toAnsi(text));
        return Path(name);
    }
};

TEST_F(CIniFileTest, OpeningCreatesAMissingFileEmptyAndLeavesAnExistingOneAlone)
{
    // The constructor alone has to create the file; no value is set before the checks.
    CIniFile created(Path(L"new.ini"));
    ASSERT_TRUE(fs::exists(FsPath(L"new.ini")));
    EXPECT_EQ(fs::file_size(FsPath(L"new.ini")), 0u);

    const std::wstring path = Ini(L"[A]\r\nk=v\r\n");
    // The time is moved back an hour, so even a rewrite with identical bytes would show up as a
    // newer time.
    const auto stamp = fs::last_write_time(FsPath(L"test.ini")) - std::chrono::hours(1);
    fs::last_write_time(FsPath(L"test.ini"), stamp);
    CIniFile existing(path);
    // Naming the path later through SetFile has to leave an existing file as untouched as the
    // constructor does.
    CIniFile other;
    other.SetFile(path);
    EXPECT_EQ(ReadBytes(L"test.ini"), "[A]\r\nk=v\r\n");
    EXPECT_EQ(fs::last_write_time(FsPath(L"test.ini")), stamp);

    CIniFile nowhere(Path(L"missing/x.ini"));  // the folder is missing: silently nothing
    EXPECT_FALSE(fs::exists(FsPath(L"missing")));
}

TEST_F(CIniFileTest, TextReadsFollowThePrivateProfileRules)
{
    const CIniFile ini(Ini(L"top=outside\r\n"
                           L"[Dlg]\n"
                           L"  Width = 120 \r\n"
                           L"quoted=\"  a b  \"\r\n"
                           L"single='x'\r\n"
                           L"half=\"x\r\n"
                           L"tabbed= \tv\t \r\n"
                           L"eq=a=b\r\n"
                           L"empty=\r\n"
                           L"marker=NotExist\r\n"
                           L"lower=notexist\r\n"
                           L"width=second\r\n"
                           L"名称=桥架\r\n"
                           L"; comment=no\r\n"
                           L"[ dlg ]\r\n"
                           L"other=in second section\r\n"));
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* expected;  // null: missing
    };
    // Quotes are dropped only as a matching pair around the value: 'x' gives x, while the lone
    // quote in "x stays. The value ends at the line end, not at a second equals sign, so eq reads
    // as a=b. The stored text NotExist stands for a missing key and is compared with case, which
    // is why notexist is an ordinary value.
    const Case cases[] = {
        {L"Dlg", L"Width", L"120"},
        {L"DLG", L"width", L"120"},  // names ignore case, the first match wins
        {L"Dlg", L"quoted", L"  a b  "},
        {L"Dlg", L"single", L"x"},
        {L"Dlg", L"half", L"\"x"},
        {L"Dlg", L"tabbed", L"v"},  // the profile format trims tabs too
        {L"Dlg", L"eq", L"a=b"},
        {L"Dlg", L"empty", L""},
        {L"Dlg", L"marker", nullptr},
        {L"Dlg", L"lower", L"notexist"},
        {L"Dlg", L"名称", L"桥架"},
        {L"Dlg", L"; comment", nullptr},
        {L"Dlg", L"other", nullptr},  // only the first section of a name is read
        {L"Dlg", L"top", nullptr},
        {L"Nothing", L"Width", nullptr},
        {L"Dlg", L"nothing", nullptr},
    };
    for (const auto& c : cases) {
        // The preset text separates a miss from an empty value: the key "empty" returns true and
        // clears it, a missing key returns false and leaves "default" in place.
        std::wstring value = L"default";
        EXPECT_EQ(ini.GetValueOfKey(c.section, c.key, value, 1000), c.expected != nullptr) << c.key;
        EXPECT_EQ(value, c.expected ? c.expected : L"default") << c.key;
    }
}

TEST_F(CIniFileTest, MissingFilesAndEmptyPathsReadAsMissingKeys)
{
    const CIniFile files[] = {CIniFile(Path(L"a.ini")), CIniFile()};
    // The constructor one line up has just created a.ini, so it is deleted here to get an object
    // whose file vanished after opening. The second object has no path at all; both must behave
    // alike.
    fs::remove(FsPath(L"a.ini"));
    for (const CIniFile& file : files) {
        int number = 7;
        std::wstring text = L"default";
        EXPECT_FALSE(file.GetValueOfKey(L"S", L"k", number));
        EXPECT_FALSE(file.GetValueOfKey(L"S", L"k", text));
        EXPECT_EQ(number, 7);
        EXPECT_EQ(text, L"default");
        // Lists follow another rule than single values: the stale entry must be gone although
        // there was nothing to read.
        std::vector<std::wstring> sections{L"stale"};
        file.GetAllSections(sections);
        EXPECT_TRUE(sections.empty());
        std::vector<CIniFileItem> items;
        EXPECT_FALSE(file.GetSectionValues(L"S", 4096, items));
    }
}

TEST_F(CIniFileTest, TypedReadsConvertTheLeadingNumber)
{
    const CIniFile ini(Ini(L"[N]\r\nmixed=12abc\r\nletters=abc\r\nbyte=300\r\none=1\r\ntwo=2\r\nminus=-1\r\n"
                           L"word=true\r\nempty=\r\nreal=3.5e2x\r\nspaced=  -0.25\r\n"));
    struct Case {
        const wchar_t* key;
        int asInt;
        unsigned char asByte;
        bool asBool;
        double asDouble;
    };
    // The integer is the leading signed number, so 3.5e2x gives 3 and text without digits gives 0.
    // The byte is the low eight bits of that integer: 300 - 256 = 44, and -1 becomes 255. The bool
    // is true for the integer 1 alone, so 2 and the word true both read as false. The double
    // understands exponents and stops at the first character that does not fit: 3.5e2x is 350.
    const Case cases[] = {
        {L"mixed", 12, 12, false, 12.0},   {L"letters", 0, 0, false, 0.0}, {L"byte", 300, 44, false, 300.0},
        {L"one", 1, 1, true, 1.0},         {L"two", 2, 2, false, 2.0},     {L"minus", -1, 255, false, -1.0},
        {L"word", 0, 0, false, 0.0},       {L"empty", 0, 0, false, 0.0},   {L"real", 3, 3, false, 350.0},
        {L"spaced", 0, 0, false, -0.25},
    };
    for (const auto& c : cases) {
        // The numeric presets match no expected result, so a read that returned true without
        // storing anything would be caught. The bool starts as true, which catches the same in
        // each row except one=1.
        int asInt = -99;
        unsigned char asByte = 99;
        bool asBool = true;
        double asDouble = -99;
        // Success means that the key is there, not that its text is a number: "letters" and
        // "empty" return true and store 0.
        EXPECT_TRUE(ini.GetValueOfKey(L"N", c.key, asInt));
        EXPECT_TRUE(ini.GetValueOfKey(L"N", c.key, asByte));
        EXPECT_TRUE(ini.GetValueOfKey(L"N", c.key, asBool));
        EXPECT_TRUE(ini.GetValueOfKey(L"N", c.key, asDouble));
        EXPECT_EQ(asInt, c.asInt) << c.key;
        EXPECT_EQ(asByte, c.asByte) << c.key;
        EXPECT_EQ(asBool, c.asBool) << c.key;
        EXPECT_DOUBLE_EQ(asDouble, c.asDouble) << c.key;
    }
    int untouched = 5;
    EXPECT_FALSE(ini.GetValueOfKey(L"N", L"missing", untouched));
    EXPECT_EQ(untouched, 5);
}

// A remembered number no drawing may hold is no number to go on with: the
// caller's default stands, as for a missing key.
TEST_F(CIniFileTest, ARememberedNumberNoDrawingHoldsReadsAsMissing)
{
    // The limit applies to the magnitude and includes 1e100 itself. 1e200 and -1e101 are finite
    // doubles and are refused all the same.
    const CIniFile ini(Ini(L"[N]\r\nnan=nan\r\ninf=inf\r\nminusInf=-inf\r\nhuge=1e200\r\nfar=-1e101\r\n"
                           L"largest=1e100\r\n"));
    for (const wchar_t* key : {L"nan", L"inf", L"minusInf", L"huge", L"far"}) {
        double value = 2.5;
        EXPECT_FALSE(ini.GetValueOfKey(L"N", key, value)) << key;
        EXPECT_EQ(value, 2.5) << key;
    }
    double largest = 0;
    EXPECT_TRUE(ini.GetValueOfKey(L"N", L"largest", largest));
    EXPECT_EQ(largest, 1e100);
}

TEST_F(CIniFileTest, LongValuesAreCutToTheBuffer)
{
    const CIniFile ini(Ini(L"[S]\r\nlong=" + std::wstring(1200, L'x') + L"\r\nmark=NotExistMore\r\n"));
    std::wstring value;
    // The size counts the closing zero: 1000 leaves room for 999 characters, and 1 leaves room for
    // none. That last read still returns true, since the key exists.
    ASSERT_TRUE(ini.GetValueOfKey(L"S", L"long", value, 1000));
    EXPECT_EQ(value, std::wstring(999, L'x'));
    ASSERT_TRUE(ini.GetValueOfKey(L"S", L"long", value, 1));
    EXPECT_EQ(value, L"");
    // Cut to the marker, a value reads as missing, as the platform's read does.
    value = L"default";
    // A size of 9 keeps eight characters of NotExistMore, which is exactly NotExist. The marker is
    // therefore compared after the cut, not before.
    EXPECT_FALSE(ini.GetValueOfKey(L"S", L"mark", value, 9));
    EXPECT_TRUE(ini.GetValueOfKey(L"S", L"mark", value, 100));
    EXPECT_EQ(value, L"NotExistMore");
}

TEST_F(CIniFileTest, WritesReplaceInPlaceAndAppendKeysAndSections)
{
    const CIniFile ini(Ini(L"; settings\r\n[A]\r\nx=1\r\nY = old \r\nz=3\r\n\r\n[B]\n b=2\r\n"));
    // Section and key are found without regard to case, and the line keeps the file's spelling of
    // the key: "Y = old " becomes Y=新值, with the blanks around the equals sign gone.
    EXPECT_TRUE(ini.SetValueOfKey(L"a", L"y", L"新值"));
    // A new key goes below the last entry of its section, ahead of the blank line that parts it
    // from [B].
    EXPECT_TRUE(ini.SetValueOfKey(L"A", L"w", 4));
    // A section that does not exist yet is added at the end of the file, and true is stored as 1.
    EXPECT_TRUE(ini.SetValueOfKey(L"C", L"c", true));
    EXPECT_TRUE(ini.SetValueOfKey(L"B", L"b", std::wstring(L"two")));
    EXPECT_EQ(ReadBytes(L"test.ini"), cad::toAnsi(L"; settings\r\n[A]\r\nx=1\r\nY=新值\r\nz=3\r\nw=4\r\n\r\n"
                                                  L"[B]\r\nb=two\r\n[C]\r\nc=1\r\n"));
    // The folder holds just the ini file, so a write may not leave a temporary or backup copy
    // behind.
    EXPECT_EQ(Entries(), std::vector<std::string>{"test.ini"});
}

TEST_F(CIniFileTest, TypedWritesFormatTheirValues)
{
    const CIniFile ini(Path(L"typed.ini"));
    struct Case {
        const wchar_t* key;
        // Each row calls a different overload, so the call is wrapped and run later in the loop.
        // The lambdas refer to ini, which outlives them.
        std::function<bool()> write;
        const wchar_t* stored;
    };
    // The third column is what a read returns, not the raw bytes. For " padded " the test thus
    // does not tell whether writing or reading removes the blanks. 1e20 must come out in full
    // digits, without an exponent, and zero decimals round 2.675 to 3 without a point.
    const Case cases[] = {
        {L"int", [&] { return ini.SetValueOfKey(L"T", L"int", -42); }, L"-42"},
        {L"byte", [&] { return ini.SetValueOfKey(L"T", L"byte", static_cast<unsigned char>(200)); }, L"200"},
        {L"true", [&] { return ini.SetValueOfKey(L"T", L"true", true); }, L"1"},
        {L"false", [&] { return ini.SetValueOfKey(L"T", L"false", false); }, L"0"},
        {L"pi", [&] { return ini.SetValueOfKey(L"T", L"pi", std::numbers::pi, 2); }, L"3.14"},
        {L"big", [&] { return ini.SetValueOfKey(L"T", L"big", 1e20, 2); }, L"100000000000000000000.00"},
        {L"round", [&] { return ini.SetValueOfKey(L"T", L"round", 2.675, 0); }, L"3"},
        {L"text", [&] { return ini.SetValueOfKey(L"T", L"text", L" padded "); }, L"padded"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.write()) << c.key;
        std::wstring value;
        EXPECT_TRUE(ini.GetValueOfKey(L"T", c.key, value));
        EXPECT_EQ(value, c.stored) << c.key;
    }
}

TEST_F(CIniFileTest, FilesStayInTheirCodePage)
{
    // A UTF-8 file with a byte-order mark is read and stays UTF-8.
    WriteBytes(L"utf8.ini", "\xEF\xBB\xBF[\xE8\xAE\xBE\xE7\xBD\xAE]\r\nname=\xE6\xA1\xA5\r\n");
    const CIniFile utf8(Path(L"utf8.ini"));
    std::wstring value;
    EXPECT_TRUE(utf8.GetValueOfKey(L"设置", L"name", value));
    EXPECT_EQ(value, L"桥");
    // The added text must follow the file's encoding: 架 goes in as the three UTF-8 bytes E6 9E B6,
    // where GBK would take two, and the mark in front stays single.
    EXPECT_TRUE(utf8.SetValueOfKey(L"设置", L"more", L"架"));
    EXPECT_EQ(ReadBytes(L"utf8.ini"), "\xEF\xBB\xBF[\xE8\xAE\xBE\xE7\xBD\xAE]\r\nname=\xE6\xA1\xA5\r\nmore=\xE6\x9E\xB6\r\n");

    // New files are GBK; a character GBK lacks turns the file into UTF-8
    // rather than into '?'.
    const CIniFile gbk(Path(L"gbk.ini"));
    EXPECT_TRUE(gbk.SetValueOfKey(L"S", L"k", L"桥架"));
    EXPECT_EQ(ReadBytes(L"gbk.ini"), "[S]\r\nk=\xC7\xC5\xBC\xDC\r\n");
    // One character outside GBK recodes the whole file, not just its own line: the earlier C7 C5
    // BC DC turns into E6 A1 A5 E6 9E B6, and the byte-order mark is put in front so that later
    // reads recognise UTF-8.
    EXPECT_TRUE(gbk.SetValueOfKey(L"S", L"emoji", L"\U0001F600"));
    EXPECT_EQ(ReadBytes(L"gbk.ini"), "\xEF\xBB\xBF[S]\r\nk=\xE6\xA1\xA5\xE6\x9E\xB6\r\nemoji=\xF0\x9F\x98\x80\r\n");
    // The same object wrote this file as GBK a moment ago, so the encoding has to be taken from
    // the file's present content rather than remembered from opening.
    EXPECT_TRUE(gbk.GetValueOfKey(L"S", L"k", value));
    EXPECT_EQ(value, L"桥架");
}

TEST_F(CIniFileTest, RefusedWrites)
{
    // Without a path: the message, and nothing written, for every typed write.
    const CIniFile unnamed;
    EXPECT_FALSE(unnamed.SetValueOfKey(L"S", L"k", L"v"));
    EXPECT_FALSE(unnamed.SetValueOfKey(L"S", L"k", 1));
    EXPECT_FALSE(unnamed.SetValueOfKey(L"S", L"k", 1.5, 2));
    // One message for each of the three calls. The later size check counts on this total to prove
    // that the other failures stay silent.
    EXPECT_EQ(MessageBoxes(), std::vector<std::wstring>(3, L"在调用函数SetValueOfKey时，m_strFile未被赋值，异常退出！"));

    // A read-only file or a missing folder: false, no message, file unchanged.
    const std::wstring path = Ini(L"[S]\r\nk=v\r\n");
    fs::permissions(FsPath(L"test.ini"), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(CIniFile(path).SetValueOfKey(L"S", L"k", L"changed"));
    // The file is made writable again before the next checks. Otherwise the unchanged bytes at the
    // end could be due to the permissions and would prove nothing about the refused texts.
    fs::permissions(FsPath(L"test.ini"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(CIniFile(Path(L"no/such.ini")).SetValueOfKey(L"S", L"k", L"v"));
    EXPECT_EQ(MessageBoxes().size(), 3u);

    // Texts that would spill into other lines or keys.
    const CIniFile ini(path);
    // Written as it stands, this value would end its own line and open a section [Other]. A line
    // break in the section name would do similar harm, and the key a=b would read back as key a
    // with the value b=v.
    EXPECT_FALSE(ini.SetValueOfKey(L"S", L"k", L"v\r\n[Other]\r\nx=1"));
    EXPECT_FALSE(ini.SetValueOfKey(L"S\n", L"k", L"v"));
    EXPECT_FALSE(ini.SetValueOfKey(L"S", L"a=b", L"v"));
    EXPECT_FALSE(ini.SetValueOfKey(L"S", L"", L"v"));
    EXPECT_FALSE(ini.SetValueOfKey(L"S", L"k", static_cast<const wchar_t*>(nullptr)));
    EXPECT_EQ(ReadBytes(L"test.ini"), "[S]\r\nk=v\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"test.ini"});
}

TEST_F(CIniFileTest, SectionValuesAndSectionNames)
{
    const CIniFile ini(Ini(L"[FasMkDeviceDiDo]\r\na=1\r\nb=\r\n=c\r\nd\r\ne=x=y\r\n; note=1\r\n\r\n[Other]\r\n"
                           L"[Empty]\r\n[Skipped]\r\nd\r\n"));
    std::vector<CIniFileItem> items{{L"stale", L"stale"}};
    // Only full pairs are returned: "b=" lacks a value, "=c" lacks a key, "d" has no equals sign,
    // and the comment is skipped. The split is at the first equals sign, so e=x=y gives e and x=y.
    EXPECT_TRUE(ini.GetSectionValues(L"fasmkdevicedido", 4096, items));
    EXPECT_EQ(items, (std::vector<CIniFileItem>{{L"a", L"1"}, {L"e", L"x=y"}}));
    EXPECT_TRUE(ini.GetSectionValues(L"Skipped", 4096, items));  // an entry, but no pair
    EXPECT_TRUE(items.empty());
    // A section without entries and a section that does not exist give the same answer, so callers
    // cannot tell them apart here.
    EXPECT_FALSE(ini.GetSectionValues(L"Empty", 4096, items));
    EXPECT_FALSE(ini.GetSectionValues(L"Missing", 4096, items));
    // A small buffer holds "a=1", "b=" and "=" of "=c".
    EXPECT_TRUE(ini.GetSectionValues(L"FasMkDeviceDiDo", 10, items));
    // With a zero after each entry the sizes are 4 for "a=1", 3 for "b=" and 2 for "=", and one
    // closing zero makes 10. The two cut or empty entries are no pairs and drop out.
    EXPECT_EQ(items, (std::vector<CIniFileItem>{{L"a", L"1"}}));

    std::vector<std::wstring> names{L"stale"};
    ini.GetAllSections(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"FasMkDeviceDiDo", L"Other", L"Empty", L"Skipped"}));
    CIniFile(Path(L"empty.ini")).GetAllSections(names);
    EXPECT_TRUE(names.empty());
}

TEST_F(CIniFileTest, SectionNamesStopAt2000Characters)
{
    std::wstring text;
    std::vector<std::wstring> written;
    for (int i = 0; i < 250; ++i) {
        // Counting from 1000 keeps every number at four digits, so all names are equally long. 250
        // names of 12 characters make 3000, well past the limit.
        written.push_back(L"Section" + std::to_wstring(1000 + i));  // 11 characters + a zero each
        text += L"[" + written.back() + L"]\r\n";
    }
    std::vector<std::wstring> names;
    CIniFile(Ini(text)).GetAllSections(names);
    // 166 names take 1992 characters; the 167th keeps the 6 that are left.
    ASSERT_EQ(names.size(), 167u);
    EXPECT_EQ(names[165], written[165]);
    // Of the 2000 characters, 1992 are used and 8 are left: six for this name, one for its zero
    // and one for the zero that ends the list. The cut name is returned as if it were whole.
    EXPECT_EQ(names[166], L"Sectio");
}

TEST_F(CIniFileTest, TwoObjectsOnOnePathSeeEachOthersWrites)
{
    // Both objects are built before the first write, so the second can see it only by reading the
    // file anew. Outside a batch no object may keep values of its own.
    const CIniFile first(Path(L"shared.ini")), second(Path(L"shared.ini"));
    EXPECT_TRUE(first.SetValueOfKey(L"S", L"k", 1));
    int value = 0;
    EXPECT_TRUE(second.GetValueOfKey(L"S", L"k", value));
    EXPECT_EQ(value, 1);
    // Objects are const throughout because setting a value changes the file, not the object. A
    // copy works on the same path.
    const CIniFile copy = second;
    EXPECT_TRUE(copy.SetValueOfKey(L"S", L"k", 2));
    EXPECT_TRUE(first.GetValueOfKey(L"S", L"k", value));
    EXPECT_EQ(value, 2);
}

TEST_F(CIniFileTest, AValueSetAsItStandsLeavesTheFileAlone)
{
    const std::wstring path = Ini(L"[S]\nk=v\n");  // LF only: a rewrite would show
    EXPECT_TRUE(CIniFile(path).SetValueOfKey(L"S", L"k", L"v"));
    EXPECT_EQ(ReadBytes(L"test.ini"), "[S]\nk=v\n");
    // A real change writes the whole file again, and with CR LF: the [S] line, which nobody
    // touched, changes its line end too.
    EXPECT_TRUE(CIniFile(path).SetValueOfKey(L"S", L"k", L"w"));
    EXPECT_EQ(ReadBytes(L"test.ini"), "[S]\r\nk=w\r\n");
}

TEST_F(CIniFileTest, ABatchReadsTheFileOnceAndWritesItOnceAtItsEnd)
{
    const std::wstring path = Ini(L"[S]\r\nk=1\r\n");
    {
        // The batch must be a named object, since its lifetime is the span in which reads and
        // writes on this path use the copy in memory.
        const CIniFileBatch batch(path);
        WriteBytes(L"test.ini", "[S]\r\nk=changed outside\r\n");  // not seen: the batch read it already
        const CIniFile ini(path);
        int value = 0;
        ASSERT_TRUE(ini.GetValueOfKey(L"S", L"k", value));
        EXPECT_EQ(value, 1);
        EXPECT_TRUE(ini.SetValueOfKey(L"S", L"k", 2));
        // This object is gone at the end of the statement, yet its change must last: pending
        // values belong to the batch of the path, not to the CIniFile that set them.
        EXPECT_TRUE(CIniFile(path).SetValueOfKey(L"T", L"t", L"新"));
        ASSERT_TRUE(CIniFile(path).GetValueOfKey(L"S", L"k", value));  // another object sees the write
        EXPECT_EQ(value, 2);
        std::vector<std::wstring> sections;
        ini.GetAllSections(sections);
        EXPECT_EQ(sections, (std::vector<std::wstring>{L"S", L"T"}));
        {
            // Had the inner batch written or released the path at its end, the check below would
            // find k=2 on disk instead of the outside text.
            const CIniFileBatch inner(path);  // the outer batch keeps the path
        }
        EXPECT_EQ(ReadBytes(L"test.ini"), "[S]\r\nk=changed outside\r\n");
    }
    // The batch writes its own copy of the file, so the text put there from outside in the
    // meantime is lost.
    EXPECT_EQ(ReadBytes(L"test.ini"), cad::toAnsi(L"[S]\r\nk=2\r\n[T]\r\nt=新\r\n"));
}

TEST_F(CIniFileTest, ABatchWithoutChangesWritesNothing)
{
    const std::wstring path = Ini(L"[S]\nk=v\n");
    const auto stamp = fs::last_write_time(FsPath(L"test.ini")) - std::chrono::hours(1);
    fs::last_write_time(FsPath(L"test.ini"), stamp);
    {
        const CIniFileBatch batch(path);
        // Setting a value that is already there must not mark the batch as changed. Both the LF
        // line ends and the old time would give away a write.
        EXPECT_TRUE(CIniFile(path).SetValueOfKey(L"S", L"k", L"v"));
    }
    EXPECT_EQ(ReadBytes(L"test.ini"), "[S]\nk=v\n");
    EXPECT_EQ(fs::last_write_time(FsPath(L"test.ini")), stamp);

    // A missing file stays missing, and reads miss, until a value is set.
    const std::wstring missing = Path(L"later.ini");
    {
        // The batch starts before the file exists, so it begins with no content, and the empty
        // file created below does not disturb it.
        const CIniFileBatch batch(missing);
        std::wstring value = L"default";
        CIniFile later;
        later.SetFile(missing);  // creates the file, empty, as any opening does
        EXPECT_FALSE(later.GetValueOfKey(L"S", L"k", value));
        EXPECT_TRUE(later.SetValueOfKey(L"S", L"k", L"v"));
        EXPECT_TRUE(later.GetValueOfKey(L"S", L"k", value));
        EXPECT_EQ(value, L"v");
        // The value can already be read back, but the file on disk is still empty until the batch
        // ends.
        EXPECT_EQ(fs::file_size(FsPath(L"later.ini")), 0u);
    }
    EXPECT_EQ(ReadBytes(L"later.ini"), "[S]\r\nk=v\r\n");
}

TEST(CIniTextTest, SplitLinesTakesEitherLineEnd)
{
    // A line counts once it has characters or a line end. So the empty text gives no line at all,
    // while a lone LF gives one empty line.
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> expected;
    } cases[] = {
        {L"", {}},
        {L"one", {L"one"}},
        {L"a\r\nb\nc", {L"a", L"b", L"c"}},
        {L"a\nb\r\n", {L"a", L"b"}},  // a final line end starts no line
        {L"a\n\n\r\nb", {L"a", L"", L"", L"b"}},
        {L"\n", {L""}},
        {L"a\rb\nc", {L"a\rb", L"c"}},  // a lone CR inside a line stays
        {L" x \t\r\n", {L" x \t"}},    // blanks are the line's own
    };
    for (const auto& c : cases)
        EXPECT_EQ(CIniText::SplitLines(c.text), c.expected) << c.text;
}
