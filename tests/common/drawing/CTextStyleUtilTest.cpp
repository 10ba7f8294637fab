/*
 * Checks how text styles are added, looked up, listed and changed, and how the shape fonts behind
 * them are found. Styles live in the test drawing, while font searches follow the support path of
 * the current profile, which the fixture clears before and after a test because it outlives the
 * drawing. Tests that need fonts of their own write small files to a temporary folder and record a
 * profile pointing there. Messages to the user are read back from the interface transcript.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CTextStyleUtil.h"

#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/editor/ProfileManager.h"
#include "host/gi/GiTextStyle.h"
#include "host/platform/CodePage.h"
#include "host/platform/Registry.h"
#include "host/ui/ComboBox.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

class CTextStyleUtilTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // An empty path keeps folders recorded by an earlier test out of the search.
        cad::ProfileManager::setSupportPath(L"");
    }
    void TearDown() override
    {
        // The path is cleared before the folders it may name are removed.
        cad::ProfileManager::setSupportPath(L"");
        // With an error code, remove_all reports trouble without throwing; a test that made no
        // folder is the usual case here.
        std::error_code ec;
        std::filesystem::remove_all(fonts_, ec);
        DrawingTest::TearDown();
    }

    // Records the host's release and product as the library reads them, with
    // that support path in the current profile.
    static void recordProfile(const std::wstring& supportPath)
    {
        // Takes the first folder of the semicolon-separated list; without a semicolon, find gives
        // npos and substr takes the whole text.
        cad::ProfileManager::registerInstallation(supportPath.substr(0, supportPath.find(L';')));
        const std::wstring product = cad::ProfileManager::kProductKey;
        // The product key is cut at its last backslash twice: from a key of the form A\B\C, the
        // release is A\B and the vendor A.
        const std::wstring release = product.substr(0, product.rfind(L'\\'));
        const std::wstring vendor = release.substr(0, release.rfind(L'\\'));
        cad::Registry& registry = cad::Registry::current();
        // A parent key names its current child in CurVer, without the backslash: B under A, then C
        // under A\B. A reader can walk down from the vendor to the product this way.
        registry.createKey(cad::RegistryRoot::currentUser, vendor).setString(L"CurVer", release.substr(vendor.size() + 1));
        registry.createKey(cad::RegistryRoot::currentUser, release).setString(L"CurVer", product.substr(release.size() + 1));
        cad::ProfileManager::setSupportPath(supportPath);
    }
    // A folder holding shape fonts of those names.
    std::wstring fontFolder(const std::string& name, std::initializer_list<const char*> files)
    {
        const std::filesystem::path folder = fonts_ / name;
        std::filesystem::create_directories(folder);
        // The content is a placeholder line, as the font searches go by file name and folder.
        for (const char* file : files)
            std::ofstream(folder / file) << "*shape font stand-in\n";
        return cad::fromUtf8(folder.string());
    }
    // The pointer is for reading right away; the tests fetch it anew after a change and do not
    // keep it.
    static const cad::TextStyleTableRecord* style(cad::ObjectId id)
    {
        return cad::TextStyleTableRecord::cast(id.object());
    }
    // Texts of the message boxes shown so far, in order; the tests use it to tell a silent success
    // from one with a warning.
    static std::vector<std::wstring> messageBoxes()
    {
        std::vector<std::wstring> shown;
        // The text begins after the first colon and blank, so "message box: abc" gives "abc".
        for (const std::wstring& line : cad::UiDriver::current().transcript())
            if (line.starts_with(L"message box:"))
                shown.push_back(line.substr(line.find(L": ") + 2));
        return shown;
    }

    // The process id keeps test processes that run side by side out of each other's folders.
    std::filesystem::path fonts_ =
        std::filesystem::temp_directory_path() / ("common-drawing-fonts-" + std::to_string(::getpid()));
};

TEST_F(CTextStyleUtilTest, AddKeepsAnExistingStyleUnchanged)
{
    const cad::ObjectId standard = CTextStyleUtil::GetAt(L"Standard", db());
    ASSERT_FALSE(standard.isNull());
    // Copied before the calls, so that the comparison below is with the old values.
    const std::wstring font = style(standard)->fileName();
    const double width = style(standard)->xScale();

    // Style names are compared without regard to case, so this finds Standard and returns its id;
    // the fonts and the width passed in are ignored.
    EXPECT_EQ(CTextStyleUtil::Add(L"STANDARD", L"other.shx", L"nothere.shx", 0.5, db()), standard);
    EXPECT_EQ(CTextStyleUtil::CreateIfNotExist(L"Standard", L"other.shx", L"gbcbig.shx", 0.5, db()), standard);
    EXPECT_EQ(style(standard)->fileName(), font);
    EXPECT_DOUBLE_EQ(style(standard)->xScale(), width);
    EXPECT_TRUE(messageBoxes().empty()); // fonts are not even looked for
}

TEST_F(CTextStyleUtilTest, AddNewStyleWithTheHostsFontsAndAMissingFontFile)
{
    // The host's own shape fonts (its support folder) are found.
    const cad::ObjectId id = CTextStyleUtil::Add(L"TABLE", L"nosuch.shx", L"GBCBIG.SHX", 0.7, db());
    ASSERT_FALSE(id.isNull());
    EXPECT_TRUE(CTextStyleUtil::Exist(L"table", db()));
    EXPECT_EQ(style(id)->getName(), L"TABLE");
    EXPECT_EQ(style(id)->fileName(), L"nosuch.shx"); // the font file is not checked
    EXPECT_EQ(style(id)->bigFontFileName(), L"GBCBIG.SHX");
    EXPECT_DOUBLE_EQ(style(id)->xScale(), 0.7);
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_TRUE(isClosed(id));
}

TEST_F(CTextStyleUtilTest, AMissingBigFontIsReplacedAfterAMessage)
{
    const cad::ObjectId id = CTextStyleUtil::Add(L"LABEL", L"txt.shx", L"hztxt_missing.shx", 1.0, db());
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(style(id)->bigFontFileName(), L"gbcbig.shx");
    EXPECT_EQ(messageBoxes(), std::vector<std::wstring>{L"字体文件\"hztxt_missing.shx\"不存在, 自动用\"gbcbig.shx'代替."});
}

TEST_F(CTextStyleUtilTest, AStyleTheTableRefusesLeavesNothingBehind)
{
    // The record count shows that a refused record is not left in the table.
    const std::size_t records = cad::SymbolTable::cast(db()->textStyleTableId().object())->numRecords();
    // The character < is not allowed in a symbol name.
    EXPECT_TRUE(CTextStyleUtil::Add(L"a<b", L"txt.shx", L"gbcbig.shx", 1.0, db()).isNull());
    EXPECT_TRUE(printed(L"创建文字样式a<b失败。"));
    EXPECT_EQ(cad::SymbolTable::cast(db()->textStyleTableId().object())->numRecords(), records);
    // Without a database the answer is a null id too.
    EXPECT_TRUE(CTextStyleUtil::Add(L"X", L"txt.shx", L"gbcbig.shx", 1.0, nullptr).isNull());
}

TEST_F(CTextStyleUtilTest, LookUpsAndLists)
{
    EXPECT_TRUE(CTextStyleUtil::GetAt(L"", db()).isNull());
    EXPECT_TRUE(CTextStyleUtil::GetAt(L"宋体", db()).isNull());
    const cad::ObjectId song = CTextStyleUtil::Add(L"宋体", L"txt.shx", L"gbcbig.shx", 1.0, db());
    EXPECT_EQ(CTextStyleUtil::GetAt(L"宋体", db()), song);

    std::wstring name = L"untouched";
    EXPECT_FALSE(CTextStyleUtil::GetName(cad::ObjectId(), name));
    // The id is valid but belongs to the layer table, so the kind of the object has to be checked
    // and not just whether the id is null.
    EXPECT_FALSE(CTextStyleUtil::GetName(db()->layerTableId(), name));
    EXPECT_EQ(name, L"untouched");
    EXPECT_TRUE(CTextStyleUtil::GetName(song, name));
    EXPECT_EQ(name, L"宋体");

    // A record without a name (as a damaged file may hold) is not listed.
    {
        // The block limits the write access, so the table is closed again before it is listed.
        cad::ObjectGuard<cad::TextStyleTable> table(db()->textStyleTableId(), cad::OpenMode::forWrite);
        cad::ObjectId unnamed;
        auto* record = new cad::TextStyleTableRecord();
        // The normal way of adding would not accept an empty name; this one takes the record as it
        // comes from a file.
        ASSERT_EQ(table->addFromFile(unnamed, record, cad::Handle()), cad::Status::ok);
        record->close();
    }
    // The old entry must disappear: listing replaces the content of the vector.
    std::vector<std::wstring> names{L"stale"};
    CTextStyleUtil::GetAll(names, db());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Standard", L"宋体"}));

    cad::ComboBox combo;
    CTextStyleUtil::FillList(combo);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), L"宋体");
    // After filling, the first style is the selected one.
    EXPECT_EQ(combo.curSel(), 0);
}

TEST_F(CTextStyleUtilTest, ShapeFontsOfTheSupportFolders)
{
    // The mixed-case extension must be found as well, while the text file must be passed over.
    const std::wstring first = fontFolder("first", {"dup.shx", "Only.SHX", "notes.txt"});
    const std::wstring second = fontFolder("second", {"dup.shx"});
    // The first folder is listed twice, which must not make its fonts count twice.
    recordProfile(first + L";" + second + L";" + first);

    std::vector<std::wstring> names;
    CTextStyleUtil::GetAllShxFontFiles(names, false);
    EXPECT_EQ(std::count(names.begin(), names.end(), L"dup.shx"), 2); // one per folder
    EXPECT_EQ(std::count(names.begin(), names.end(), L"Only.SHX"), 1);
    EXPECT_GE(std::count(names.begin(), names.end(), L"txt.shx"), 1); // the host's own fonts
    EXPECT_EQ(std::count(names.begin(), names.end(), L"notes.txt"), 0);

    std::vector<std::wstring> paths;
    CTextStyleUtil::GetAllShxFontFiles(paths, true);
    // Both forms list the same files and differ only in whether the folder is given.
    ASSERT_EQ(paths.size(), names.size());
    EXPECT_NE(std::find(paths.begin(), paths.end(), second + L"/dup.shx"), paths.end());

    // The file on disk is called Only.SHX, so the match ignores case.
    EXPECT_TRUE(CTextStyleUtil::ShxFontFileExist(L"only.shx"));
    EXPECT_TRUE(CTextStyleUtil::ShxFontFileExist(L"TXT.SHX"));
    EXPECT_FALSE(CTextStyleUtil::ShxFontFileExist(second + L"/dup.shx")); // bare names only
    EXPECT_FALSE(CTextStyleUtil::ShxFontFileExist(L"missing.shx"));
}

TEST_F(CTextStyleUtilTest, CurrentStyleToTheChineseBigFontAndDrawingTimeStyles)
{
    // This style starts with a different main font, so the change to txt.shx below can be seen.
    const cad::ObjectId narrow = CTextStyleUtil::Add(L"NARROW", L"simplex.shx", L"gbcbig.shx", 0.7, db());
    ASSERT_EQ(db()->setTextstyle(narrow), cad::Status::ok);

    cad::GiTextStyle drawing;
    // The height and width factor come from the arguments: the style's own factor is 0.7, the
    // result has 0.8.
    CTextStyleUtil::GetAcGiTextStyle(cad::ObjectId(), 3.5, 0.8, drawing);
    EXPECT_EQ(drawing.fileName(), L"simplex.shx"); // the current style
    EXPECT_DOUBLE_EQ(drawing.textSize(), 3.5);
    EXPECT_DOUBLE_EQ(drawing.xScale(), 0.8);

    // Changes the fonts of the current style's record in place; the id in narrow stays good.
    CTextStyleUtil::SetCurStyleToGbcbig(db());
    EXPECT_EQ(style(narrow)->fileName(), L"txt.shx");
    EXPECT_EQ(style(narrow)->bigFontFileName(), L"gbcbig.shx");
    CTextStyleUtil::GetAcGiTextStyle(narrow, 2.5, 1.0, drawing);
    EXPECT_EQ(drawing.fileName(), L"txt.shx");
    EXPECT_EQ(drawing.bigFontFileName(), L"gbcbig.shx");
}
