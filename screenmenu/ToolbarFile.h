#pragma once

#include <memory>
#include <string>

namespace cad {
class AutomationObject;
}

// The system's own toolbars, listed in VrelToolbar.mnu, added to the host's
// first menu group through its automation interface. A toolbar the host
// has already (by name, ignoring case) is left as it is, so loading the
// module again adds nothing.
class ToolbarFile {
public:
    // The application folder's VrelToolbar.mnu; false when it is missing
    // or cannot be read (nothing is reported).
    static bool CreateToolbarsFromFile();
    // Any toolbar file; its icons are looked up in the folder "MenuIcon"
    // beside it.
    static bool CreateToolbarsFromFile(const std::wstring& path);
    // A header: not skipped, bracketed, four fields, beginning with "**";
    // the name is the first field.
    static bool ReadToolbarHeader(std::wstring line, std::wstring& name);
    static bool ToolbarExists(cad::AutomationObject& toolbars, const std::wstring& name);
};
