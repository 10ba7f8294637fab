#include "appcommon/CLayerManager.h"

#include "common/drawing/CLayerUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/LayerTableRecord.h"
#include "host/platform/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// LayerConfig.dat of the suite's application folder (two levels above the
// test program).
fs::path LayerConfigFile()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "LayerConfig.dat";
}

void WriteLayerConfig(const std::string& bytes)
{
    std::ofstream(LayerConfigFile(), std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadLayerConfig()
{
    std::ifstream in(LayerConfigFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ExpectEntry(const CLayerInfo& info, const wchar_t* type, const wchar_t* layer, int color)
{
    EXPECT_EQ(info.m_strEntityType, type);
    EXPECT_EQ(info.m_strLayerName, layer);
    EXPECT_EQ(info.m_nColorIndex, color) << type;
}

} // namespace

class CLayerManagerTest : public DrawingTest {
protected:
    int LayerColor(const std::wstring& name) const
    {
        cad::ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(name, db()), cad::OpenMode::forRead);
        return layer ? layer->colorIndex() : -1;
    }
};

// One test for the file: the suite's test cases run side by side.
TEST_F(CLayerManagerTest, TheConfigurationFile)
{
    fs::remove(LayerConfigFile());

    // Without the file the module's manager holds the defaults, and creates
    // the tray layer in its colour.
    CLayerManager* pManager = CLayerManager::GetInstance();
    ASSERT_EQ(pManager, CLayerManager::GetInstance());
    ASSERT_EQ(pManager->GetCount(), 4);
    ExpectEntry(pManager->GetLayerInfo(L"桥架", true, db()), L"桥架", L"桥架", 54);
    EXPECT_EQ(LayerColor(L"桥架"), 54);
    // A type the list lacks goes to a layer of its own name, colour 7.
    ExpectEntry(pManager->GetLayerInfo(L"电缆沟", true, db()), L"电缆沟", L"电缆沟", 7);
    EXPECT_EQ(LayerColor(L"电缆沟"), 7);
    // An existing layer keeps its colour; without the flag nothing is made.
    CLayerUtil::Add(L"设备", 3, db());
    ExpectEntry(pManager->GetLayerInfo(L"设备", true, db()), L"设备", L"设备", 7);
    EXPECT_EQ(LayerColor(L"设备"), 3);
    pManager->GetLayerInfo(L"标注", false, db());
    EXPECT_FALSE(CLayerUtil::Exist(L"标注", db()));

    // Saving the defaults: GBK lines with CR LF.
    CLayerManager defaults;
    defaults.SetDefaults();
    defaults.Save();
    EXPECT_EQ(ReadLayerConfig(), "\xC7\xC5\xBC\xDC,\xC7\xC5\xBC\xDC,54\r\n"
                                 "\xD2\xFD\xCF\xDF\xB7\xFB\xBA\xC5,\xD2\xFD\xCF\xDF\xB7\xFB\xBA\xC5,7\r\n"
                                 "\xC9\xE8\xB1\xB8,\xC9\xE8\xB1\xB8,7\r\n"
                                 "\xB1\xEA\xD7\xA2,\xB1\xEA\xD7\xA2,7\r\n");

    // Reading: empty lines skipped, empty and missing fields empty (colour
    // 0), a colour that is no number 0, fields after the third ignored,
    // trailing blanks dropped; the defaults are not merged in.
    WriteLayerConfig(cad::toAnsi(L"桥架,电缆桥架,3\r\n\r\n标注,,7\n桥架,第二,9\r\n引线符号\r\n设备,设备层,abc,x  \r\n   \r\n"));
    CLayerManager fromFile;
    fromFile.SetDefaults();
    ASSERT_TRUE(fromFile.Load());
    ASSERT_EQ(fromFile.GetCount(), 5);
    ExpectEntry(fromFile.GetAt(0), L"桥架", L"电缆桥架", 3);
    ExpectEntry(fromFile.GetAt(1), L"标注", L"", 7);
    ExpectEntry(fromFile.GetAt(2), L"桥架", L"第二", 9);
    ExpectEntry(fromFile.GetAt(3), L"引线符号", L"", 0);
    ExpectEntry(fromFile.GetAt(4), L"设备", L"设备层", 0);
    ExpectEntry(fromFile.GetLayerInfo(L"桥架", true, db()), L"桥架", L"电缆桥架", 3);
    EXPECT_EQ(LayerColor(L"电缆桥架"), 3);

    // The module's manager read its file once: it keeps the defaults.
    ExpectEntry(CLayerManager::GetInstance()->GetLayerInfo(L"桥架", false, db()), L"桥架", L"桥架", 54);

    // An empty file: no entries, every type falls back.
    WriteLayerConfig("");
    EXPECT_TRUE(fromFile.Load());
    EXPECT_EQ(fromFile.GetCount(), 0);
    ExpectEntry(fromFile.GetLayerInfo(L"桥架", false, db()), L"桥架", L"桥架", 7);

    // No file: false and no entries.
    fs::remove(LayerConfigFile());
    fromFile.SetDefaults();
    EXPECT_FALSE(fromFile.Load());
    EXPECT_EQ(fromFile.GetCount(), 0);
}

TEST_F(CLayerManagerTest, LookUpsAndUpdatesTakeTheFirstEntryOfAType)
{
    CLayerManager manager;
    manager.Add(CLayerInfo(L"桥架", L"A", 1));
    manager.Add(CLayerInfo(L"桥架", L"B", 2));
    manager.Add(CLayerInfo(L"Tray", L"C", 3));
    ExpectEntry(manager.GetLayerInfo(L"桥架", false, db()), L"桥架", L"A", 1);

    // Letter case and blanks make another type.
    ExpectEntry(manager.GetLayerInfo(L"tray", false, db()), L"tray", L"tray", 7);
    ExpectEntry(manager.GetLayerInfo(L"Tray ", false, db()), L"Tray ", L"Tray ", 7);

    EXPECT_TRUE(manager.Update(CLayerInfo(L"桥架", L"D", 4)));
    ExpectEntry(manager.GetAt(0), L"桥架", L"D", 4);
    ExpectEntry(manager.GetAt(1), L"桥架", L"B", 2);
    EXPECT_FALSE(manager.Update(CLayerInfo(L"设备", L"E", 5)));
    EXPECT_EQ(manager.GetCount(), 3);

    ExpectEntry(manager.GetAt(3), L"", L"", 0); // out of range
    ExpectEntry(manager.GetAt(-1), L"", L"", 0);
    manager.Clear();
    EXPECT_EQ(manager.GetCount(), 0);

    CLayerInfo info;
    info.Set(L"标注", L"DIM", 2);
    CLayerInfo copy(info);
    info.Set(L"x", L"y", 1);
    ExpectEntry(copy, L"标注", L"DIM", 2);
}
