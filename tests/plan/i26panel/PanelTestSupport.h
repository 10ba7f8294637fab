#pragma once

#include "appcommon/DeviceDrawingTestSupport.h"

#include "plan/wiring/CLeftBarSheet.h"

#include "host/ui/CellCanvas.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A drawing with the device classes and the side panel's resources, and a
// sheet holding the system relation page, opened as the panel opens it.
class PanelTest : public DeviceDrawingTest {
protected:
    void SetUp() override
    {
        DeviceDrawingTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        ASSERT_TRUE(cad::Resources::instance().loadFile(
            cad::thisModuleResources(),
            std::filesystem::path(source ? source : ".") /
                "resources/OstrelWeakCurrentPlane_x64/OstrelWeakCurrentPlane_x64.i26panel.rc.json"));
    }
    void TearDown() override
    {
        if (sheet_.isOpen())
            sheet_.destroy();
        DeviceDrawingTest::TearDown();
    }

    // The sheet made and, unless told otherwise, its tree built as the
    // window builds it when the page is first drawn.
    CSystemRelationPage& OpenPage(bool shown = true)
    {
        cad::ResourceScope resources(cad::thisModuleResources());
        EXPECT_TRUE(sheet_.create());
        if (shown)
            sheet_.Page().paint(canvas_);
        return sheet_.Page();
    }
    OstrelTreeCtrl& Tree() { return sheet_.Page().Tree(); }
    bool Shows(const std::wstring& path) { return Tree().findPath(path) != 0; }
    // The item texts below a path, in order.
    std::vector<std::wstring> ChildrenOf(const std::wstring& path)
    {
        std::vector<std::wstring> texts;
        for (cad::TreeItem item : Tree().children(path.empty() ? cad::TreeView::kRoot : Tree().findPath(path)))
            texts.push_back(Tree().itemText(item));
        return texts;
    }
    // A dialog block for the sheet, run as the driver runs it between commands.
    void RunSheetBlock(const std::wstring& actions)
    {
        answers(L"[dialog 290]\n" + actions + L"[end]\n");
        cad::UiDriver::current().takeEvents();
    }
    static std::wstring Label(const std::wstring& name, const CDeviceIdentity& identity)
    {
        return name + L"-(未编号" + identity.ToString() + L")";
    }

    CLeftBarSheet sheet_;
    cad::CellCanvas canvas_;
};
