/*
 * Lead symbols are inserted, edited and restyled through scripted commands, then read back from
 * the drawing. SetUp lays a tray and a conduit for the two picks to snap to; their elevations fill
 * the dialog, and the accepted values end up in the symbol's CLeadSymbolParam. A test that expects
 * a symbol from the insert command has to call AddSymbolBlocks first, because insertion needs both
 * block definitions. The last two tests cover the display style, first on symbols in the drawing
 * and then as settings shared with the device dialog.
 */
#include "plan/wiring/CEditLeadSymbolCmd.h"
#include "plan/wiring/CInsertLeadSymbolCmd.h"
#include "plan/wiring/CLeadSymbolDisplayStyleCmd.h"
#include "plan/wiring/CLeadSymbolDisplayStyleDlg.h"

#include "plan/device/CDeviceDisplayStyleDlg.h"

#include "PipeLibTestSupport.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgScaleUtil.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/BlockTableRecordIterator.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"

// Lead symbols at information scale 100: a tray along x at 3 m (stored
// 30), a conduit at 1 m (stored 10) ending at (500, 300).
class CLeadSymbolCmdTest : public PipeLibTest {
protected:
    CLeadSymbolCmdTest() : PipeLibTest("pipelib-lead") {}
    void SetUp() override
    {
        PipeLibTest::SetUp();
        // One stored unit stands for 100 mm at this scale, so the tray's 30 is 3000 mm, or 3 m,
        // and the conduit's 10 is 1 m.
        CDwgScaleUtil::SetScale(100, 100, db());
        // Width 20 about y = 0 puts the tray's sides at y = 10 and y = -10, which the picks below
        // are measured from.
        tray_ = addTray({0, 0, 30}, {1000, 0, 30}, 20);
        pipe_ = addPipe({{500, 300}, {500, 600}}, 10);
        // A recognisable snap mode: the tests compare it after the command to see that the user's
        // setting survives both success and an early end.
        cad::setVar(L"OSMODE", cad::TypedValue(cad::rtype::int16, 37));
    }
    // The two symbol blocks as the drawing would have them from the block
    // folder (the suite's application folder has none).
    void AddSymbolBlocks()
    {
        for (const wchar_t* name : {L"LeadSymbol_From", L"LeadSymbol_To"})
            CBlockUtil::AddBlockDef(name, {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 100.0)}, db());
    }
    std::vector<cad::ObjectId> Symbols() const
    {
        std::vector<cad::ObjectId> ids;
        cad::ObjectGuard<cad::BlockTableRecord> space(db()->modelSpaceId(), cad::OpenMode::forRead);
        // The guard converts to false for an entity of another class, which leaves the tray and
        // the conduit out. It is a temporary, so the entity is closed again before its id is
        // stored.
        for (auto it = space->newIterator(); !it->done(); it->step())
            if (cad::ObjectGuard<OstrelLeadSymbol>(it->getEntityId(), cad::OpenMode::forRead))
                ids.push_back(it->getEntityId());
        return ids;
    }
    static CLeadSymbolParam ParamOf(cad::ObjectId id)
    {
        CLeadSymbolParam param;
        cad::ObjectGuard<OstrelLeadSymbol> symbol(id, cad::OpenMode::forRead);
        symbol->GetLeadSymbolParam(param);
        return param;
    }
    static int Osmode()
    {
        cad::TypedValue mode;
        cad::getVar(L"OSMODE", mode);
        return static_cast<int>(mode.asInt());
    }
    cad::ObjectId tray_, pipe_;
};

