/*
 * Scripts drive the material list editor, and the grid and the file behind it are compared. SetUp
 * snapshots the file and writes two known materials, a test queues its answers before Run opens
 * the dialog, and TearDown puts the snapshot back or removes the file. The tests hold that OK
 * writes the grid while Cancel leaves the file as it was.
 */
#include "plan/wiring/CEditPipeMaterialListDlg.h"

#include "PipeLibTestSupport.h"

#include "appcommon/CCablePipeUtil.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

// The material list editor on the suite's own "保护管材料.dat", put back as
// it was after each test.
class CEditPipeMaterialListDlgTest : public PipeLibTest {
protected:
    CEditPipeMaterialListDlgTest() : PipeLibTest("pipelib-materials") {}
    void SetUp() override
    {
        PipeLibTest::SetUp();
        m_path = cad::fsPath(CCablePipeUtil::GetPipeMaterialFilePath());
        m_existed = std::filesystem::exists(m_path);
        // The bytes have to be read before SavePipeMaterials below overwrites them.
        if (m_existed)
            m_saved = Bytes();
        CCablePipeUtil::SavePipeMaterials({L"SC 普通碳素钢电线套管", L"金属软管"});
    }
    void TearDown() override
    {
        if (m_existed)
            std::ofstream(m_path, std::ios::binary | std::ios::trunc) << m_saved;
        else
            std::filesystem::remove(m_path);
        PipeLibTest::TearDown();
    }
    std::string Bytes() const
    {
        // Binary mode keeps the carriage returns, which the line-end check needs.
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Run()
    {
        CEditPipeMaterialListDlg dialog;
        dialog.doModal();
    }

    std::filesystem::path m_path;
    bool m_existed = false;
    std::string m_saved;
};

TEST_F(CEditPipeMaterialListDlgTest, SavingWritesEveryRowInGridOrderAndStaysOpen)
{
    // The second "press ok" and the cancel only find a dialog if saving leaves it open.
    answers(L"[dialog 228]\n"
            L"expect 345 0,0 = 护管材料\n"
            L"expect 345 2,0 = 金属软管\n"
            L"press 200\n"
            L"press 200\n"
            L"grid 345 edit 3,0 = KPC 塑料波纹电线管\n"
            L"press ok\n"
            L"press ok\n"
            L"press cancel\n"
            L"[end]\n");
    Run();
    EXPECT_EQ(Failures(), 0);
    // Two saves, the same file: the old lines, the typed one, one empty line.
    std::vector<std::wstring> lines;
    CCablePipeUtil::LoadPipeMaterials(lines);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"SC 普通碳素钢电线套管", L"金属软管", L"KPC 塑料波纹电线管"}));
    const std::string bytes = Bytes();
    // Three materials and one empty line give four line ends; a second save that appended would
    // give more.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 4);
    EXPECT_TRUE(bytes.ends_with("\r\n\r\n"));
}

TEST_F(CEditPipeMaterialListDlgTest, DeleteAsksFirstAndClosingDropsUnsavedEdits)
{
    const std::string before = Bytes();
    // Row 1 tells the answers apart: after "no" it still holds the first material, after "yes" the
    // second has moved up.
    answers(L"[dialog 228]\n"
            L"grid 345 select 1,0\n"
            L"press 346\n"
            L"[message] press no\n"
            L"expect 345 1,0 = SC 普通碳素钢电线套管\n"
            L"press 346\n"
            L"[message] press yes\n"
            L"expect 345 1,0 = 金属软管\n"
            L"press cancel\n"
            L"[end]\n");
    Run();
    EXPECT_EQ(Failures(), 0);
    EXPECT_TRUE(Logged(L"确定要删除吗？"));
    EXPECT_EQ(Bytes(), before);
}
