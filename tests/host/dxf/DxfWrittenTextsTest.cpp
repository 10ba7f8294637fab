// The texts of a drawing the host writes are in the code page the file
// names (GBK), so other programs' ordinary readers take them as they are:
// ezdxf's plain reader finds every name and text as written, without audit
// errors, and LibreCAD converts the drawing. Only what GBK lacks is escaped.
#include "DxfTestSupport.h"

#include "host/database/BlockTable.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/RegAppTable.h"
#include "host/database/RegAppTableRecord.h"
#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/Text.h"
#include "host/database/WorkingDrawingTest.h"

using namespace cad;
namespace fs = std::filesystem;

namespace {

// Ǆ, € (0x80 only in Windows' code page 936) and the emoji are not GBK;
// 昞 (95 5C) and 乛 (81 5E) have a backslash and a caret as trail byte.
const std::wstring kText = L"弱电桥架 Ǆ 昞昞乛";
const std::wstring kMText = L"第一行\\P昞 \U0001F600";
const std::wstring kXDataText = L"值 Ǆ";
const std::wstring kEuro = L"€ 欧元";

template <class Table> ObjectId addRecord(Database&, ObjectId tableId, SymbolTableRecord* record, const std::wstring& name)
{
    ObjectGuard<Table> table(tableId, OpenMode::forWrite);
    record->setName(name);
    ObjectId id;
    EXPECT_EQ(table->add(id, record), Status::ok);
    record->close();
    return id;
}

} // namespace

class DxfWrittenTextsTest : public WorkingDrawingTest {
protected:
    void SetUp() override
    {
        WorkingDrawingTest::SetUp();
        folder = dxftest::scratchDir("texts");
        buildChineseDrawing();
        ASSERT_EQ(db->saveAs(dxftest::wide(drawing())), Status::ok);
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        WorkingDrawingTest::TearDown();
    }

    fs::path drawing() const { return folder / "弱电.dxf"; }

    // A layer, a text style, a block with an attribute definition, a
    // reference with its attribute, a text, a paragraph text and extended
    // data, with Chinese names and contents.
    void buildChineseDrawing()
    {
        auto* layer = new LayerTableRecord();
        layer->setColorIndex(4);
        const ObjectId layerId = addRecord<LayerTable>(*db, db->layerTableId(), layer, L"弱电-桥架");
        auto* style = new TextStyleTableRecord();
        style->setFileName(L"txt.shx");
        style->setBigFontFileName(L"gbcbig.shx");
        const ObjectId styleId = addRecord<TextStyleTable>(*db, db->textStyleTableId(), style, L"宋体");
        addRecord<RegAppTable>(*db, db->regAppTableId(), new RegAppTableRecord(), L"WCS_APP");

        auto* block = new BlockTableRecord();
        const ObjectId blockId = addRecord<BlockTable>(*db, db->blockTableId(), block, L"配电箱");
        post(new AttributeDefinition(Point3d(0, -1, 0), L"AP-1", L"编号", L"设备编号?", styleId), blockId);

        auto* ref = new BlockReference(Point3d(20, 20, 0), blockId);
        ref->setLayer(layerId);
        const ObjectId refId = post(ref);
        ObjectGuard<BlockReference> opened(refId, OpenMode::forWrite);
        auto* attribute = new Attribute(Point3d(20, 19, 0), L"AP-1 照明", L"编号", styleId);
        attribute->setLayer(layerId);
        ASSERT_EQ(opened->appendAttribute(attribute), Status::ok);
        attribute->close();
        opened.close();

        auto* text = new Text(Point3d(0, 0, 0), kText, styleId, 2.5);
        text->setLayer(layerId);
        text->setXData(ResBuf{TypedValue(1001, L"WCS_APP"), TypedValue(1000, kXDataText), TypedValue(1000, kEuro)});
        post(text);
        auto* mtext = new MText();
        mtext->setContents(kMText);
        post(mtext);
    }

    fs::path folder;
};

TEST_F(DxfWrittenTextsTest, EzdxfPlainReaderFindsEveryNameAndTextAsWritten)
{
    if (!dxftest::haveChecker())
        GTEST_SKIP() << "ezdxf (python3-ezdxf) is not installed";
    std::string out;
    ASSERT_EQ(dxftest::runChecker("strings " + drawing().string(), out), 0) << out;
    EXPECT_EQ(out.find("audit"), std::string::npos) << out;
    // Characters GBK lacks stay escaped; ezdxf's plain reader leaves them so.
    for (const char* line : {"layer\t弱电-桥架\n", "style\t宋体\n", "block\t配电箱\n", "attdef\t编号\t设备编号?\tAP-1\n",
                             "insert\t配电箱\t弱电-桥架\n", "attrib\t编号\tAP-1 照明\t弱电-桥架\n",
                             "text\t弱电桥架 \\U+01C4 昞昞乛\t弱电-桥架\t宋体\n", "mtext\t第一行\\P昞 \\U+D83D\\U+DE00\n",
                             "xdata\tWCS_APP\t值 \\U+01C4\t\\U+20AC 欧元\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\nnot in:\n" << out;
}

TEST_F(DxfWrittenTextsTest, HostReadsItsTextsBackExactly)
{
    Database back(false, true);
    ASSERT_EQ(back.readDwgFile(dxftest::wide(drawing())), Status::ok);
    std::vector<std::wstring> texts;
    ObjectGuard<BlockTableRecord> space(back.modelSpaceId(), OpenMode::forRead);
    for (const ObjectId& id : space->entityIds()) {
        ObjectGuard<Entity> e(id, OpenMode::forRead);
        if (auto* text = Text::cast(e.object())) {
            texts.push_back(text->textString());
            const ResBuf xdata = text->xData(L"WCS_APP");
            for (const TypedValue& v : xdata)
                if (v.code() == 1000)
                    texts.push_back(v.asText());
        } else if (auto* mtext = MText::cast(e.object())) {
            texts.push_back(mtext->contents());
        }
    }
    EXPECT_EQ(texts, (std::vector<std::wstring>{kText, kXDataText, kEuro, kMText}));
}

TEST_F(DxfWrittenTextsTest, LibreCadConvertsTheDrawing)
{
    if (!dxftest::haveLibreCad())
        GTEST_SKIP() << "LibreCAD (librecad) is not installed";
    EXPECT_FALSE(dxftest::libreCadPdf(drawing(), folder).empty());
}
