/*
 * Drives the device picker without a user: choosing a category in the tree fills the device list,
 * marking a preview cell and calling UpdateSelection makes that cell's device the current one, and
 * GetResult hands it out. The steps depend on each other in that order.
 */
#include "plan/device/CSelectDeviceDlg.h"

#include "plan/library/LibraryTestSupport.h"

#include "host/platform/CodePage.h"
#include "host/ui/TreeView.h"

#include <gtest/gtest.h>

#include <map>

// The device picker on a library of one category with three terminal
// devices (no block files: empty previews).
class CSelectDeviceDlgTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // The devices refer to their category by id 1, so the category row is inserted first.
        UseSchemaDatabase("INSERT INTO DeviceCatalog (Number, Name, SubSystemID) VALUES ('001', '探测器', 1);"
                          "INSERT INTO Device (Name, DeviceCatalogID, Elevation, Unit, IsTerminalDevice, Enabled) "
                          "VALUES ('感烟', 1, 2.5, '个', 'Y', 'Y'), ('感温', 1, 3.0, '个', 'Y', 'Y'), "
                          "('手报', 1, 1.4, '个', 'Y', 'Y');");
    }
    static void Mark(CSelectDeviceDlg& dialog, int cell)
    {
        // Earlier marks are cleared first, so that exactly one cell is marked when UpdateSelection
        // looks for it. The cell controls have consecutive ids from 1024.
        dialog.ClearPreviewSelection();
        dialog.controlAs<CPreviewPickerCell>(1024 + cell)->SetSelected(true);
    }
};

// A marked cell's device is chosen and named, its elevation offered; a cell
// without a device chooses none.
TEST_F(CSelectDeviceDlgTest, UpdateSelectionTakesTheDeviceOfTheMarkedCell)
{
    const std::map<std::wstring, double> elevations{{L"感烟", 2.5}, {L"感温", 3.0}, {L"手报", 1.4}};
    CSelectDeviceDlg dialog;
    ASSERT_TRUE(dialog.create());
    auto& tree = *dialog.controlAs<cad::TreeView>(472);
    std::wstring reason;
    ASSERT_TRUE(tree.userSelect(tree.findPath(L"所有分类/探测器"), reason)) << cad::toUtf8(reason);
    ASSERT_EQ(dialog.GetDeviceList().size(), 3u);

    Mark(dialog, 2);
    dialog.UpdateSelection();
    // The name is read from the list and the elevation looked up by it, so the test does not
    // depend on the order in which the library returns the devices.
    const std::wstring name = dialog.GetDeviceList()[2].Name;
    EXPECT_EQ(dialog.GetCurrentCell(), 2);
    EXPECT_EQ(dialog.itemText(368), name);
    const CDeviceChoice choice = dialog.GetResult();
    EXPECT_EQ(choice.Device.Name, name);
    EXPECT_DOUBLE_EQ(choice.Device.Elevation, elevations.at(name));

    // Only cells 0 to 2 have a device. Marking cell 5 must also drop the earlier choice, not just
    // leave it standing.
    Mark(dialog, 5);
    dialog.UpdateSelection();
    EXPECT_EQ(dialog.GetCurrentCell(), -1);
    EXPECT_EQ(dialog.itemText(368), L"");
    EXPECT_TRUE(dialog.GetResult().Device.Name.empty());
    dialog.destroy();
}
