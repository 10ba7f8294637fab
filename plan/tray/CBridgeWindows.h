#pragma once

class CBridgeDlg;

// The module's slot for the modeless tray dialog: created at the first
// DrawBridge of a module load, kept hidden between runs, destroyed with the
// module's other modeless windows.
class CBridgeWindows {
public:
    // Creates the dialog on first use (the module's resources current); null
    // when its resource is missing.
    static CBridgeDlg* GetBridgeDlg();
    static bool HasBridgeDlg();
    static void DestroyBridgeDlg();
};