TEST_F(CLeadSymbolCmdTest, InsertSnapsBothEndsAndTakesTheirElevationsInMetres)
{
    // The first pick is 0.5 beyond the tray's side at y = 10, the second 0.5 from the conduit's
    // end (0.4 across, 0.3 up). A count of 1001 is refused with a message and the dialog stays
    // open, so the script can put 4 in its place.
    AddSymbolBlocks();
    // Within 1 unit of the tray's extents, and next to the conduit's end.
    answers(L"200.5,10.5\n"
            L"500.4,300.3\n"
            L"[dialog 221]\n"
            L"expect 251 = 3\n"
            L"expect 253 = 1\n"
            L"set 252 = 4.5\n"
            L"select 615 = 保护管\n"
            L"expect 616 = 焊接钢管\n"
            L"expect 617 = SC20\n"
            L"select 617 = SC25\n"
            L"set 618 = 1001\n"
            L"press ok\n"
            L"[message] press ok\n"
            L"set 618 = 4\n"
            L"press ok\n"
            L"[end]\n");
    CInsertLeadSymbolCmd().Execute();
    EXPECT_EQ(Failures(), 0);
    EXPECT_EQ(Osmode(), 37);
    const std::vector<cad::ObjectId> symbols = Symbols();
    ASSERT_EQ(symbols.size(), 1u);
    const CLeadSymbolParam param = ParamOf(symbols[0]);
    // The start elevation is the tray's and the end elevation the conduit's: 30 and 10 stored
    // units come back as 3 and 1 metres.
    EXPECT_DOUBLE_EQ(param.m_dStartElevation, 3.0);
    EXPECT_DOUBLE_EQ(param.m_dEndElevation, 1.0);
    EXPECT_DOUBLE_EQ(param.m_dRelativeDistance, 4.5);
    EXPECT_EQ(param.m_nLinkType, 2);
    EXPECT_EQ(param.m_strMaterialType, L"焊接钢管");
    EXPECT_EQ(param.m_strMaterialSpec, L"SC25");
    EXPECT_EQ(param.m_nPipeCount, 4);
    // The start drops from y = 10.5 to the tray's centre line but keeps its x, while the end moves
    // onto the conduit's end point itself.
    EXPECT_TRUE(param.m_ptFrom.isEqualTo({200.5, 0}));
    EXPECT_TRUE(param.m_ptTo.isEqualTo({500, 300}));
    cad::ObjectGuard<OstrelLeadSymbol> symbol(symbols[0], cad::OpenMode::forRead);
    EXPECT_EQ(symbol->layer(), L"引线符号");
    // The last values come back for the next insertion, elevations not.
    std::wstring spec;
    CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(L"InsertLeadSymbolDlg", L"MaterialSpec", spec);
    EXPECT_EQ(spec, L"SC25");
}

TEST_F(CLeadSymbolCmdTest, APickAwayFromTheWiringEndsTheCommand)
{
    answers(L"200,12\n"); // 2 units off the tray's side at 1:100
    CInsertLeadSymbolCmd().Execute();
    EXPECT_TRUE(printed(L"引线符号的起点必须在线槽中心线/连接部件中心点/防护管线端点上."));
    // The start is valid this time, so the command gets as far as the end point, which lies far
    // from both the tray and the conduit.
    answers(L"200,0\n900,900\n");
    CInsertLeadSymbolCmd().Execute();
    EXPECT_TRUE(printed(L"引线符号的终点必须在线槽中心线/连接部件中心点/防护管线端点上."));
    EXPECT_TRUE(Symbols().empty());
    EXPECT_EQ(Osmode(), 37);
}

TEST_F(CLeadSymbolCmdTest, MissingBlocksCreateNothing)
{
    // AddSymbolBlocks is left out on purpose. Both picks and the dialog still succeed; the lack
    // shows only after OK, as one message for each block file and a last one for the symbol.
    answers(L"200,0\n500,300\n"
            L"[dialog 221]\npress ok\n[end]\n"
            L"[message] press ok\n[message] press ok\n" // the block files, not found
            L"[message] press ok\n");
    CInsertLeadSymbolCmd().Execute();
    EXPECT_EQ(Failures(), 0);
    EXPECT_TRUE(Logged(L"未找到引线符号需要的图块, 无法创建引线符号."));
    EXPECT_TRUE(Symbols().empty());
}

TEST_F(CLeadSymbolCmdTest, NoLinkDisablesTheMaterialFields)
{
    AddSymbolBlocks();
    answers(L"200,0\n500,300\n"
            L"[dialog 221]\n"
            L"select 615 = 无\n"
            L"press ok\n"
            L"[end]\n");
    CInsertLeadSymbolCmd().Execute();
    ASSERT_EQ(Symbols().size(), 1u);
    const CLeadSymbolParam param = ParamOf(Symbols()[0]);
    EXPECT_EQ(param.m_nLinkType, 0);
    EXPECT_EQ(param.m_strMaterialType, L"");
    // The disabled fields refuse input.
    answers(L"200,0\n500,300\n"
            L"[dialog 221]\n"
            L"select 615 = 无\n"
            L"set 618 = 3\n"
            L"press cancel\n"
            L"[end]\n");
    CInsertLeadSymbolCmd().Execute();
    EXPECT_EQ(Failures(), 1);
    EXPECT_EQ(Symbols().size(), 1u);
}

TEST_F(CLeadSymbolCmdTest, EditChangesValuesButNotPoints)
{
    AddSymbolBlocks();
    answers(L"200,0\n500,300\n[dialog 221]\nselect 615 = 线槽\npress ok\n[end]\n");
    CInsertLeadSymbolCmd().Execute();
    // The insertion above chose 线槽, so the later link type 2 can only come from the edit, not from
    // the first dialog.
    const cad::ObjectId id = Symbols().at(0);
    const CLeadSymbolParam before = ParamOf(id);
    // The dialog opens with the symbol's own start elevation, 3, before the script changes it to
    // 2.5.
    answers(pick(id) + L"\n"
                       L"[dialog 221]\n"
                       L"expect 251 = 3\n"
                       L"set 251 = 2.5\n"
                       L"select 615 = 保护管\n"
                       L"press ok\n"
                       L"[end]\n");
    CEditLeadSymbolCmd().Execute();
    EXPECT_EQ(Failures(), 0);
    EXPECT_TRUE(printed(L"已成功修改!"));
    const CLeadSymbolParam after = ParamOf(id);
    EXPECT_DOUBLE_EQ(after.m_dStartElevation, 2.5);
    EXPECT_EQ(after.m_nLinkType, 2);
    // The edit writes new values into the same symbol, so both points have to match the ones read
    // before it.
    EXPECT_TRUE(after.m_ptFrom.isEqualTo(before.m_ptFrom));
    EXPECT_TRUE(after.m_ptTo.isEqualTo(before.m_ptTo));
}

