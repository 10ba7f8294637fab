/*
 * Builds host toolbars from a text file through automation calls. The way in leads from the
 * application to its menu groups, the first group and that group's toolbars; then one index walks
 * the lines. A header whose name is not yet taken creates a toolbar, and AddToolbarButtons
 * consumes the lines below it and returns where the walk goes on. Dispatch turns a refused call
 * into an empty value, so a returned object is tested with isObject before anything is called on
 * it.
 */
#include "screenmenu/ToolbarFile.h"

#include "screenmenu/MenuFileLines.h"
#include "screenmenu/ScreenMenuGlobals.h"

#include "host/editor/Automation.h"
#include "host/editor/HostAutomation.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <vector>

namespace {

using cad::AutomationObject;
using cad::AutomationValue;
using cad::HostAutomation;

// The dispatch wrapper: one member by its id; an empty value when the call
// is refused.
AutomationValue Dispatch(AutomationObject& object, int id, cad::DispatchKind kind, std::vector<AutomationValue> args = {})
{
    AutomationValue result;
    std::wstring error;
    if (!object.invoke(id, kind, args, result, error))
        return {};
    return result;
}

AutomationValue Index(int index) { return AutomationValue(cad::Variant(static_cast<std::int32_t>(index))); }

AutomationValue Text(const std::wstring& text) { return AutomationValue(cad::Variant(text)); }

// Adds the buttons below a header, up to the next header or the end; a
// "[--]" line leaves a separator right after the next button.
std::size_t AddToolbarButtons(AutomationObject& toolbar, const std::vector<std::wstring>& lines, std::size_t at,
                              const std::wstring& iconFolder)
{
    int index = 0;
    bool separatorPending = false;
    for (; at < lines.size(); ++at) {
        // A copy, because IsSkippedLine trims and cuts the text it is given.
        std::wstring line = lines[at];
        std::vector<std::wstring> fields;
        if (MenuFileLines::IsSkippedLine(line) || !MenuFileLines::Fields(line, fields))
            continue;
        // Tested before the field count, since "[--]" has a single field and would be dropped
        // there. Above the first button it is ignored, and several in a row leave one separator.
        if (line.find(L"[--]") != std::wstring::npos) {
            separatorPending = separatorPending || index > 0;
            continue;
        }
        if (fields.size() != 4)
            continue;
        // A header has four fields just as a button has; stopping here without moving on leaves it
        // for the caller to read.
        if (line.starts_with(L"**"))
            break;
        // The fields are not in argument order: "[A,B,C,D]" sends A, then C, then B with a blank
        // added, while D names the icon file.
        const AutomationValue button = Dispatch(toolbar, HostAutomation::idAddButton, cad::DispatchKind::method,
                                                {Index(index), Text(fields[0]), Text(fields[2]), Text(fields[1] + L" "), {}});
        ++index;
        const std::wstring icon = iconFolder + fields[3];
        if (!fields[3].empty() && button.isObject() && cad::pathExists(icon)) {
            const std::wstring file = cad::resolvePath(icon);
            Dispatch(*button.object, HostAutomation::idSetBitmaps, cad::DispatchKind::method, {Text(file), Text(file)});
        }
        // With "[--]" between buttons A and B, A is added at 0, B at 1 and the separator at 2. The
        // separator uses up an index too, so the next button goes to 3.
        if (separatorPending) {
            Dispatch(toolbar, HostAutomation::idAddSeparator, cad::DispatchKind::method, {Index(index)});
            ++index;
            separatorPending = false;
        }
    }
    return at;
}

} // namespace

bool ToolbarFile::CreateToolbarsFromFile()
{
    return CreateToolbarsFromFile(ScreenMenuApplicationFolder() + L"/VrelToolbar.mnu");
}

bool ToolbarFile::CreateToolbarsFromFile(const std::wstring& path)
{
    std::vector<std::wstring> lines;
    if (!cad::pathExists(path) || !MenuFileLines::Read(path, lines))
        return false;
    const std::size_t separator = path.find_last_of(L"\\/");
    const std::wstring iconFolder =
        (separator == std::wstring::npos ? std::wstring() : path.substr(0, separator)) + L"/MenuIcon/";
    const std::shared_ptr<AutomationObject> application = cad::Automation::application();
    const AutomationValue groups = Dispatch(*application, HostAutomation::idMenuGroups, cad::DispatchKind::get);
    const AutomationValue group =
        groups.isObject() ? Dispatch(*groups.object, HostAutomation::idItem, cad::DispatchKind::method, {Index(0)}) : AutomationValue();
    const AutomationValue toolbars =
        group.isObject() ? Dispatch(*group.object, HostAutomation::idToolbars, cad::DispatchKind::get) : AutomationValue();
    // True means that the file was read, not that toolbars were made.
    if (!toolbars.isObject())
        return true;
    std::size_t at = 0;
    while (at < lines.size()) {
        std::wstring name;
        // The host is asked again at each header, so a name repeated further down finds the
        // toolbar made earlier. Button lines below a passed-over header do not begin with "**" and
        // are stepped over one by one.
        if (!ReadToolbarHeader(lines[at], name) || ToolbarExists(*toolbars.object, name)) {
            ++at;
            continue;
        }
        const AutomationValue toolbar =
            Dispatch(*toolbars.object, HostAutomation::idAddToolbar, cad::DispatchKind::method, {Text(name)});
        if (!toolbar.isObject()) {
            ++at;
            continue;
        }
        at = AddToolbarButtons(*toolbar.object, lines, at + 1, iconFolder);
        Dispatch(*toolbar.object, HostAutomation::idDock, cad::DispatchKind::method, {Index(1)});
    }
    return true;
}

// Takes the line by value, so trimming leaves the caller's list alone. A "***" line is no header,
// as IsSkippedLine turns it away before the "**" test.
bool ToolbarFile::ReadToolbarHeader(std::wstring line, std::wstring& name)
{
    std::vector<std::wstring> fields;
    if (MenuFileLines::IsSkippedLine(line) || !MenuFileLines::Fields(line, fields) || fields.size() != 4 ||
        !line.starts_with(L"**"))
        return false;
    name = fields[0];
    return true;
}

bool ToolbarFile::ToolbarExists(AutomationObject& toolbars, const std::wstring& name)
{
    const int count = Dispatch(toolbars, HostAutomation::idCount, cad::DispatchKind::get).value.toInt32();
    for (int i = 0; i < count; ++i) {
        const AutomationValue toolbar = Dispatch(toolbars, HostAutomation::idItem, cad::DispatchKind::method, {Index(i)});
        if (toolbar.isObject() &&
            cad::equalsNoCase(Dispatch(*toolbar.object, HostAutomation::idName, cad::DispatchKind::get).value.toText(), name))
            return true;
    }
    return false;
}
