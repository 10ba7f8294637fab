/*
 * Opens a resizable dialog and prints its geometry twice, once set up and once closed, so that a
 * test can compare how the controls followed the window. The dialog registers its anchors while it
 * initialises, and the command then reads back the placement kept in the profile.
 */
#include "ResizableDialogCommands.h"

#include "appcommon/CResizableDialog.h"

#include "host/editor/ApplicationProfile.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/Control.h"
#include "host/ui/ResourceScope.h"

#include <string>

namespace resizable_commands {

namespace {

// Section and entry are used for saving and for reading back, so both sides must use these same
// constants.
const wchar_t* const kPlacementSection = L"ProbeTableDlg";
const wchar_t* const kPlacementEntry = L"Placement";

std::wstring RectText(const cad::UiRect& r)
{
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
           std::to_wstring(r.bottom);
}

class ProbeTableDlg : public CResizableDialog
{
public:
    ProbeTableDlg() : CResizableDialog(200) {}

    bool onInitDialog() override
    {
        SetMinTrackSize({1012, 644});
        CResizableDialog::onInitDialog();
        // Two different anchors make the grid stretch: a window 100 wider and 50 taller gives a
        // grid 100 wider and 50 taller. With a single anchor, as for OK and Cancel, a control
        // moves by that much and keeps its size.
        AddControlLayout(1001, AnchorTopLeft, AnchorBottomRight);
        AddControlLayout(kOk, AnchorBottomRight);
        AddControlLayout(kCancel, AnchorBottomRight);
        for (int id : {1002, 1004, 1005})
            AddControlLayout(id, AnchorBottomLeft);
        AddControlLayout(1003, AnchorTopCenter);
        EnablePlacementSaving(kPlacementSection, kPlacementEntry);
        cad::print(L"\n[appcommon] opened: %s\n", Describe().c_str());
        return true;
    }

    // Called during initialisation and again after doModal has returned, so it relies on the
    // rectangles still being readable then.
    std::wstring Describe() const
    {
        const cad::UiRect client = clientRect();
        return L"window " + RectText(windowRect()) + L", client " + std::to_wstring(client.width()) + L"," +
               std::to_wstring(client.height()) + L", grid " + RectText(control(1001)->rect()) + L", ok " +
               RectText(control(kOk)->rect()) + L", cancel " + RectText(control(kCancel)->rect());
    }
};

} // namespace

void EditTable()
{
    // Has to outlive the dialog, whose template 200 is looked up in this module's resources.
    cad::ResourceScope resources(cad::thisModuleResources());
    ProbeTableDlg dlg;
    const int result = dlg.doModal();
    cad::print(L"\n[appcommon] closed with %d: %s\n", result, dlg.Describe().c_str());
    cad::print(L"\n[appcommon] placement %s\n",
               cad::ApplicationProfile::getString(kPlacementSection, kPlacementEntry).c_str());
}

} // namespace resizable_commands