TEST_F(CLeadSymbolCmdTest, DisplayStyleScalesTheHeightForEverySymbol)
{
    // The symbols are built directly, without the insert command, so this test needs neither picks
    // nor block definitions.
    CLeadSymbolParam param;
    param.m_ptTo = cad::Point2d(100, 0);
    const cad::ObjectId a = add(new OstrelLeadSymbol(param, cad::ObjectId(), cad::ObjectId()));
    auto* other = new OstrelLeadSymbol(param, cad::ObjectId(), cad::ObjectId());
    // The second symbol lies on layer 0, so a command that found its symbols by the lead symbol
    // layer would miss it.
    other->setLayer(L"0");
    const cad::ObjectId b = add(other);
    // A width factor of 2.5 is refused with a message, and 0.8 then goes through in the same
    // dialog.
    answers(L"[dialog 334]\n"
            L"set 386 = 3.5\n"
            L"set 615 = 2.5\n"
            L"press ok\n"
            L"[message] press ok\n"
            L"set 615 = 0.8\n"
            L"check 674 on\n"
            L"press ok\n"
            L"[end]\n");
    CLeadSymbolDisplayStyleCmd().Execute();
    EXPECT_EQ(Failures(), 0);
    for (const cad::ObjectId& id : {a, b}) {
        cad::ObjectGuard<OstrelLeadSymbol> symbol(id, cad::OpenMode::forRead);
        // The height is entered as plotted size and stored times the scale: 3.5 * 100 = 350. The
        // width factor is a ratio and stays 0.8.
        EXPECT_DOUBLE_EQ(symbol->GetTextHeight(), 350.0);
        EXPECT_DOUBLE_EQ(symbol->GetWidthFactor(), 0.8);
        EXPECT_TRUE(symbol->GetShowLinkLine());
    }
}

// The lead symbols' display style keeps its text settings with the devices'
// ([DeviceDisplayStyleDlg]): what the device dialog took, it shows.
TEST_F(CLeadSymbolCmdTest, DisplayStyleStartsFromTheTextSettingsOfTheDeviceDisplayStyle)
{
    answers(L"[dialog 309]\n"
            L"select 465 = Standard\n"
            L"set 386 = 4.5\n"
            L"set 615 = 0.9\n"
            L"check 619 on\n"
            L"check 668 on\n"
            L"press ok\n"
            L"[end]\n"
            L"[dialog 334]\n"
            L"press ok\n"
            L"[end]\n");
    // The device dialog beside this part's own.
    const char* source = std::getenv("WCS_SOURCE_DIR");
    // std::getenv gives null when the variable is not set, and a path must not be built from null,
    // hence the fallback to the working directory.
    const std::filesystem::path parts =
        std::filesystem::path(source ? source : ".") / "resources/OstrelWeakCurrentPlane_x64";
    // Both dialogs look in the same resource module, so it is dropped and loaded again from two
    // files, one for each dialog's template.
    cad::Resources::instance().unload(L"OstrelWeakCurrentPlane_x64");
    ASSERT_TRUE(cad::Resources::instance().loadFiles(
        L"OstrelWeakCurrentPlane_x64", {parts / "OstrelWeakCurrentPlane_x64.i27pipelib.rc.json",
                                        parts / "OstrelWeakCurrentPlane_x64.device.rc.json"}));
    // The device dialog has to run first: its OK stores the text settings that the lead symbol
    // dialog starts from.
    CDeviceDisplayStyleDlg devices;
    ASSERT_EQ(devices.doModal(), cad::Dialog::kOk);
    // The script changes nothing in this dialog, so the style read after OK is what it showed on
    // opening.
    CLeadSymbolDisplayStyleDlg symbols;
    ASSERT_EQ(symbols.doModal(), cad::Dialog::kOk);
    EXPECT_EQ(Failures(), 0);
    const CLeadSymbolDisplayStyle style = symbols.GetDisplayStyle();
    EXPECT_EQ(style.Text.StyleName, L"Standard");
    EXPECT_DOUBLE_EQ(style.Text.TextHeight, 4.5);
    EXPECT_DOUBLE_EQ(style.Text.WidthFactor, 0.9);
    EXPECT_TRUE(style.ShowNumberText);
    // The link line is the lead symbols' own switch.
    EXPECT_FALSE(style.ShowLinkLine);
}
