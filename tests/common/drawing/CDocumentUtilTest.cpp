/*
 * Checks how documents are found, opened, activated, locked and sent commands, using real files
 * where a document needs one. openSaved() writes an empty drawing into a folder that SetUp makes
 * and TearDown removes, then opens it beside doc_, the fixture's own document. The lookups go by
 * file name, and the tests also check what a failed lookup leaves in the caller's variable.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"

#include "host/platform/CodePage.h"

#include <filesystem>
#include <unistd.h>

// Documents with files: drawings saved into a folder of the test's own.
class CDocumentUtilTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("common-drawing-docs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override
    {
        // The fixture is taken down before the files go, as documents opened from them may be in
        // use until then.
        DrawingTest::TearDown();
        std::error_code ec;
        // With an error code the call doesn't throw, so a file that can't be removed doesn't fail
        // the test.
        std::filesystem::remove_all(folder_, ec);
    }
    // Saves a new drawing under the name and opens it as a document.
    cad::Document* openSaved(const std::wstring& name)
    {
        const std::wstring path = cad::fromUtf8((folder_ / cad::toUtf8(name)).string());
        cad::Database drawing;
        EXPECT_EQ(drawing.saveAs(path), cad::Status::ok);
        cad::Document* doc = nullptr;
        EXPECT_EQ(cad::DocumentManager::instance().openDocument(path, &doc), cad::Status::ok);
        return doc;
    }
    std::wstring folderText() const { return cad::fromUtf8(folder_.string()); }

    std::filesystem::path folder_;
};

TEST_F(CDocumentUtilTest, SavedToFileMeansAFolderInTheName)
{
    EXPECT_EQ(CDocumentUtil::GetCurFileName(), doc_->fileName());
    EXPECT_EQ(CDwgDatabaseUtil::GetCurrentFileName(), doc_->fileName());
    EXPECT_FALSE(CDocumentUtil::CurDwgIsSavedToFile()); // Drawing1.dwg, never saved
    struct Case {
        const wchar_t* name;
        bool saved;
    };
    // A separator in first place only, as in \a.dwg, doesn't count as a folder; a drive path and a
    // path from the root with folders do.
    for (const Case& c : {Case{L"Drawing1.dwg", false}, Case{L"D:\\Plans\\a.dwg", true}, Case{L"/home/u/a.dxf", true},
                          Case{L"\\a.dwg", false}, Case{L"", false}}) {
        doc_->setFileName(c.name, c.saved);
        EXPECT_EQ(CDocumentUtil::CurDwgIsSavedToFile(), c.saved) << c.name;
    }
}

TEST_F(CDocumentUtilTest, OpenFindAndActivateDocumentsByFileName)
{
    EXPECT_FALSE(CDocumentUtil::Open(folderText() + L"/missing.dwg"));
    cad::Document* plan = openSaved(L"Plan.dxf");
    ASSERT_NE(plan, nullptr);
    // Puts the fixture's document in front again, so that Activate below has a change to make.
    cad::DocumentManager::instance().activateDocument(doc_);

    // Case, separators and the .dwg the system writes all name the same file.
    std::wstring asTheSystemWritesIt = folderText() + L"\\PLAN.DWG";
    cad::Document* found = nullptr;
    EXPECT_TRUE(CDocumentUtil::GetOpenedDocument(asTheSystemWritesIt, found));
    EXPECT_EQ(found, plan);
    cad::Database* database = nullptr;
    EXPECT_TRUE(CDwgDatabaseUtil::GetOpenedDwgDatabase(asTheSystemWritesIt, database));
    EXPECT_EQ(database, plan->database());

    EXPECT_TRUE(CDocumentUtil::Activate(asTheSystemWritesIt));
    EXPECT_EQ(cad::DocumentManager::instance().mdiActiveDocument(), plan);

    // Starts out non-null, to show that a failed lookup leaves the variable as it was instead of
    // clearing it.
    cad::Document* untouched = doc_;
    cad::Database* untouchedDb = nullptr;
    EXPECT_FALSE(CDocumentUtil::GetOpenedDocument(folderText() + L"/other.dwg", untouched));
    EXPECT_EQ(untouched, doc_);
    EXPECT_FALSE(CDwgDatabaseUtil::GetOpenedDwgDatabase(L"other.dwg", untouchedDb));
    EXPECT_EQ(untouchedDb, nullptr);
    EXPECT_FALSE(CDocumentUtil::Activate(L"other.dwg"));

    // The old entry must be gone afterwards: the list is replaced, not appended to.
    std::vector<std::wstring> names{L"stale"};
    CDocumentUtil::GetAllDocumentFileNames(names);
    // The order is that of opening, not of activation: plan is the active document by now and
    // still comes second.
    EXPECT_EQ(names, (std::vector<std::wstring>{doc_->fileName(), plan->fileName()}));
}

TEST_F(CDocumentUtilTest, LockAndUnlockForWrite)
{
    cad::Document* plan = openSaved(L"locked.dxf");
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(CDocumentUtil::LockDocument(plan), cad::Status::ok);
    EXPECT_EQ(plan->lockMode(), cad::DocLockMode::write);
    EXPECT_EQ(CDocumentUtil::UnlockDocument(plan), cad::Status::ok);
    EXPECT_NE(plan->lockMode(), cad::DocLockMode::write);
    // A null document is answered with an error status.
    EXPECT_NE(CDocumentUtil::LockDocument(nullptr), cad::Status::ok);
}

TEST_F(CDocumentUtilTest, SentCommandsEndWithExactlyOneBlank)
{
    // "SetDwgScale" and two blanks must run the command once: a second blank
    // would act as Enter and repeat it.
    CDocumentUtil::SendCommandToCAD(L"SetDwgScale  \t");
    cad::CommandLine& line = cad::CommandLine::instance();
    const cad::CommandLine::Answer answer = line.read(true);
    // One read takes the whole command without its blanks, and nothing may be left for a second
    // read.
    EXPECT_EQ(answer.text, L"SetDwgScale");
    EXPECT_FALSE(line.hasTypedText());

    // Without a blank of its own the command gets one, so it is read as complete here too.
    CDocumentUtil::SendCommandToCAD(L"ManageDevice");
    EXPECT_EQ(line.read(true).text, L"ManageDevice");
    EXPECT_FALSE(line.hasTypedText());
}
